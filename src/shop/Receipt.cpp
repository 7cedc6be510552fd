/*
 * Describes a reward, applies it and then adds the description to the receipt.
 */
#include "shop/Receipt.h"

#include "base/Log.h"

namespace ember::shop {

void ApplyWithReceipt(const session::RewardBase& reward, session::PlayerProgress& progress,
                      session::ItemChangeReason reason, Receipt& receipt) {
    Receipt outcome;
    Log::Guarded([&] { outcome = reward.GetDescriptionAfterApply(session::RewardDescriptionType::Common); });
    reward.Apply(progress, reason);
    // Reached only if Apply returns, so a reward that throws leaves no entry.
    receipt.insert(receipt.end(), outcome.begin(), outcome.end());
}

} // namespace ember::shop
