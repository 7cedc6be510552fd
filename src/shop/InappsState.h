#pragma once

#include "base/Describe.h"
#include "session/Reward.h"

namespace ember::shop {

// A purchase that has been started, with what to grant for it. It is saved, since the store may answer in a later run.
class InappReferrer {
public:
    static constexpr std::string_view TypeBank = "bank";

    InappReferrer() = default;
    InappReferrer(std::string id, std::string referrerType, std::string referrerId, session::Rewards rewards);

    // The product's id.
    const std::string& ID() const { return _id; }
    // The kind of place that asked for the purchase, and the id of what was bought there.
    const std::string& ReferrerType() const { return _referrerType; }
    const std::string& ReferrerId() const { return _referrerId; }
    const session::Rewards& Rewards() const { return _rewards; }

private:
    std::string _id;
    std::string _referrerType;
    std::string _referrerId;
    session::Rewards _rewards;
    DESCRIBE(InappReferrer, void, _id, _referrerType, _referrerId, AsArray(_rewards));
};

// The purchases that have neither completed nor failed, oldest first. Part of the player's progress.
class InappsState {
public:
    // The oldest for a product, or null. It is valid until the next change.
    const InappReferrer* GetReferrer(std::string_view id) const;
    void AddReferrer(InappReferrer referrer);
    void RemoveReferrer(const InappReferrer& referrer);

private:
    std::vector<InappReferrer> _states;
    DESCRIBE(InappsState, void, _states);
};

} // namespace ember::shop
