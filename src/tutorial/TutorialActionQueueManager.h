#pragma once

#include "session/ActionQueue.h"

namespace ember::tutorial {

// The queue of tutorial scripts and of offers that may appear anywhere. Unlike the city's, it is never held back.
class TutorialActionQueueManager final : public session::BaseActionQueueManager {
public:
    bool ShowOnGUI() const override { return true; }

private:
    bool CanBeTriggeredNow() const override { return true; }
};

} // namespace ember::tutorial
