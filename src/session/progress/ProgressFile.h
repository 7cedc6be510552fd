#pragma once

#include <memory>
#include <string>
#include <string_view>

// The player's progress as the text of its file (docs/save-file.md). Safe on any thread.
namespace ember::session {

struct PlayerProgress;

std::string SerializePlayerProgress(const PlayerProgress& progress);

// A part that the text lacks is a new player's. Throws `JsonException` for damaged text, and for a record without its
// items or cities, unless an old client wrote it.
std::unique_ptr<PlayerProgress> ParsePlayerProgress(std::string_view text);

// Of such a record only the player's identity and settings can be used.
bool IsFromOldClient(const PlayerProgress& progress);

} // namespace ember::session
