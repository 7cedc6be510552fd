#pragma once

#include "session/GameStateBase.h"
#include "session/IManager.h"

#include <array>

namespace ember::session {

// Samples the rate of the latest frames of play, for choosing a graphics quality. A change of game state discards the
// samples, and none are taken while loading.
class FpsManager final : public IManager,
                         public ISubscriber<OnGameStateEnterFinishedEvent, OnGameStateExitStartedEvent> {
public:
    static constexpr size_t Length = 3600;

    FpsManager();
    void Dispose() override;

    bool IsReady() const { return _current >= Length; }
    // -1 without samples.
    int GetMedianFPS();
    void Reset();

private:
    void OnEvent(const OnGameStateEnterFinishedEvent& event) override;
    void OnEvent(const OnGameStateExitStartedEvent& event) override;
    void Sample();

    std::array<int16_t, Length> _fpsArray{};
    std::array<int16_t, Length> _sortedFpsArray{};
    double _lastFrameTime = 0;
    size_t _current = 0;
    bool _lockedByState = false;
};

} // namespace ember::session
