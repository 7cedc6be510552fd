/*
 * Holds the changes that set up a player's record and stamp it at start-up, and the general change
 * of an item count. PlayerProgressApplyLoader runs the start-up ones in a fixed order, once the
 * session has its record.
 */
#include "session/commands/CoreCommands.h"

#include "city/economy/EnergyConfig.h"
#include "foundation/TimeHelper.h"
#include "session/Configs.h"
#include "session/GameSession.h"
#include "session/Reward.h"
#include "session/commands/RequirementChecksBase.h"
#include "session/progress/PlayerProgress.h"

#include <fmt/core.h>

namespace ember::session {
namespace {

constexpr int InitialGemCount = 100;

} // namespace

void InitialCommand::ExecuteInternal() {
    // Goes through the same reward path as the energy below, with Initial as the reason for both.
    RewardItem(ItemId::Gem, InitialGemCount).Apply(Progress(), ItemChangeReason::Initial);
    RewardItem(ItemId::Energy, GameSession::GetConfigs().GetEnergyConfig().InitialEnergyCount())
        .Apply(Progress(), ItemChangeReason::Initial);
    Progress().CitiesState.Unlock(std::string(city::CitiesState::FirstCityId));
}

std::string MigrateCommand::ToString() const {
    return fmt::format("{} , OldVersion: {}, NewVersion {}", BaseCommand::ToString(), _oldVersion.ToString(),
                       _newVersion.ToString());
}

Preconditions MigrateCommand::GetPreconditionFuncs() const {
    // Equal versions are refused too, so a start with an unchanged client migrates nothing.
    return {[this] { return RequirementChecksBase::NewVersionIsHigherThanCurrent(_oldVersion, _newVersion); }};
}

void MigrateCommand::ExecuteInternal() {
    Progress().CurrentClientVersion = _newVersion;
}

void NewSessionCommand::ExecuteInternal() {
    PlayerProgress& progress = Progress();
    // The old start becomes the previous one in a single step: with 500 stored and 900 now,
    // Previous is 500 and Current 900.
    progress.PreviousSessionTimeStamp = std::exchange(progress.CurrentSessionTimeStamp, TimeHelper::NowTotalSeconds());
}

Preconditions ApplyItemsDeltaCommand::GetPreconditionFuncs() const {
    // A delta of -5 asks for at least 5; a delta of 5 asks for at least -5, which no count kept at
    // zero or above can fail.
    return {[this] { return RequirementChecksBase::CheckEnoughItem(_id, -int64_t{_delta}); }};
}

void ApplyItemsDeltaCommand::ExecuteInternal() {
    Progress().ItemsState.SetAmount(_id, _delta, _reason);
}

} // namespace ember::session
