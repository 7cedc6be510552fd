/*
 * Shows the free-energy popup with the configured count and attempts, waits for it to close, and
 * only then runs `CloseCallback`, which whoever queued the offer has set.
 */
#include "city/economy/FreeEnergyOfferAction.h"

#include "city/economy/EnergyConfig.h"
#include "city/screens/popups/FadingPopups.h"
#include "session/Configs.h"
#include "ui/ShowUntilClosed.h"

namespace ember::city {

Task<> FreeEnergyOfferAction::DoExecute() {
    const EnergyConfig& config = session::GameSession::GetConfigs().GetEnergyConfig();
    co_await ui::ShowUntilClosed<FreeEnergyUI>(
        std::make_shared<FreeEnergyUIModel>(config.FreeEnergyCount(), config.FreeEnergyAttempts()), Cancellation());
    CloseCallback();
}

} // namespace ember::city
