#pragma once

#include <string>
#include <string_view>

// Whole files. Both functions throw `FileError` with the path and the system's reason.
namespace ember::inline base {

std::string ReadFile(const std::string& path);

// Writes beside the file, syncs and renames, so that after any failure or crash `path` is wholly old or wholly new.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

} // namespace ember::inline base
