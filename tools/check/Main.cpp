// emberline-check: loads all the content, and lists its mistakes.

#include "app/GameTypes.h"
#include "base/Clock.h"
#include "check/ContentCheck.h"
#include "engine/Engine.h"

#include <CLI/CLI.hpp>

namespace ember {
namespace {

// The game's types are registered before any content is loaded, and the engine has to exist before
// the checks use its assets. Gives 0 when nothing was found and 1 otherwise.
int Run(const std::string& contentFolder) {
    app::RegisterGameTypes();
    // The engine gets the clock's address, so the clock is declared first and destroyed last.
    const ManualClock clock;
    Engine engine({.contentFolders = {contentFolder}, .clock = &clock});

    check::Report report;
    const size_t assets = check::CheckContent(report);
    // Problems go to stderr and the summary to stdout, so a caller can separate them.
    for (const std::string& problem : report.Problems())
        fmt::print(stderr, "{}\n", problem);
    fmt::print("Assets: {}. Mistakes: {}.\n", assets, report.Problems().size());
    return report.Problems().empty() ? 0 : 1;
}

} // namespace
} // namespace ember

int main(int argc, char** argv) {
    std::string contentFolder = "content";
    CLI::App app("Loads all the content and lists its mistakes, each with its file and field.");
    app.add_option("--content-dir", contentFolder, "The content folder")
        ->capture_default_str()
        ->check(CLI::ExistingDirectory);
    // Returns from main by itself when the arguments are wrong or help is asked for.
    CLI11_PARSE(app, argc, argv);
    try {
        return ember::Run(contentFolder);
    } catch (const std::exception& error) {
        fmt::print(stderr, "emberline-check: {}\n", error.what());
        return 1;
    }
}
