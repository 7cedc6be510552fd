/*
 * Loads, saves, copies, counts and deletes files through std::filesystem, and turns text with a
 * byte-order mark into UTF-8. The persistent functions resolve a relative name with Persistent,
 * which asks the current Engine for the data folder, while the text and copy functions use the
 * path as given. Calls that query or change the file system go through Checked, except in the loop
 * of DeleteAllPersistent, which catches failures itself. Loading a text file leads through
 * DecodeText, and on to DecodeWide if a wide mark is found.
 */
#include "foundation/FileStorageUtils.h"

#include "base/Error.h"
#include "base/Files.h"
#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/text/Utf8.h"
#include "foundation/CommonUtils.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace ember::inline foundation {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

struct Encoding {
    // The UTF-32 marks contain zero bytes, so they are written as `sv` literals. Made from a plain
    // literal, the view would end at the first zero.
    std::string_view mark;
    size_t unitSize;
    bool isBigEndian;
};

// UTF-32 comes first, because its little-endian mark begins with that of UTF-16.
constexpr Encoding WideEncodings[] = {
    {"\xFF\xFE\0\0"sv, 4, false}, {"\0\0\xFE\xFF"sv, 4, true}, {"\xFF\xFE", 2, false}, {"\xFE\xFF", 2, true}};

// Lone surrogates and values above 0x10FFFF have no valid UTF-8 form, so they become the
// replacement character and decoding goes on.
void AppendUtf8(std::string& text, char32_t code) {
    const bool isCharacter = code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    text += Utf8::Encode(isCharacter ? code : Utf8::Replacement);
}

// Expects bytes that begin with the encoding's mark. A partial unit at the end is dropped by the
// integer division.
std::string DecodeWide(std::string_view bytes, const Encoding& encoding) {
    // Builds a unit from its most significant byte down, whatever the byte order. With
    // little-endian bytes 3D D8 it takes D8 first and gives 0xD83D.
    const auto unitAt = [&](size_t index) {
        char32_t unit = 0;
        for (size_t i = 0; i < encoding.unitSize; ++i)
            unit = unit << 8 |
                   static_cast<uint8_t>(
                       bytes[index * encoding.unitSize + (encoding.isBigEndian ? i : encoding.unitSize - 1 - i)]);
        return unit;
    };
    std::string text;
    // The mark fills exactly one unit, so the text starts at unit 1.
    for (size_t i = 1, count = bytes.size() / encoding.unitSize; i < count; ++i) {
        char32_t code = unitAt(i);
        // A high surrogate is joined with the low one after it, and `++i` consumes the second. For
        // example 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. The test on `i + 1`
        // keeps the look-ahead inside the bytes.
        if (code >> 10 == 0xD800 >> 10 && i + 1 < count && unitAt(i + 1) >> 10 == 0xDC00 >> 10)
            code = 0x10000 + ((code & 0x3FF) << 10) + (unitAt(++i) & 0x3FF);
        AppendUtf8(text, code);
    }
    return text;
}

// Runs an operation of the standard library, and reports its failure as the rest of the game does.
template <class Operation>
auto Checked(Operation operation) {
    try {
        return operation();
    } catch (const fs::filesystem_error& error) {
        throw FileError(error.what());
    }
}

// A missing path gives false, while a path whose state cannot be read throws FileError.
bool Exists(const fs::path& path) {
    return Checked([&] { return fs::exists(path); });
}

// Reads the whole listing at once, so callers can delete entries without disturbing a live
// iterator. A path that is missing or is not a folder gives an empty list.
std::vector<fs::directory_entry> Entries(const fs::path& folder) {
    return Checked([&] {
        return fs::is_directory(folder) ? std::vector(fs::directory_iterator(folder), {})
                                        : std::vector<fs::directory_entry>();
    });
}

fs::path Persistent(std::string_view relativePath) {
    const std::string& dataFolder = Engine::Current().DataFolder();
    if (dataFolder.empty())
        throw InvalidOperationError("This run has no data folder.");
    // Appending an empty path would leave a separator at the end, so the data folder is returned
    // as it is.
    return relativePath.empty() ? fs::path(dataFolder) : dataFolder / fs::path(relativePath);
}

} // namespace

namespace FileStorageUtils {

std::string FixFileName(std::string fileName) {
    std::ranges::replace(fileName, '\\', '/');
    return fileName;
}

std::string PrepareFolder(std::string_view folder) {
    const fs::path path = Persistent(folder);
    Checked([&] { fs::create_directories(path); });
    return path;
}

void SaveFileToPersistent(std::string_view folder, std::string_view fileName, std::string_view data) {
    // The folder has to exist before the file can be written into it.
    WriteFileAtomically(fs::path(PrepareFolder(folder)) / fileName, data);
}

// The contents do not pass through DecodeText, so UTF-16 and UTF-32 are not converted here as they
// are in LoadTextFile.
std::optional<std::string> LoadFileFromPersistent(std::string_view folder, std::string_view fileName, bool remove) {
    const fs::path path = Persistent(folder) / fileName;
    if (!remove)
        return Exists(path) ? std::optional(std::string(CommonUtils::RemoveBOM(ReadFile(path)))) : std::nullopt;
    Checked([&] { fs::remove(path); });
    return std::nullopt;
}

void DeleteFileInCache(std::string_view fileName) {
    const fs::path path = Persistent(fileName);
    // A folder of that name is left alone and gets the warning too. A file that exists but cannot
    // be removed throws instead.
    if (!Checked([&] { return fs::is_regular_file(path) && fs::remove(path); }))
        Log::Warning("No file: {}", path.native());
}

// Does nothing if the path is not a folder. An empty path means the data folder itself, which is
// then removed with its contents.
void DeletePersistentDirectory(std::string_view dirPath) {
    const fs::path path = Persistent(dirPath);
    Checked([&] { return fs::is_directory(path) && fs::remove_all(path); });
}

// The files go first, then the folders with what they hold.
void DeleteAllPersistent() {
    const std::vector<fs::directory_entry> entries = Entries(Persistent({}));
    for (const bool folders : {false, true}) {
        for (const fs::directory_entry& entry : entries) {
            // The catch sits inside the loop so that one stubborn entry does not stop the rest. A
            // failure to list the data folder happens earlier and does reach the caller.
            try {
                if (entry.is_directory() == folders)
                    fs::remove_all(entry);
            } catch (const fs::filesystem_error& error) {
                Log::Error("{}", error.what());
            }
        }
    }
}

// Counts regular files directly in the folder, not those in subfolders. A missing folder counts as
// 0.
int GetPersistanceFileCount(std::string_view relativePath) {
    const auto isFile = [](const fs::directory_entry& entry) {
        return Checked([&] { return entry.is_regular_file(); });
    };
    return static_cast<int>(std::ranges::count_if(Entries(Persistent(relativePath)), isFile));
}

void SaveTextFile(const std::string& path, std::string_view data) {
    WriteFileAtomically(path, std::string("\xEF\xBB\xBF").append(data));
}

std::optional<std::string> LoadTextFile(const std::string& path) {
    if (!Exists(path))
        return std::nullopt;
    return DecodeText(ReadFile(path));
}

std::string DecodeText(std::string_view bytes) {
    for (const Encoding& encoding : WideEncodings)
        if (bytes.starts_with(encoding.mark))
            return DecodeWide(bytes, encoding);
    return std::string(CommonUtils::RemoveBOM(bytes));
}

bool CopyFile(const std::string& sourcePath, const std::string& destinationPath, bool allowOverwrite) {
    if (!Exists(sourcePath))
        return false;
    // The test for one and the same file comes last, because fs::equivalent needs existing paths.
    // It also catches two different spellings of one path.
    if (Exists(destinationPath) &&
        (!allowOverwrite || Checked([&] { return fs::equivalent(sourcePath, destinationPath); })))
        return false;
    WriteFileAtomically(destinationPath, ReadFile(sourcePath));
    return true;
}

} // namespace FileStorageUtils

// Each step drops trailing separators along with the last name, so one step turns "a/b/c/" into
// "a/b". A lone name stays as it is, because rfind then gives npos and substr keeps everything.
// The result is a view into the caller's text and must not outlive it.
std::string_view PathUtility::GetParentPath(std::string_view path, char separator, int steps) {
    for (; steps > 0; --steps) {
        const size_t name = path.find_last_not_of(separator);
        if (name == path.npos)
            break;
        path = path.substr(0, path.rfind(separator, name));
    }
    return path;
}

} // namespace ember::inline foundation
