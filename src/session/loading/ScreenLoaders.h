#pragma once

#include "session/loading/GameLoaderBase.h"

// The start-up jobs that open a screen or wait for one. None counts towards the bar.
namespace ember::session {

class CreateLoadingUILoader final : public GameLoaderBase {
public:
    CreateLoadingUILoader() : GameLoaderBase("CreateLoadingUILoader") {}
    bool AffectsProgressBar() const override { return false; }

private:
    Task<> LoadInternal() override;
};

// Waits for the player's consent, unless this installation has it already.
class GDPRLoader final : public GameLoaderBase {
public:
    GDPRLoader() : GameLoaderBase("GDPRLoader") {}
    bool AffectsProgressBar() const override { return false; }

    static bool IsGDPRAlreadyAcepted();
    static void OnAcceptGDPRPolicy();

private:
    Task<> LoadInternal() override;
};

// Lets the bar show what the loaders have reported, before the city begins to load.
class InitialLobbyLoader final : public GameLoaderBase {
public:
    InitialLobbyLoader() : GameLoaderBase("InitialLobbyLoader") {}
    bool AffectsProgressBar() const override { return false; }

private:
    Task<> LoadInternal() override;
};

} // namespace ember::session
