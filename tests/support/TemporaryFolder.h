#pragma once

#include <string>
#include <string_view>

namespace ember::test {

// A fresh folder that goes, with all it holds, when this does.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::string& Path() const { return _path; }
    // Makes the folders on the way.
    void Write(std::string_view relativePath, std::string_view bytes) const;

private:
    std::string _path;
};

} // namespace ember::test
