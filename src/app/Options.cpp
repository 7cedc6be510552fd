/*
 * Reads the command line into options, runs the program with them and turns any standard exception
 * on the way into a line on stderr and a failing exit code. It also finds the content folder,
 * either the one chosen or one placed relative to the executable.
 */
#include "app/Options.h"

#include "base/Error.h"
#include "session/BuildSettings.h"

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>

#include <charconv>
#include <filesystem>
#include <optional>

namespace ember::app {
namespace {

namespace fs = std::filesystem;

// The number must fill the whole text: "540px" fails because reading stops at the p, and empty
// text fails outright. "0" and "-5" are read but fall below the range.
bool ParseSide(std::string_view text, int& side) {
    const auto [end, error] = std::from_chars(text.begin(), text.end(), side);
    return error == std::errc() && end == text.end() && side >= 1 && side <= Options::LargestSide;
}

void ParseSize(std::string_view text, Options& options) {
    // "540x810" splits at index 3 into 540 and 810. "540x810x2" is refused, because the height's
    // text is then "810x2".
    const size_t cross = text.find('x');
    if (cross == text.npos || !ParseSide(text.substr(0, cross), options.width) ||
        !ParseSide(text.substr(cross + 1), options.height))
        throw ArgumentError("--size takes WxH, each from 1 to {}, not \"{}\"", Options::LargestSide, text);
}

bool HoldsContent(const fs::path& folder) {
    // With an error code, a folder that is missing or cannot be read counts as one without content
    // instead of throwing.
    std::error_code ignored;
    return fs::is_regular_file(folder / "Constants.json", ignored);
}

// Gives nothing when --help or --version has been answered.
std::optional<Options> ParseCommandLine(int argc, const char* const* argv, const ProgramDescription& program) {
    Options options;
    CLI::App parser(program.summary, program.name);
    parser.set_version_flag("--version", program.name + " " + session::BuildSettings::ApplicationVersion);
    parser
        .add_option("--data-dir", options.dataFolder,
                    "Where the game is saved; by default " + program.defaultDataFolder)
        ->type_name("DIR");
    parser.add_option("--content-dir", options.contentFolder, "Where the game's content is")->type_name("DIR");
    parser
        .add_option_function<std::string>(
            "--size", [&](const std::string& size) { ParseSize(size, options); }, "The window's size, such as 540x810")
        ->type_name("WxH");
    for (const ExtraOption& extra : program.extraOptions) {
        // The parser writes straight into the caller's string, which must therefore outlive the
        // parsing.
        CLI::Option* option = parser.add_option(extra.name, *extra.value, extra.description)->type_name("");
        // A name without dashes is positional and becomes required, while one such as --until
        // stays optional.
        option->required(option->get_positional());
        if (!extra.choices.empty())
            option->check(CLI::IsMember(extra.choices));
    }

    // Success, thrown for --help and --version, derives from ParseError, so its handler has to
    // stand first.
    try {
        parser.parse(argc, argv);
    } catch (const CLI::Success& answer) {
        parser.exit(answer);
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        throw ArgumentError("{} (try --help)", error.what());
    }
    return options;
}

} // namespace

int RunProgram(int argc, const char* const* argv, const ProgramDescription& program,
               const std::function<void(const Options&)>& run) {
    try {
        // An answered --help leaves the options empty: nothing is run and the exit code is still
        // success.
        if (const std::optional<Options> options = ParseCommandLine(argc, argv, program))
            run(*options);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", program.name, error.what());
        return EXIT_FAILURE;
    }
}

std::string FindContentFolder(const std::string& chosen) {
    // A chosen folder without content is an error and does not fall back to the search below.
    if (!chosen.empty()) {
        if (!HoldsContent(chosen))
            throw FileError("the game's content is not in {}", chosen);
        return chosen;
    }
    // Starting from the executable's own path makes the search independent of the working
    // directory. A program in /usr/bin looks in /usr/share/emberline/content, and one in
    // /work/out/app/bin also in /work/content.
    const fs::path programFolder = fs::read_symlink("/proc/self/exe").parent_path();
    for (const char* relative : {"../share/emberline/content", "../../../content"}) {
        if (const fs::path folder = (programFolder / relative).lexically_normal(); HoldsContent(folder))
            return folder;
    }
    throw FileError("cannot find the game's content: name its folder with --content-dir");
}

} // namespace ember::app
