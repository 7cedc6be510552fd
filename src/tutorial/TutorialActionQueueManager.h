#pragma once

#include "session/ActionQueue.h"

namespace ember::tutorial {

// The queue of tutorial scripts and of offers that may appear anywhere. Unlike the city's, it may always run; leaving
// a city cancels only a tutorial script that is running; what waits stays queued.
class TutorialActionQueueManager final : public session::BaseActionQueueManager,
                                         public ISubscriber<session::OnGameStateExitStartedEvent> {
public:
    TutorialActionQueueManager() { Subscribe(); }

    bool ShowOnGUI() const override { return true; }

private:
    bool CanBeTriggeredNow() const override { return true; }
    void OnEvent(const session::OnGameStateExitStartedEvent& event) override;
};

} // namespace ember::tutorial
