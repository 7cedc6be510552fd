#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ember::inline foundation {

// Files in the player's data folder ("persistent") or at a full path. A missing file is a result; any other failure
// throws FileError. A write leaves the file wholly old or wholly new. The functions that take a full path need no
// engine and may run on any thread.
namespace FileStorageUtils {

// Turns back-slashes into slashes.
std::string FixFileName(std::string fileName);

// Makes the persistent folder if need be, and gives its full path. An empty name is the data folder itself.
std::string PrepareFolder(std::string_view folder);
void SaveFileToPersistent(std::string_view folder, std::string_view fileName, std::string_view data);
// With `remove` the file is deleted unread, and nothing is returned.
std::optional<std::string> LoadFileFromPersistent(std::string_view folder, std::string_view fileName,
                                                  bool remove = false);
// Warns when there is no such file.
void DeleteFileInCache(std::string_view fileName);
void DeletePersistentDirectory(std::string_view dirPath);
// Logs what it cannot delete, and goes on.
void DeleteAllPersistent();
int GetPersistanceFileCount(std::string_view relativePath);

// Writes UTF-8 behind a byte-order mark.
void SaveTextFile(const std::string& path, std::string_view data);
// Gives UTF-8, from UTF-8 or from whatever encoding a leading mark names.
std::optional<std::string> LoadTextFile(const std::string& path);
// What `LoadTextFile` makes of a file's bytes.
std::string DecodeText(std::string_view bytes);
// False, with nothing changed, for a missing source, a destination that may not be replaced, or one and the same file.
bool CopyFile(const std::string& sourcePath, const std::string& destinationPath, bool allowOverwrite);

} // namespace FileStorageUtils

namespace PathUtility {

// Cuts names off the end of a path for as long as a separator stands before them.
std::string_view GetParentPath(std::string_view path, char separator, int steps);

inline std::string_view GetParentPath(std::string_view path, int steps) {
    return GetParentPath(path, '/', steps);
}

} // namespace PathUtility

} // namespace ember::inline foundation
