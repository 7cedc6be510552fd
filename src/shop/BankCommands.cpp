/*
 * Checks whether a shop item may be bought and carries out the purchase. The command's
 * preconditions find the item by id and compare its price with what the player has; execution
 * looks the item up again, announces the purchase, takes the price and grants the rewards.
 */
#include "shop/BankCommands.h"

#include "base/Error.h"
#include "foundation/GlobalEventManager.h"
#include "session/Configs.h"
#include "session/GameSession.h"
#include "session/commands/RequirementChecksBase.h"
#include "shop/BankConfig.h"
#include "shop/BankEvents.h"

namespace ember::shop {
namespace {

using namespace session;
using enum PreconditionResult;

// Fetched anew on each use, so no reference to the configuration is kept between calls.
const BankConfig& Bank() {
    return GameSession::GetConfigs().GetBankConfig();
}

} // namespace

PreconditionResult BankRequirementChecks::BankItemExists(std::string_view id) {
    return Bank().GetIngameConfig(id) ? Ok : BankItemNotExist;
}

PreconditionResult BankRequirementChecks::BankInAppExists(std::string_view id) {
    return Bank().GetInappConfig(id) ? Ok : BankItemNotExist;
}

PreconditionResult BankRequirementChecks::CheckEnoughItemsToBuyBankItem(std::string_view id) {
    const IngameBankConfig* item = Bank().GetIngameConfig(id);
    return item ? RequirementChecksBase::CheckEnoughItems(item->GetPrice()) : BankItemNotExist;
}

// The functions capture `this`, so they must not outlive the command.
Preconditions BuyBankItemCommand::GetPreconditionFuncs() const {
    return {[this] { return BankRequirementChecks::BankItemExists(_id); },
            [this] { return BankRequirementChecks::CheckEnoughItemsToBuyBankItem(_id); }};
}

void BuyBankItemCommand::ExecuteInternal() {
    const IngameBankConfig& item = Required(Bank().GetIngameConfig(_id));
    GlobalEventManager::Publish(BankItemPurchaseCompleteEvent{_id});
    // The price goes first, so a reward in the same currency cannot help to pay for it.
    item.GetPrice().Apply(Progress(), ItemChangeReason::BankItemBuy);
    RewardHelper::Apply(item.Rewards(), Progress(), ItemChangeReason::BankItemBuy);
}

} // namespace ember::shop
