#include "app/GameTypes.h"
#include "app/Options.h"
#include "base/Files.h"
#include "base/ScopeExit.h"
#include "drive/Driver.h"
#include "drive/Script.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace ember::drive {
namespace {

namespace fs = std::filesystem;

std::string MakeScratchFolder() {
    std::string path = fs::temp_directory_path() / "emberline-drive-XXXXXX";
    if (!mkdtemp(path.data()))
        throw FileError("cannot make a folder in {}", fs::temp_directory_path().string());
    return path;
}

void Drive(const app::Options& options, const std::string& scriptPath, const std::string& language,
           const std::string& start) {
    const bool fromInput = scriptPath == "-";
    std::istringstream file(fromInput ? "" : ReadFile(scriptPath));

    DriverSetup setup{.contentFolders = {app::FindContentFolder(options.contentFolder)}};
    if (options.width > 0) {
        setup.width = options.width;
        setup.height = options.height;
    }
    // The game itself always begins in English: the language is set in the record as soon as there are texts to
    // change, in a new game and a kept one alike.
    if (!language.empty())
        setup.language = language == "ru" ? Language::RU : Language::EN;

    // A new game starts at a fixed moment, so that a script plays the same every day. A kept one belongs to real time,
    // unless it is to start at the fixed moment at which it was kept.
    const bool scratch = options.dataFolder.empty();
    setup.dataFolder = scratch ? MakeScratchFolder() : options.dataFolder;
    if (start == "now" || (start.empty() && !scratch))
        setup.utcMilliseconds = SystemClock().UtcMilliseconds();
    const ScopeExit removeScratch([&] {
        if (std::error_code ignored; scratch)
            fs::remove_all(setup.dataFolder, ignored);
    });

    app::RegisterGameTypes();
    Driver driver(setup);
    RunScript(driver, fromInput ? std::cin : file, fromInput ? "input" : scriptPath, std::cout);
}

} // namespace
} // namespace ember::drive

int main(int argc, char** argv) {
    std::string script;
    std::string language;
    std::string start;
    const ember::app::ProgramDescription program{
        .name = "emberline-drive",
        .summary = "Plays Emberline from a script, with no display. See docs/playing.md.",
        .defaultDataFolder = "a temporary folder",
        .extraOptions =
            {{"script", "A file of commands, or - for standard input", &script},
             {"--language", "The language that the game switches to once its texts load", &language, {"en", "ru"}},
             {"--start",
              "When the clock starts: fixed, at the fixed moment of a new game or at the moment at which a kept game "
              "was kept, or now; by default fixed for a new game and now for a kept one",
              &start,
              {"fixed", "now"}}},
    };
    return ember::app::RunProgram(argc, argv, program, [&](const ember::app::Options& options) {
        ember::drive::Drive(options, script, language, start);
    });
}
