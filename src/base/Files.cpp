#include "base/Files.h"

#include "base/Error.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace ember::inline base {
namespace {

[[noreturn]] void Fail(std::string_view step, const std::string& path) {
    throw FileError("Cannot {} {}: {}", step, path, std::generic_category().message(errno));
}

class File {
public:
    File(std::string path, int flags)
        : _path(std::move(path)), _descriptor(open(_path.c_str(), flags | O_CLOEXEC, 0666)) {
        if (_descriptor < 0)
            Fail("open", _path);
    }
    File(const File&) = delete;
    ~File() {
        if (_descriptor >= 0)
            close(_descriptor);
    }

    std::string ReadAll() {
        std::string bytes;
        char buffer[1 << 16];
        while (const ssize_t count = read(_descriptor, buffer, sizeof buffer)) {
            if (count > 0)
                bytes.append(buffer, static_cast<size_t>(count));
            else if (errno != EINTR)
                Fail("read", _path);
        }
        return bytes;
    }

    void WriteAll(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t count = write(_descriptor, bytes.data(), bytes.size());
            if (count >= 0)
                bytes.remove_prefix(static_cast<size_t>(count));
            else if (errno != EINTR)
                Fail("write", _path);
        }
    }

    void SyncAndClose() {
        if (fsync(_descriptor) != 0)
            Fail("sync", _path);
        if (close(std::exchange(_descriptor, -1)) != 0)
            Fail("close", _path);
    }

private:
    std::string _path;
    int _descriptor;
};

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

} // namespace

std::string ReadFile(const std::string& path) {
    return File(path, O_RDONLY).ReadAll();
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const std::string folder = FolderOf(path);
    const std::string temporary = folder + "/." + path.substr(path.rfind('/') + 1) + ".tmp";
    try {
        File file(temporary, O_WRONLY | O_CREAT | O_TRUNC);
        file.WriteAll(bytes);
        file.SyncAndClose();
        if (std::rename(temporary.c_str(), path.c_str()) != 0)
            Fail("replace", path);
    } catch (const FileError&) {
        unlink(temporary.c_str());
        throw;
    }
    File(folder, O_RDONLY | O_DIRECTORY).SyncAndClose();
}

} // namespace ember::inline base
