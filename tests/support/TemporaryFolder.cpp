#include "support/TemporaryFolder.h"

#include "base/Error.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace ember::test {

TemporaryFolder::TemporaryFolder() : _path(std::filesystem::temp_directory_path() / "emberline-test-XXXXXX") {
    if (!mkdtemp(_path.data()))
        throw FileError("Cannot make the folder {}", _path);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

void TemporaryFolder::Write(std::string_view relativePath, std::string_view bytes) const {
    const std::filesystem::path path = std::filesystem::path(_path) / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

void TemporaryFolder::CopyFrom(std::string_view folder) const {
    std::filesystem::copy(folder, _path,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

} // namespace ember::test
