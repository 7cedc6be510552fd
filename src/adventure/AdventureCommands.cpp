/*
 * Carries out the adventure's commands on the player's progress, using the prices and rewards that
 * each command took from its context when it was made.
 */
#include "adventure/AdventureCommands.h"

#include "adventure/EntityStates.h"
#include "base/Checked.h"
#include "foundation/GlobalEventManager.h"

namespace ember::adventure {

using session::ItemChangeReason;

void ApplyAdventurePriceCommand::ExecuteInternal() {
    for (const auto& price : _cityPrices)
        Required(price).Apply(Progress(), ItemChangeReason::Adventure);
    // Published after the prices are applied; a price without energy publishes nothing.
    if (_energySpent > 0)
        GlobalEventManager::Publish(AdventureEnergySpentEvent{_energySpent});
}

void ApplyAdventureRewardsCommand::ExecuteInternal() {
    session::RewardHelper::Apply(_rewards, Progress(), ItemChangeReason::Adventure);
}

void SaveAdventureStateCommand::ExecuteInternal() {
    AdventureStateElement::Reset();
}

} // namespace ember::adventure
