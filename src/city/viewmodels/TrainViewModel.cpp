/*
 * Shows the train's fire, turbo and fuel to the views, and posts news when the fire goes out or
 * fuel runs low. Before a simulation tick the remaining time is computed from the production
 * figures and the city's stock. The low-fuel property reads that stored time, so the time has to
 * be initialised first. The turbo switch goes straight to the simulated train.
 */
#include "city/viewmodels/TrainViewModel.h"

#include "city/config/CityNotificationsConfig.h"
#include "city/config/TrainBuildingRuntimeConfig.h"
#include "city/simulation/Train.h"
#include "city/viewmodels/BuildingProductionInfoViewModel.h"
#include "city/viewmodels/CityNews.h"
#include "city/viewmodels/CityViewModel.h"
#include "session/Configs.h"
#include "session/Constants.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"

namespace ember::city {
namespace {

using session::GameSession;

bool IsTrainTutorialComplete() {
    return GameSession::GetPlayerProgress().TutorialState.IsTutorComplete(session::Constants::TrainTutorialId);
}

} // namespace

TrainViewModel::TrainViewModel(CityViewModel& city, std::shared_ptr<Building> building, Train& train)
    : BuildingViewModel(city, std::move(building)),
      _train(train),
      _visualState(RegisterProperty([this, taught = IsTrainTutorialComplete()] {
          // Completion is captured once here. If the tutorial was done by then, later samplings
          // skip the check; otherwise each one asks again, so the real state shows once it
          // completes.
          return taught ? GetTrainVisualState() : GetTutorialCityVisualState();
      })),
      _active(RegisterProperty([this] { return _train.Active(); })),
      _turbo(RegisterProperty([this] { return _train.Turbo(); })),
      _outOfFuelRemainingTime(RegisterDisposable<ObservableProperty<BigDouble>>()),
      _lowFuel(RegisterProperty([this] { return IsLowOnFuel(); })) {
    _active.SubscribeAndInvoke([](bool active) {
        if (!active)
            PostNews(CityNews::OutOfFuel);
    });
    _lowFuel.SubscribeAndInvoke([](bool low) {
        if (low)
            PostNews(CityNews::LowFuel);
    });
}

sound::SoundSettingsRuntime TrainViewModel::SoundOnFocusTurbo() const {
    const BuildingStructureTrain& structure = Required(_train.Config().Balance->StructureTrain());
    return structure.SoundOnFocusTurbo().ToSoundSettings("focus_" + Id() + "_turbo");
}

TrainViewModel::BurnRate TrainViewModel::GetNextLevelBurnRate() const {
    const TrainBuildingRuntimeConfig& config = _train.Config();
    // The last level has no next entry to read, so the resources stay null and the duration 0.
    if (config.MaxLevel())
        return {};
    // Levels count from 1 and the list from 0, so the current level is the index of the next: at
    // level 3, entry 3 is level 4.
    const auto& next = CheckedCast<const TrainLevelConfig>(*At(config.Balance->Levels(), config.Level));
    const BuildingProcessConfig& process = Required(next.WarmProcess());
    return {&process.RequiredResources(), process.Duration().GetStartValue().ToDouble()};
}

// A furnace that has gone out still glows, as one that burns low.
TrainViewModel::VisualStates TrainViewModel::GetTrainVisualState() const {
    if (!_train.Active())
        return VisualStates::Low;
    return _train.Turbo() ? VisualStates::Overheat : VisualStates::Normal;
}

// Until the player has been shown the train, its fire burns low, whatever the train does.
TrainViewModel::VisualStates TrainViewModel::GetTutorialCityVisualState() const {
    return IsTrainTutorialComplete() ? GetTrainVisualState() : VisualStates::Low;
}

void TrainViewModel::SwitchTurbo() {
    if (_train.Active())
        _train.SetTurboAndSave(!_train.Turbo());
}

void TrainViewModel::OnBeforeSimulationTick() {
    BuildingViewModel::OnBeforeSimulationTick();
    _outOfFuelRemainingTime.SetValue(ComputeRemainingTime());
}

// The fuel that runs out first decides.
BigDouble TrainViewModel::ComputeRemainingTime() const {
    const BigDouble cycle = ProductionInfo().Duration().Value().Value;
    BigDouble soonest = BigDouble::PositiveInfinity;
    for (const auto& entry : ProductionInfo().RequiredResources()) {
        const CityResource& fuel = entry.Value;
        // One negative requirement makes the whole answer infinite, whatever the other fuels say.
        if (fuel.Count.Sign() < 0)
            return BigDouble::PositiveInfinity;
        // Either none of this fuel is burnt or there is no cycle to divide by. If every fuel is
        // skipped, the result stays infinite.
        if (fuel.Count.Sign() == 0 || cycle.Sign() <= 0)
            continue;
        // With 5 units burnt in a 10-second cycle the rate is 0.5 a second, so a stock of 200
        // lasts 400 seconds.
        const BigDouble time = GetCity().GetResourceCount(fuel.Config) / (fuel.Count / cycle);
        if (soonest.IsPositiveInfinity() || time < soonest)
            soonest = time;
    }
    return soonest;
}

// Never low without a configured warning or with an infinite time. The limit is exclusive: with a
// warning at 60, 59 is low and 60 is not.
bool TrainViewModel::IsLowOnFuel() const {
    const auto* warning = GameSession::GetConfigs().GetCityNotificationsConfig().GetConfig<LowFuelNotificationConfig>();
    const BigDouble& remaining = _outOfFuelRemainingTime.Value();
    return warning && !remaining.IsPositiveInfinity() && remaining < BigDouble(warning->Duration());
}

} // namespace ember::city
