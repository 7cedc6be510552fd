/*
 * Declares the checks on shop items as free functions, two of which the purchase command runs as
 * its preconditions.
 */
#pragma once

#include "session/commands/BaseCommand.h"

namespace ember::shop {

namespace BankRequirementChecks {

PreconditionResult BankItemExists(std::string_view id);
PreconditionResult BankInAppExists(std::string_view id);
// Gives BankItemNotExist for an unknown id, so it can also be called alone.
PreconditionResult CheckEnoughItemsToBuyBankItem(std::string_view id);

} // namespace BankRequirementChecks

// Buys one of the shop's in-game items.
class BuyBankItemCommand final : public session::BaseCommand {
public:
    explicit BuyBankItemCommand(std::string id) : _id(std::move(id)) {}

private:
    session::Preconditions GetPreconditionFuncs() const override;
    void ExecuteInternal() override;

    std::string _id;
};

} // namespace ember::shop
