#pragma once

#include "session/ActionQueue.h"

namespace ember::tutorial {

// The queue of tutorial scripts and of offers that may appear anywhere. Unlike the city's, it is held back only while
// the city's queue holds the report of the time away, which a player reads before anything else; leaving a city
// cancels only a tutorial script that is running; what waits stays queued.
class TutorialActionQueueManager final : public session::BaseActionQueueManager,
                                         public ISubscriber<session::OnGameStateExitStartedEvent> {
public:
    TutorialActionQueueManager() { Subscribe(); }

    bool ShowOnGUI() const override { return true; }

private:
    bool CanBeTriggeredNow() const override;
    void OnEvent(const session::OnGameStateExitStartedEvent& event) override;
};

} // namespace ember::tutorial
