#pragma once

#include <string>
#include <string_view>

namespace ember::test {

// A kept game, as the game saved it on quitting, of a new player who has just been through the opening's tutorials,
// with the lumber camp, the coal pit and the kitchen built and staffed.
inline constexpr std::string_view TutorialDoneGame = "tests/play/tutorial-done.data";
// The same moment as it was once made by hand: every tutorial of the first city marked done, and only the train and the
// shelter standing, a state that no player reaches. Kept for the two free tutorial plays that no kept moment serves.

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
