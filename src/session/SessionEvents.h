#pragma once

#include "base/Delegate.h"
#include "session/ItemId.h"

// The session's news on the global bus. Those of game states are in GameStateBase.h.
namespace ember::session {

// After every command that succeeded.
struct PlayerProgressChangedEvent {};

// Holds the progress file as it is, or lets it go again. Locks nest.
struct LockPlayerProgressEvent {
    bool Lock;
};

struct ItemCountChangedLogicEvent {
    ItemId Id;
    int CountBefore;
    // As asked for, even where the count stopped at a limit.
    int Delta;
    session::ItemChangeReason ItemChangeReason;
};

struct ItemInfinityChangedLogicEvent {
    ItemId Id;
    // The former end of the infinite period, in Unix seconds cut to 32 bits.
    int CountBeforeSeconds;
    int Delta;
    session::ItemChangeReason ItemChangeReason;
};

struct ItemsCountWillChangeEvent {};

struct MusicStateChangedEvent {
    bool Value;
};

struct SoundStateChangedEvent {
    bool Value;
};

struct CelsiusTemperatureSettingChangedEvent {
    bool IsCelsius;
};

// How much of the next game state has been loaded, from 0 to 1.
struct GameStateLoadingProgressChanged {
    float Val;
};

struct SceneLoadCompleteEvent {
    std::string SceneId;
};

struct SpawnWaveCompleteEvent {
    std::string EnemyId;
    int Count;
};

struct NoInternetEvent {
    Action Completed;
};

} // namespace ember::session
