#pragma once

#include "session/commands/BaseCommand.h"
#include "shop/InappsState.h"
#include "shop/Receipt.h"
#include "shop/store/Store.h"

// Every id here is a product's.
namespace ember::shop {

struct InAppPurchaseAppliedEvent {
    std::string Id;
    session::Rewards Rewards;
    std::string ReferrerType;
    std::string ReferrerId;
    Receipt Granted;
};

struct InAppPurchaseFailedEvent {
    std::string Id;
    std::string FailureReason;
};

namespace InappRequirementChecks {

PreconditionResult InappExists(std::string_view id);
PreconditionResult PendingReferrerExists(std::string_view id);

} // namespace InappRequirementChecks

// Records what to grant, in place of any earlier record for the product.
class StartInappPurchaseCommand final : public session::BaseCommand {
public:
    StartInappPurchaseCommand(std::string id, std::string sourceType, std::string sourceId, session::Rewards rewards)
        : _referrer(std::move(id), std::move(sourceType), std::move(sourceId), std::move(rewards)) {}

private:
    session::Preconditions GetPreconditionFuncs() const override;
    void ExecuteInternal() override;

    InappReferrer _referrer;
};

// If a reward fails, the record stays, with that reward and those after it.
class ApplyInappPurchaseCommand final : public session::BaseCommand {
public:
    explicit ApplyInappPurchaseCommand(std::string id) : _id(std::move(id)) {}

private:
    session::Preconditions GetPreconditionFuncs() const override;
    void ExecuteInternal() override;

    std::string _id;
};

class FailInappPurchaseCommand final : public session::BaseCommand {
public:
    FailInappPurchaseCommand(std::string id, PurchaseFailureReason reason)
        : _id(std::move(id)), _purchaseFailureReason(reason) {}

private:
    session::Preconditions GetPreconditionFuncs() const override;
    void ExecuteInternal() override;

    std::string _id;
    PurchaseFailureReason _purchaseFailureReason;
};

} // namespace ember::shop
