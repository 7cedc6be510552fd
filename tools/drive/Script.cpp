/*
 * Runs a script against the driver, one line at a time. RunScript trims the lines and passes over
 * blank ones and those that start with #; RunLine splits the others into words and looks for an
 * entry in the command table with the same name and number of arguments. The entry's function
 * turns the words into numbers, points or keys through Call and hands them to the driver. Whatever
 * fails on the way comes out of RunScript as one error with the script's name, line number and
 * text.
 */
#include "drive/Script.h"

#include "app/Options.h"
#include "drive/Driver.h"
#include "foundation/Parsing.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace ember::drive {
namespace {

// A century, which the clock can still count in nanoseconds.
constexpr double LongestTime = 100.0 * 365 * 24 * 3600;

// One line of a script, split at spaces except inside double quotes.
struct Call {
    // The accessors below do not check their index. RunLine calls a command only with as many
    // arguments as its parameters name, and the table must not ask for more.
    Driver& driver;
    std::ostream& output;
    std::vector<std::string> arguments;

    double Number(size_t index, double min, double max) const {
        const std::optional<double> number = TryParseNumber<double>(arguments[index]);
        // Written as a negated "inside" test so that NaN is refused too: it fails both
        // comparisons.
        if (!number || !(*number >= min && *number <= max))
            throw DriveError("\"{}\" is not a number from {} to {}", arguments[index], min, max);
        return *number;
    }
    double Seconds(size_t index) const { return Number(index, 0, LongestTime); }
    // A fraction is cut off after the range check: 640.7 becomes 640, while 0.5 is refused.
    int Side(size_t index) const { return static_cast<int>(Number(index, 1, app::Options::LargestSide)); }
    Vec2 Point(size_t index) const {
        return Vec2(Number(index, 0, app::Options::LargestSide), Number(index + 1, 0, app::Options::LargestSide));
    }
    Key KeyName(size_t index) const {
        if (arguments[index] == "escape")
            return Key::Escape;
        if (arguments[index] == "space")
            return Key::Space;
        throw DriveError("the keys are escape and space");
    }
};

struct Command {
    std::string_view name;
    // Serves both as the usage text and as the number of arguments, so a parameter's name cannot
    // hold a space. "X Y X Y" has three spaces and stands for four arguments.
    std::string_view parameters;
    void (*run)(const Call& call);

    size_t Count() const { return parameters.empty() ? 0 : std::ranges::count(parameters, ' ') + 1; }
};

// A name may stand here more than once if the counts differ, as with tap. A name with a space in
// it needs quotes there: tap Play Button has two words, is taken for X Y and fails on "Play".
constexpr Command Commands[] = {
    {"wait", "SECONDS", [](const Call& call) { call.driver.Wait(call.Seconds(0)); }},
    {"await", "NAME", [](const Call& call) { call.driver.Await(call.arguments[0]); }},
    {"gone", "NAME", [](const Call& call) { call.driver.AwaitGone(call.arguments[0]); }},
    {"tap", "NAME", [](const Call& call) { call.driver.Tap(call.arguments[0]); }},
    {"tap", "X Y", [](const Call& call) { call.driver.Tap(call.Point(0)); }},
    {"drag", "X Y X Y", [](const Call& call) { call.driver.Drag(call.Point(0), call.Point(2)); }},
    {"wheel", "STEPS", [](const Call& call) { call.driver.Wheel(static_cast<float>(call.Number(0, -1000, 1000))); }},
    {"key", "KEY", [](const Call& call) { call.driver.PressKey(call.KeyName(0)); }},
    {"expect", "NAME TEXT", [](const Call& call) { call.driver.Expect(call.arguments[0], call.arguments[1]); }},
    {"under", "X Y NAME", [](const Call& call) { call.driver.ExpectUnder(call.Point(0), call.arguments[2]); }},
    {"dump", "", [](const Call& call) { call.output << call.driver.Dump() << std::flush; }},
    {"shot", "FILE.png", [](const Call& call) { call.driver.Shot(call.arguments[0]); }},
    {"resize", "W H", [](const Call& call) { call.driver.Resize(call.Side(0), call.Side(1)); }},
    {"away", "SECONDS", [](const Call& call) { call.driver.Away(call.Seconds(0)); }},
    {"error", "TEXT", [](const Call& call) { call.driver.ExpectError(call.arguments[0]); }},
    {"quit", "", [](const Call& call) { call.driver.Quit(); }},
};

std::vector<std::string> SplitWords(std::string_view line) {
    std::istringstream stream{std::string(line)};
    std::vector<std::string> words;
    // std::quoted removes the quotes and honours a backslash before a quote. It does so only for a
    // word that begins with a quote; elsewhere a quote is an ordinary character.
    for (std::string word; stream >> std::quoted(word);)
        words.push_back(word);
    return words;
}

void RunLine(Driver& driver, std::string_view line, std::ostream& output) {
    const std::string_view name = line.substr(0, line.find_first_of(" \t"));
    Call call{driver, output, SplitWords(line.substr(name.size()))};
    std::string usage;
    for (const Command& command : Commands) {
        if (command.name != name)
            continue;
        // A text needs no quotes: it is the rest of the line.
        while (command.parameters.ends_with("TEXT") && call.arguments.size() > command.Count()) {
            // Joins surplus words to the last argument. "expect Title Hello big world" has four
            // words for two parameters and ends as "Title" and "Hello big world". Runs of spaces
            // shrink to one unless quoted. Once joined, the count fits and the command runs, so
            // later entries do not see changed arguments.
            call.arguments[command.Count() - 1] += " " + call.arguments[command.Count()];
            call.arguments.erase(call.arguments.begin() + static_cast<std::ptrdiff_t>(command.Count()));
        }
        if (call.arguments.size() == command.Count())
            return command.run(call);
        // Gathers the forms of the name that did not fit, as in "usage: tap NAME, or tap X Y". If
        // it is still empty after the loop, no entry had the name.
        usage += fmt::format("{}{} {}", usage.empty() ? "usage: " : ", or ", name, command.parameters);
    }
    throw DriveError(usage.empty() ? "there is no such command" : usage);
}

} // namespace

void RunScript(Driver& driver, std::istream& script, std::string_view scriptName, std::ostream& output) {
    int number = 0;
    std::string text;
    std::string_view line;
    try {
        // `line` points into `text`, so it has to be compared before std::getline overwrites it.
        // Both are declared outside the try block because the handler still prints the line.
        while (line != "quit" && std::getline(script, text)) {
            ++number;
            line = Trim(text);
            if (!line.empty() && !line.starts_with('#'))
                RunLine(driver, line, output);
        }
        // A failure in the closing steps is reported under "quit", even if the script has no such
        // line. Quit is called here after a script's own quit as well, so it has to bear a second
        // call.
        line = "quit";
        driver.Quit();
        driver.RequireExpectedErrors();
    } catch (const std::exception& error) {
        throw DriveError("{}:{}: {}: {}", scriptName, number, line, error.what());
    }
}

} // namespace ember::drive
