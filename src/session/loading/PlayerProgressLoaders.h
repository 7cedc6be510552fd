#pragma once

#include "session/loading/GameLoaderBase.h"

#include <optional>
#include <string>

namespace ember::session {

struct PlayerProgress;

// Reads and parses the progress file on a worker. It changes nothing on disk, and finishes whatever it finds there.
class PlayerProgressReadLoader final : public GameLoaderBase {
public:
    PlayerProgressReadLoader();
    ~PlayerProgressReadLoader() override;

    // Hands the record over. Null when there is no file, or no sense in it.
    std::unique_ptr<PlayerProgress> TakePlayerProgress();
    // The file as it was read, whatever its sense. None when there was no file or it could not be read.
    std::optional<std::string> TakeBytes() { return std::move(_bytes); }

private:
    Task<> LoadInternal() override;

    std::unique_ptr<PlayerProgress> _playerProgress;
    std::optional<std::string> _bytes;
};

// Gives the session the record that was read, or a new one, and runs the commands that stamp it for this run.
// A file that the new record would replace is first kept under another name; if it cannot be, nothing is saved.
class PlayerProgressApplyLoader final : public GameLoaderBase {
public:
    explicit PlayerProgressApplyLoader(PlayerProgressReadLoader& read)
        : GameLoaderBase("PlayerProgressApplyLoader"), _ppRead(&read) {}

private:
    Task<> LoadInternal() override;

    Handle<PlayerProgressReadLoader> _ppRead;
};

} // namespace ember::session
