#pragma once

#include "session/Descriptions.h"
#include "session/Reward.h"

namespace ember::shop {

// What some rewards turned out to be. It is written as they are given, since one that is drawn cannot say afterwards.
using Receipt = std::vector<session::RewardDescription>;

// For commands. A reward that cannot be described is logged, and still given.
void ApplyWithReceipt(const session::RewardBase& reward, session::PlayerProgress& progress,
                      session::ItemChangeReason reason, Receipt& receipt);

} // namespace ember::shop
