#pragma once

#include "session/GameStateBase.h"
#include "session/IManager.h"

#include <optional>

namespace ember::city {

// Keeps the game playable on a slow device. While automatic quality is on, it judges the device by a city's cutscene.
// Later, when the frame rate stays low, it offers to lower the graphics quality, or lowers it unasked once the player
// has agreed before.
class BadPerformanceManager final
    : public session::IManager,
      public ISubscriber<session::OnGameStateEnterFinishedEvent, session::OnGameStateExitStartedEvent> {
public:
    // The player's progress must be loaded.
    BadPerformanceManager();
    void Dispose() override;

private:
    // The measuring of one cutscene.
    struct Detection {
        double startTime;
        // Kept up to date, since the samples are gone by the time that the cutscene's end is heard of. -1 for none.
        int medianFps = -1;
    };

    void OnEvent(const session::OnGameStateEnterFinishedEvent& event) override;
    void OnEvent(const session::OnGameStateExitStartedEvent& event) override;
    void Update();

    void QualityAutoDetection();
    void DetectTargetQuality();
    void LowerQualityOrOffer();

    // Each is true when there is nothing to be done now.
    bool CheckPopupShowingsLimit();
    bool CheckTimeStep();
    static bool CheckCurrentGraphicsQuality();
    static bool CheckPopupShowingDelay();
    static bool CheckLowFps();

    std::optional<Detection> _detection;
    // Of the last look at the frame rate, in real seconds since start-up.
    double _time;
    // An offer is queued or shown.
    bool _locked = false;
    bool _loadingState = false;
    bool _cutsceneState = false;
    bool _lockedByState = false;
};

} // namespace ember::city
