/*
 * Holds the data folder for one process through a flock on a descriptor opened on the folder
 * itself, kept until the destructor closes it.
 */
#include "app/DataFolderLock.h"

#include "base/Error.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

namespace ember::app {

DataFolderLock::DataFolderLock(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error) {
        const bool writable = access(folder.c_str(), W_OK | X_OK) == 0;
        _descriptor = writable ? open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
        // A failed access and a failed open both arrive here as -1, with errno still telling why.
        if (_descriptor < 0)
            error.assign(errno, std::generic_category());
    }
    if (error)
        throw FileError("cannot write to the data folder {}: {}", folder, error.message());

    // Any other failure means a file system without locks, where the game is still worth playing.
    if (flock(_descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        // The destructor does not run when the constructor throws, so the descriptor is closed
        // here.
        close(_descriptor);
        throw FileError("the data folder {} is in use by another running copy", folder);
    }
}

DataFolderLock::~DataFolderLock() {
    close(_descriptor);
}

} // namespace ember::app
