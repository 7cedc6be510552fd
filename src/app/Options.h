#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ember::app {

// What the command line chooses. Empty and zero mean that it did not say.
struct Options {
    static constexpr int LargestSide = 8192;

    std::string dataFolder;
    std::string contentFolder;
    int width = 0;
    int height = 0;
};

// A text that one program takes besides the game's options. A name without dashes is a required positional argument.
struct ExtraOption {
    std::string name;
    std::string description;
    std::string* value;
    std::vector<std::string> choices;
};

struct ProgramDescription {
    std::string name;
    std::string summary;
    std::string defaultDataFolder; // in words, for the help
    std::vector<ExtraOption> extraOptions;
};

// The body of a `main`: answers --help and --version, or else calls `run`. A bad option, or whatever `run` throws,
// becomes one line on standard error. Gives the exit code.
int RunProgram(int argc, const char* const* argv, const ProgramDescription& program,
               const std::function<void(const Options&)>& run);

// `chosen`, or if that is empty the content installed with this program or in the checkout it was built in.
// Throws `FileError` when the game's content is not there.
std::string FindContentFolder(const std::string& chosen);

} // namespace ember::app
