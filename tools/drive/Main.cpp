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
    // As if the desktop were set to it, for a new player and the consent screen, and switched to in a kept game.
    if (!language.empty()) {
        setup.language = language == "ru" ? Language::RU : Language::EN;
        setenv("LC_ALL", language == "ru" ? "ru_RU.UTF-8" : "en_US.UTF-8", 1);
    }

    // A new game starts at a fixed moment, so that a script plays the same every day. A kept one belongs to real time,
    // unless it was kept at that moment.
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
             {"--language", "The desktop's language, which a kept game switches to as well", &language, {"en", "ru"}},
             {"--start",
              "When the clock starts: at the fixed moment of a new game, or now; by default fixed for a new game and "
              "now for a kept one",
              &start,
              {"fixed", "now"}}},
    };
    return ember::app::RunProgram(argc, argv, program, [&](const ember::app::Options& options) {
        ember::drive::Drive(options, script, language, start);
    });
}
