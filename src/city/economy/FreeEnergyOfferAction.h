#pragma once

#include "session/ActionQueue.h"

namespace ember::city {

// The turn of the free-energy offer in the tutorial queue. The energy manager keeps one and queues it again and again.
class FreeEnergyOfferAction final : public session::BaseQueueAction {
public:
    // Called when the offer is over, whether or not it was taken. May be empty.
    Action CloseCallback;

private:
    Task<> DoExecute() override;
    void HandleCancelWhileExecute() override {}
};

} // namespace ember::city
