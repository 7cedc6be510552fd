/*
 * Keeps a record of what a purchase owes from the moment it starts until it is granted or fails.
 * Starting writes the record, applying works its rewards off one by one, and failing drops it.
 * Applying and failing both require the product and its record to exist, and both announce the
 * result by an event and to analytics.
 */
#include "shop/store/InappCommands.h"

#include "foundation/GlobalEventManager.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/Configs.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"
#include "shop/store/InAppsConfig.h"

namespace ember::shop {
namespace {

using namespace session;

Preconditions PurchaseIsPending(const std::string& id) {
    // The id is copied into both functions, since they are called after this one has returned.
    return {[id] { return InappRequirementChecks::InappExists(id); },
            [id] { return InappRequirementChecks::PendingReferrerExists(id); }};
}

void Record(InappsState& state, InappReferrer referrer) {
    // The earlier record goes first, so that a product never has two. The pointer is into the
    // state and is not used after the removal.
    if (const InappReferrer* earlier = state.GetReferrer(referrer.ID()))
        state.RemoveReferrer(*earlier);
    state.AddReferrer(std::move(referrer));
}

} // namespace

PreconditionResult InappRequirementChecks::InappExists(std::string_view id) {
    return GameSession::GetConfigs().GetInAppsConfig().InAppProductExists(id) ? PreconditionResult::Ok
                                                                              : PreconditionResult::InappIdNotExist;
}

PreconditionResult InappRequirementChecks::PendingReferrerExists(std::string_view id) {
    return GameSession::GetPlayerProgress().InappsState.GetReferrer(id) ? PreconditionResult::Ok
                                                                        : PreconditionResult::PendingReferrerNotExists;
}

Preconditions StartInappPurchaseCommand::GetPreconditionFuncs() const {
    return {[this] { return InappRequirementChecks::InappExists(_referrer.ID()); }};
}

void StartInappPurchaseCommand::ExecuteInternal() {
    Record(Progress().InappsState, _referrer);
}

Preconditions ApplyInappPurchaseCommand::GetPreconditionFuncs() const {
    return PurchaseIsPending(_id);
}

void ApplyInappPurchaseCommand::ExecuteInternal() {
    InappsState& state = Progress().InappsState;
    // A copy, because Record replaces the stored record during the loop and a reference to it
    // would dangle.
    const InappReferrer referrer = Required(state.GetReferrer(_id));
    Receipt granted;
    for (Rewards owed = referrer.Rewards(); !owed.empty();) {
        ApplyWithReceipt(Required(owed.front()), Progress(), ItemChangeReason::Inapp, granted);
        owed.erase(owed.begin());
        // The record shrinks with each grant. With rewards A, B and C, it holds B and C once A is
        // applied; if B then throws, a later attempt starts at B and does not grant A again.
        Record(state, {_id, referrer.ReferrerType(), referrer.ReferrerId(), owed});
    }
    // Looked up afresh, as the loop has replaced the record found above. By now it owes nothing.
    state.RemoveReferrer(Required(state.GetReferrer(_id)));
    // The rewards are those owed when this run began, so after an interrupted attempt they are
    // only the remainder.
    GlobalEventManager::Publish(InAppPurchaseAppliedEvent{_id, referrer.Rewards(), referrer.ReferrerType(),
                                                          referrer.ReferrerId(), std::move(granted)});
    services::AnalyticsHelper::InappPurchaseSucceed(_id, referrer.ReferrerType(), referrer.ID());
}

Preconditions FailInappPurchaseCommand::GetPreconditionFuncs() const {
    return PurchaseIsPending(_id);
}

void FailInappPurchaseCommand::ExecuteInternal() {
    InappsState& state = Progress().InappsState;
    const InappReferrer& referrer = Required(state.GetReferrer(_id));
    // Copied out before the removal, which ends the life of the record that referrer refers to.
    const std::string referrerType = referrer.ReferrerType();
    state.RemoveReferrer(referrer);
    GlobalEventManager::Publish(InAppPurchaseFailedEvent{_id, std::string(EnumName(_purchaseFailureReason))});
    services::AnalyticsHelper::InappPurchaseFailed(_id, referrerType, _id, _purchaseFailureReason);
}

} // namespace ember::shop
