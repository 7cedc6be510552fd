/*
 * Presents one simulated building to the interface and carries out the player's commands on it.
 * Getters registered in the constructor read the model and its runtime configuration, and the
 * properties they feed hold what the last sampling saw. Commands go the other way: they act on the
 * model directly, so a sampled value can lag behind it for a while. The level-up boost needs both
 * sides, taking its price from the sampled timer and asking the model's own timer whether there is
 * still something to finish. Child view models are created once, during construction.
 */
#include "city/viewmodels/BuildingViewModel.h"

#include "adventure/SearchResourceEvent.h"
#include "city/config/CityRuntimeConfig.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/simulation/City.h"
#include "city/view/BuildingView.h"
#include "city/view/CityViewController.h"
#include "city/viewmodels/BuildingHeroBonusesViewModel.h"
#include "city/viewmodels/BuildingUpgradeViewModel.h"
#include "city/viewmodels/CityNews.h"
#include "city/viewmodels/CityViewModel.h"
#include "city/viewmodels/ObjectViewModels.h"
#include "engine/render/Sprite.h"
#include "foundation/EnumUtils.h"
#include "foundation/GlobalEventManager.h"
#include "session/GameSession.h"
#include "session/commands/CoreCommands.h"
#include "session/requirements/RequirementCheckerManager.h"
#include "shop/BankEvents.h"

namespace ember::city {
namespace {

// Looked up at each call, so nothing here holds on to the manager between calls.
const session::RequirementCheckerManager& Checker() {
    return session::GameSession::GetManager<session::RequirementCheckerManager>();
}

// A price of 5 becomes a change of -5. Building the command spends nothing: callers use `Check` to
// ask whether the player can afford it and `TryExecute` to pay.
session::ApplyItemsDeltaCommand GemPayment(int gems) {
    return {session::ItemId::Gem, -gems, session::ItemChangeReason::City};
}

// Posts on the change to ready, not on the ready state itself. `CanLevelUp` is 2 + 4 + 32 = 38, so
// going from 35 (the price still missing) to 39 posts once, and a later change that keeps all
// three flags posts nothing.
void ReportReadiness(BuildingState state, BuildingState oldState) {
    const auto isReady = [](BuildingState flags) { return FlagsUtils::IsFlagSet(flags, BuildingState::CanLevelUp); };
    if (isReady(state) && !isReady(oldState))
        PostNews(CityNews::Construction);
}

} // namespace

// Fields are initialised in the order the class declares them. The place lists must stay declared
// ahead of the occupant lists, which are registered from them; otherwise `RegisterOccupants` would
// read a vector that is not constructed yet.
BuildingViewModel::BuildingViewModel(CityViewModel& city, std::shared_ptr<Building> building)
    : BaseViewModel(std::move(building)),
      _city(&city),
      _workPlaces(FindPlaces(InteractableObjectType::WorkPlace)),
      _dwellerPlaces(Type() == BuildingType::Dwelling ? FindPlaces(InteractableObjectType::Bed) : Places()),
      _assignedWorkers(RegisterOccupants(_workPlaces)),
      _activeWorkersCount(RegisterProperty([this] { return CountActiveWorkers(); })),
      _assignedDwellers(RegisterOccupants(_dwellerPlaces)),
      _icon(RegisterStaticSpriteProperty(Structure().Icon())),
      _state(RegisterProperty([this] { return GetBuildingState(); })),
      _level(RegisterProperty([this] { return Model().Config().Level; })),
      _levelUpTimer(RegisterInterpolatedProperty(
          [this] { return ViewModelsHelper::GetProcess(Model().LevelUpTimer(), /*paused=*/false); },
          Bind<&ViewModelsHelper::InterpolateProcess>())),
      _levelUpDuration(
          RegisterProperty([this] { return CityTime::TicksToRealSeconds(Model().Config().GetLevelUpDuration()); })),
      _levelUpPrice(RegisterListProperty<CityResource>(Model().Config().LevelUpPrice)),
      _progressToNextLevelUp(RegisterProperty([this] { return Model().Config().GetProgressToNextLevelUp(); })),
      _overtime(RegisterProperty([this] { return Model().Overtime(); })),
      _moveSpeedMultiplier(
          RegisterProperty([this] { return static_cast<float>(Model().Config().MoveSpeedMultiplier); })) {
    // Called from the body, when every field is initialised, because objects and upgrades are
    // handed this view model while it is still being constructed.
    CreateChildren();

    _state.Subscribe(Bind<&ReportReadiness>());
    // Compared with `None`, so a building that is ready from the start is reported too, without
    // waiting for a change.
    ReportReadiness(_state.Value(), BuildingState::None);
    _assignedWorkers.SubscribeToChangeAndInvoke(Bind<&BuildingViewModel::ReportFreeWorkplace>(this));
}

void BuildingViewModel::CreateChildren() {
    BuildingRuntimeConfig& config = Model().Config();
    _productionInfo = std::make_shared<BuildingProductionInfoViewModel>(Share(config));
    // These are shared with the city, not made here. The city's table must already hold each
    // process of this building, since `at` has no fallback for an unknown guid.
    for (const CityProcessRuntimeConfig* process : config.Processes)
        _processes.push_back(_city->AllProcessParams().at(process->Balance->Guid()));
    for (const auto& object : Model().Objects())
        _objects.push_back(_city->CreateObject(this, *object));
    for (BuildingUpgradeRuntimeConfig& upgrade : config.Upgrades)
        _upgrades.push_back(std::make_shared<BuildingUpgradeViewModel>(*this, Share(upgrade)));
    for (const PropsObjectRuntimeConfig& props : config.Props)
        _props.push_back(std::make_shared<PropsObjectViewModel>(Share(props)));
    _heroBonuses = std::make_shared<BuildingHeroBonusesViewModel>(*_city, Share(config.HeroBonuses));

    RegisterChild(_productionInfo);
    RegisterChildren(_processes);
    RegisterChildren(_objects);
    RegisterChildren(_upgrades);
    RegisterChildren(_props);
    RegisterChild(_heroBonuses);
}

CityViewModel& BuildingViewModel::GetCity() const {
    return *_city;
}

const std::string& BuildingViewModel::CityId() const {
    return _city->Id();
}

const std::string& BuildingViewModel::Id() const {
    return Model().Id();
}

const std::string& BuildingViewModel::Name() const {
    return Model().Config().Balance->Name();
}

BuildingType BuildingViewModel::Type() const {
    return Model().Type();
}

const BuildingStructureBase& BuildingViewModel::Structure() const {
    return *Model().Config().Structure;
}

// Null also when the trade has an empty glyph reference. The reference is tested first, so `Load`
// is called only where there is something to load.
const Sprite* BuildingViewModel::Glyph() const {
    const SpecializationConfig* trade = Structure().Specialization();
    return trade && trade->Glyph() ? &trade->Glyph().Load() : nullptr;
}

int BuildingViewModel::LevelsCount() const {
    return static_cast<int>(Model().Config().Balance->Levels().size());
}

// The id is part of the name, so a building `b1` gives `focus_b1` and stays distinct from other
// buildings with the same structure.
sound::SoundSettingsRuntime BuildingViewModel::SoundOnFocus() const {
    return Structure().SoundOnFocus().ToSoundSettings("focus_" + Id());
}

sound::SoundSettingsRuntime BuildingViewModel::SoundOnConstructionCompleted() const {
    return Structure().SoundOnConstructionCompleted().ToSoundSettings("construction_completed_" + Id());
}

// Like the next two, this checks the requirements at the moment of the call. No property announces
// a change, so a screen has to ask again.
bool BuildingViewModel::CanShowLevelAtNow() const {
    return Checker().Check(Model().Config().Balance->UiShowLevelRequirements());
}

bool BuildingViewModel::CanShowUpgradesAtNow() const {
    return Checker().Check(Model().Config().Balance->UiShowUpgradesRequirements());
}

bool BuildingViewModel::CanShowOvertimeAtNow() const {
    return Checker().Check(Model().Config().Balance->UiShowOvertimeRequirements());
}

// Right after a command this still answers from the earlier sample.
bool BuildingViewModel::Has(BuildingState flags) const {
    return FlagsUtils::IsFlagSet(_state.Value(), flags);
}

// The last level, a running level-up and the three conditions exclude one another. A built
// building gives 1 + 16 = 17 at its last level, 1 + 8 = 9 while levelling up, and 1 + 2 + 4 + 32 =
// 39 when ready. One that is not built yet but has its timer set gives 8.
BuildingState BuildingViewModel::GetBuildingState() const {
    using enum BuildingState;
    const BuildingRuntimeConfig& config = Model().Config();
    BuildingState state = Model().IsBuilt() ? Built : None;
    if (config.MaxLevel()) {
        FlagsUtils::Set(state, MaxLevelReached);
    } else if (Model().LevelUpTimer().IsSet()) {
        FlagsUtils::Set(state, LevelUpInProgress);
    } else {
        // Each condition has its own flag, so an observer can tell which one is missing.
        if (config.IsLevelUpRequirementsOfUpgradesSatisfied())
            FlagsUtils::Set(state, LevelUpRequirementsOfUpgradesSatisfied);
        if (config.IsLevelUpGlobalRequirementsSatisfied())
            FlagsUtils::Set(state, LevelUpGlobalRequirementsSatisfied);
        if (Model().IsLevelUpPriceSatisfied())
            FlagsUtils::Set(state, LevelUpPriceSatisfied);
    }
    return state;
}

// The level-up starts only if the removal succeeds, so a failed payment leaves the building as it
// was. The configured list is copied because the city is given a vector.
void BuildingViewModel::LevelUp() {
    const CityList<CityResource>& price = Model().Config().LevelUpPrice;
    if (Model().IsLevelUpPriceSatisfied() && _city->RemoveResources(std::vector(price.begin(), price.end())))
        Model().LevelUp();
}

// The square root of the seconds left, rounded up: 100 seconds cost 10 gems, 101 cost 11, 3600
// cost 60. One second or less costs 1, which also keeps a negative estimate away from the root.
// The city's maximum caps the result, so with a cap of 50 the 3600 seconds cost 50.
int BuildingViewModel::GetLevelUpBoostPrice(float timerEstimation) const {
    const int price = timerEstimation <= 1 ? 1 : SaturatingCast(std::ceil(std::sqrt(timerEstimation)));
    return std::min(price, _city->MaxLevelUpBoostPrice());
}

void BuildingViewModel::BoostLevelUp() {
    if (!IsLevelUpRunning() || TryPayForBoost())
        return;

    // Both callbacks run later, when the level-up may have ended or this view model may be
    // disposed, so each asks `IsLevelUpRunning` again. The first answers true once there is
    // nothing left to buy: the gems suffice or the level-up is over. The price is recomputed too:
    // 10 gems at 100 seconds left have become 9 at 81.
    GlobalEventManager::Publish(shop::OpenBankEvent{
        .CheckAutoCompleteBank = {this,
                                  [this] { return !IsLevelUpRunning() || GemPayment(CurrentBoostPrice()).Check(); }},
        .OnBankClose = {this,
                        [this] {
                            if (IsLevelUpRunning())
                                TryPayForBoost();
                        }},
        .GroupId = shop::BankGroupId::Inapp,
        .Source = shop::BankSourceType::CityBuildingBoost,
    });
}

// The shown timer gives the price, but it lags: alone, it would have the player pay for a level-up that is over.
bool BuildingViewModel::IsLevelUpRunning() const {
    // Disposal is tested first, so a late callback from the shop touches neither the property nor
    // the model. The sampled timer must run as well: just after `LevelUp` its remaining time does
    // not yet belong to the new level-up and would give a wrong price.
    return !IsDisposed() && _levelUpTimer.Value().Running && Model().LevelUpTimer().IsSet();
}

int BuildingViewModel::CurrentBoostPrice() const {
    return GetLevelUpBoostPrice(_levelUpTimer.Value().Remaining);
}

// Does not test whether a level-up runs; callers must do that first.
bool BuildingViewModel::TryPayForBoost() {
    if (!GemPayment(CurrentBoostPrice()).TryExecute())
        return false;
    // Comes after the payment, so a refused payment leaves the level-up running.
    Model().ForceCompleteLevelUp();
    // The gems are saved with this frame, so the level that they bought must be too.
    _city->Save();
    return true;
}

// No value means that there is no set of requirements, while an empty vector means that all of
// them are met. The pointers are borrowed: the requirement set keeps ownership.
std::optional<std::vector<const session::IRequirement*>> BuildingViewModel::GetNotCompletedRequirements() const {
    const session::Requirements* requirements = Model().Config().GetGlobalRequirements();
    if (!requirements)
        return std::nullopt;

    std::vector<const session::IRequirement*> unmet;
    for (const auto& requirement : *requirements) {
        if (!Checker().Check(requirement.get()))
            unmet.push_back(requirement.get());
    }
    return unmet;
}

// Saves even when the value is the one already set.
void BuildingViewModel::SetOvertime(bool value) {
    Model().SetOvertime(value);
    _city->Save();
}

// From where the building stands on screen: nothing while its city or its view is not on show.
void BuildingViewModel::SearchResource(const CityResourceConfig* resource) const {
    // Tested before `GetManager`, which is then asked only for a manager that exists.
    if (!session::GameSession::HasManager<CityCoresManager>())
        return;
    const Handle<CityCore> core = session::GameSession::GetManager<CityCoresManager>().TryGet(CityId());
    if (!core || !core->CityView())
        return;
    if (const Handle<BuildingView> view = core->CityView()->GetBuilding(this)) {
        GlobalEventManager::Publish(adventure::SearchResourceEvent::For(Required(resource), view->WorldPosition(),
                                                                        adventure::SearchReason::Building));
    }
}

} // namespace ember::city
