#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ember::inline foundation {

class IRandom;

// A zip archive, unpacked in memory.
struct ZipFile {
    struct Entry {
        std::string Name;
        std::string Data;
    };
    std::vector<Entry> Entries;
};

// Bytes are held in strings. A damaged archive throws, and so does asking an empty one for an entry.
namespace ZipUtils {

ZipFile ReadZipFile(std::string_view data);
bool HasFileOfName(const ZipFile& zipFile, std::string_view name);

// The first entry.
std::string Unzip(std::string_view data);
std::string UnzipRandomFile(std::string_view data, IRandom& random);

// Both return the bytes of the whole archive.
std::string CreateZip(std::string name, std::string data);
std::string AddFileToZip(ZipFile& zipFile, std::string dataToAdd, std::string nameToAdd);

} // namespace ZipUtils

} // namespace ember::inline foundation
