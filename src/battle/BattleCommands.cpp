/*
 * The two commands around a fight: one checks and takes its price, the other hands out rewards,
 * both on the player's progress and each with its own reason for the item change.
 */
#include "battle/BattleCommands.h"

#include "session/commands/RequirementChecksBase.h"
#include "session/progress/PlayerProgress.h"

#include <fmt/format.h>

namespace ember::battle {

std::string StartBattleCommand::ToString() const {
    return fmt::format("StartBattleCommand {} x{}", session::ToString(_price.GetItemId()), _price.Count());
}

session::Preconditions StartBattleCommand::GetPreconditionFuncs() const {
    // The price is captured by value, so the check does not depend on the command's lifetime.
    return {[price = _price] { return session::RequirementChecksBase::CheckEnoughItems(price); }};
}

void StartBattleCommand::ExecuteInternal() {
    _price.Apply(Progress(), session::ItemChangeReason::BattleStart);
}

std::string WinBattleCommand::ToString() const {
    std::string text = "WinBattleCommand";
    for (const auto& reward : _rewards)
        text += " " + reward->DebugLabel();
    return text;
}

void WinBattleCommand::ExecuteInternal() {
    session::RewardHelper::Apply(_rewards, Progress(), session::ItemChangeReason::BattleWin);
}

} // namespace ember::battle
