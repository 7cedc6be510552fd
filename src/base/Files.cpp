/*
 * Reads whole files, and replaces them so that the path leads to either the old content or the
 * new, never to half of one. A write fills a temporary file beside the target, syncs and closes
 * it, renames it over the target, and then syncs the folder so that the rename itself is on disk.
 * Failed steps become `FileError`, and an injected fault can refuse a step before the system is
 * asked.
 */
#include "base/Files.h"

#include "base/Error.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace ember::inline base {
namespace {

std::atomic<FileWriteFault> InjectedFault = nullptr;

// Whether a step of a write may go ahead. A refused one leaves its reason in errno, as the system would.
bool MayProceed(FileWriteStep step, size_t& count) {
    const FileWriteFault fault = InjectedFault.load(std::memory_order_relaxed);
    if (!fault)
        return true;
    errno = fault(step, count);
    return errno == 0;
}

bool MayProceed(FileWriteStep step) {
    size_t unused = 0;
    return MayProceed(step, unused);
}

// The default argument reads errno at the call, before building the message can change it.
[[noreturn]] void Fail(std::string_view step, const std::string& path, int error = errno) {
    throw FileError("Cannot {} {}: {}", step, path, std::generic_category().message(error));
}

class File {
public:
    // `step` is the part that this opening plays in a write, if it is one.
    File(std::string path, int flags, std::optional<FileWriteStep> step = {})
        : _path(std::move(path)),
          _step(step),
          _descriptor(!step || MayProceed(*step) ? open(_path.c_str(), flags | O_CLOEXEC, 0666) : -1) {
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
            // Set anew each round, because a write may take only part: if 4 of 10 bytes go out,
            // the next round offers the other 6.
            size_t size = bytes.size();
            const ssize_t count = MayProceed(FileWriteStep::Write, size) ? write(_descriptor, bytes.data(), size) : -1;
            if (count > 0)
                bytes.remove_prefix(static_cast<size_t>(count));
            else if (count == 0)
                Fail("write", _path, ENOSPC); // the system's way of saying that the disk is full
            else if (errno != EINTR)
                Fail("write", _path);
        }
    }

    void SyncAndClose() {
        // The folder goes through here too, so a fault is asked about SyncFolder twice, at its
        // opening and at its sync.
        if (!MayProceed(_step == FileWriteStep::SyncFolder ? FileWriteStep::SyncFolder : FileWriteStep::Sync) ||
            fsync(_descriptor) != 0)
            Fail("sync", _path);
        // The member becomes -1 before the result is known, so the destructor cannot close the
        // same number again when Fail throws.
        if (close(std::exchange(_descriptor, -1)) != 0)
            Fail("close", _path);
    }

private:
    std::string _path;
    std::optional<FileWriteStep> _step;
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

// Tries `stem`, `stem-2`, `stem-3` and so on. The name is found but not reserved, and lstat counts
// a dangling link as taken.
std::string UnusedPath(const std::string& stem) {
    std::string path = stem;
    struct stat status{};
    // A name that cannot even be looked at gives the same error to whoever uses it.
    for (int number = 2; lstat(path.c_str(), &status) == 0; ++number)
        path = stem + "-" + std::to_string(number);
    return path;
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const std::string folder = FolderOf(path);
    // `saves/slot` gives `saves/.slot.tmp`, in the same folder because a rename cannot cross file
    // systems. The name depends on the target alone, so two writes to one path must not overlap.
    const std::string temporary =
        folder + (folder.ends_with('/') ? "." : "/.") + path.substr(path.rfind('/') + 1) + ".tmp";
    try {
        File file(temporary, O_WRONLY | O_CREAT | O_TRUNC, FileWriteStep::Open);
        file.WriteAll(bytes);
        file.SyncAndClose();
        if (!MayProceed(FileWriteStep::Rename) || std::rename(temporary.c_str(), path.c_str()) != 0)
            Fail("replace", path);
    } catch (const FileError&) {
        unlink(temporary.c_str());
        throw;
    }
    // Outside the try, since the rename is done and no temporary file is left. A failure here
    // still throws, though the new content is already in place.
    File(folder, O_RDONLY | O_DIRECTORY, FileWriteStep::SyncFolder).SyncAndClose();
}

void SetFileWriteFault(FileWriteFault fault) {
    InjectedFault.store(fault, std::memory_order_relaxed);
}

} // namespace ember::inline base
