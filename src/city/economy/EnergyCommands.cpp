/*
 * Changes the player's stored energy progress: one command claims free energy and counts the
 * claim, the other sets the generation time.
 */
#include "city/economy/EnergyCommands.h"

#include "session/progress/PlayerProgress.h"

namespace ember::city {

session::Preconditions ClaimFreeEnergyCommand::GetPreconditionFuncs() const {
    return {[this] {
        // With a limit of 3, confirmed counts of 0 to 2 pass and 3 is refused.
        const bool isLeft =
            _freeEnergyAttempts > 0 && Progress().EnergyState.FreeEnergyConfirmedCount < _freeEnergyAttempts;
        return isLeft ? PreconditionResult::Ok : PreconditionResult::ConstFalse;
    }};
}

void ClaimFreeEnergyCommand::ExecuteInternal() {
    Progress().ItemsState.SetAmount(session::ItemId::Energy, _energyCount, session::ItemChangeReason::FreeEnergy);
    ++Progress().EnergyState.FreeEnergyConfirmedCount;
}

void LastEnergyGenerationCommand::ExecuteInternal() {
    Progress().EnergyState.LastEnergyGenerationTime = _time;
}

} // namespace ember::city
