#pragma once

#include <string>

namespace ember::app {

// Keeps a second running copy of the game from writing over this one's save. The system lets go when the process ends,
// however it ends, so there is no stale lock to clear.
class DataFolderLock {
public:
    // Creates the folder if need be. Throws when it cannot be written to or is in use.
    explicit DataFolderLock(const std::string& folder);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    int _descriptor;
};

} // namespace ember::app
