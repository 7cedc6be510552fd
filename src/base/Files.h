#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Whole files. Both functions throw `FileError` with the path and the system's reason.
namespace ember::inline base {

std::string ReadFile(const std::string& path);

// `stem`, or the first of `stem-2`, `stem-3` and so on that names nothing yet.
std::string UnusedPath(const std::string& stem);

// Writes beside the file, syncs and renames, so that after any failure or crash `path` is wholly old or wholly new.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// The steps of `WriteFileAtomically` that the system may refuse. The folder's step opens and syncs it after the rename.
enum class FileWriteStep { Open, Write, Sync, Rename, SyncFolder };

// Consulted before each step, so that tests can make the disk fail in every way it can. An answer other than 0 fails
// the step with that error number; a write may instead be shortened by lowering `count`. Null for none.
using FileWriteFault = int (*)(FileWriteStep step, size_t& count);
void SetFileWriteFault(FileWriteFault fault);

} // namespace ember::inline base
