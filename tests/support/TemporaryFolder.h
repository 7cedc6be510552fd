#pragma once

#include <string>
#include <string_view>

namespace ember::test {

// A kept game, as the game saved it, of a new player past the arrival who has been through the whole tutorial.
inline constexpr std::string_view TutorialDoneGame = "tests/play/tutorial-done.data";

// A fresh folder that goes, with all it holds, when this does.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::string& Path() const { return _path; }
    // Makes the folders on the way.
    void Write(std::string_view relativePath, std::string_view bytes) const;
    // Everything in that folder, replacing what has the same name.
    void CopyFrom(std::string_view folder) const;

private:
    std::string _path;
};

} // namespace ember::test
