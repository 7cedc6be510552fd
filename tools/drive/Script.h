#pragma once

#include <iosfwd>
#include <string_view>

namespace ember::drive {

class Driver;

// Runs one command a line (docs/playing.md), each as soon as it has been read, and then quits the game.
// A failure throws `DriveError` with the script's name and the line.
void RunScript(Driver& driver, std::istream& script, std::string_view scriptName, std::ostream& output);

} // namespace ember::drive
