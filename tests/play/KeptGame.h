#pragma once

#include <string>
#include <string_view>

namespace ember::test {

// The folder that EMBERLINE_KEEP_GAMES names, into which the plays that scripts/keep-games runs keep their games at
// the moments that they name; empty when it names none, and the plays then keep nothing.
std::string KeptGamesFolder();

// Copies the game that `dataFolder` holds, as it was saved on quitting, into KeptGamesFolder() as `kept`.data, for the
// plays that start from that moment. Only the save and the consent: the logs and the journal's queue are the
// machine's, not the game's. Returns where the copy is.
std::string KeepGame(const std::string& dataFolder, std::string_view kept);

// Makes `dataFolder` a new installation whose id is fixed rather than drawn, one that any player could have, so that
// the chests' draws, which the id seeds, and so the games kept on the way, come out alike from run to run.
void InstallWithFixedId(const std::string& dataFolder);

} // namespace ember::test
