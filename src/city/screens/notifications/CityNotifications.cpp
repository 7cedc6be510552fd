#include "city/screens/notifications/CityNotifications.h"

#include "adventure/AdventureContext.h"
#include "adventure/AdventureManager.h"
#include "advisor/AdvisorActions.h"
#include "advisor/AdvisorHighlights.h"
#include "advisor/AdvisorManager.h"
#include "city/config/BuildingConfig.h"
#include "city/config/BuildingProcessConfig.h"
#include "city/config/BuildingRuntimeConfig.h"
#include "city/config/BuildingStructure.h"
#include "city/config/BuildingUpgradeConfig.h"
#include "city/config/BuildingUpgradeRuntimeConfig.h"
#include "city/root/CityCore.h"
#include "city/root/CityUtils.h"
#include "city/simulation/Building.h"
#include "city/simulation/WeatherDisasters.h"
#include "city/view/CameraController.h"
#include "city/viewmodels/BuildingProductionInfoViewModel.h"
#include "city/viewmodels/BuildingUpgradeViewModel.h"
#include "city/viewmodels/CitizenViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "city/viewmodels/TrainViewModel.h"
#include "city/viewmodels/WeatherDisasterViewModel.h"
#include "foundation/AsyncTaskExtensions.h"
#include "foundation/EnumFlags.h"
#include "foundation/TimeHelper.h"
#include "quests/QuestsState.h"
#include "quests/screens/QuestBookUI.h"
#include "session/GameSession.h"
#include "ui/UiManager.h"

#include <algorithm>

namespace ember::city {
namespace {

using CitizenPtr = std::shared_ptr<CitizenViewModel>;
using BuildingPtr = std::shared_ptr<BuildingViewModel>;

constexpr float FocusSeconds = 0.5f;

bool IsIll(const CitizenPtr& citizen) {
    return citizen->Has(CitizenStatus::Alive) && citizen->Has(CitizenStatus::Disease);
}

bool IsHealthy(const CitizenPtr& citizen) {
    return citizen->Has(CitizenStatus::Alive) && !citizen->Has(CitizenStatus::Disease);
}

bool IsHungry(const CitizenPtr& citizen) {
    return citizen->Has(CitizenStatus::Alive) && citizen->Has(CitizenStatus::Hunger);
}

template <class T>
std::shared_ptr<T> FirstOf(const std::vector<std::shared_ptr<T>>& list, auto matches) {
    const auto found = std::ranges::find_if(list, matches);
    return found == list.end() ? nullptr : *found;
}

std::string CountCitizens(const CityViewModel& city, auto matches) {
    return std::to_string(std::ranges::count_if(city.Citizens(), matches));
}

template <class Disaster>
bool IsRaging(const CityViewModel& city) {
    return std::ranges::any_of(city.Disasters(), [](const auto& disaster) {
        return disaster->Type() == typeid(Disaster) && disaster->Active().Value();
    });
}

bool LacksFuel(const CityViewModel& city, BigDouble cycles) {
    return std::ranges::any_of(city.GetTrain()->ProductionInfo().RequiredResources(), [&](const auto& fuel) {
        return city.GetResourceCount(fuel.Value.Config) < fuel.Value.Count * cycles;
    });
}

// These three tell whether there was something to look at. A building is pointed at by an arrow, which a tap on it
// follows to its window. A site that can be built is opened at once as well, with its Build framed, or the part of
// its price that is short.
bool FocusBuilding(CityCore& core, const BuildingPtr& building) {
    if (!building)
        return false;
    advisor::AdvisorManager& advisor = session::GameSession::GetManager<advisor::AdvisorManager>();
    if (!building->Has(BuildingState::Built) && building->Has(BuildingState::LevelUpGlobalRequirementsSatisfied)) {
        SafeForget(advisor.Execute(
            advisor::AdvisorSequence{[cityId = core.CityId(), id = building->Id()] {
                                         return std::make_shared<advisor::AdvisorFocusBuilding>(
                                             cityId, id, true, 0, FocusSeconds, Ease::Unset, true);
                                     },
                                     [] { return std::make_shared<advisor::AdvisorHighlightBuildingBuild>(0.f); }}));
        return true;
    }
    SafeForget(advisor.Execute(std::make_shared<advisor::AdvisorFocusBuilding>(core.CityId(), building->Id(), false, 0,
                                                                               FocusSeconds, Ease::Unset, true)));
    return true;
}

// Whether the building's work makes the resource.
bool Makes(const BuildingViewModel& building, const CityResourceConfig* resource) {
    return std::ranges::any_of(building.Model().Config().Balance->Processes(), [&](const auto* process) {
        return std::ranges::any_of(process->ResultResources(),
                                   [&](const auto& result) { return result.Resource() == resource; });
    });
}

// Where the train's missing fuel comes from: the first building that makes it and has a place for a worker still
// empty, else the first such building still to be built that can be; else the train itself.
BuildingPtr FuelWay(const CityViewModel& city) {
    const BuildingPtr& train = city.GetTrain();
    if (!train)
        return nullptr;
    BuildingPtr site;
    for (const auto& fuel : train->ProductionInfo().RequiredResources()) {
        if (city.GetResourceCount(fuel.Value.Config) >= fuel.Value.Count)
            continue;
        for (const BuildingPtr& building : city.Buildings()) {
            if (!Makes(*building, fuel.Value.Config))
                continue;
            if (building->Has(BuildingState::Built) && building->HasVacantWorkplace())
                return building;
            if (!site && !building->Has(BuildingState::Built) &&
                building->Has(BuildingState::LevelUpGlobalRequirementsSatisfied))
                site = building;
        }
    }
    return site ? site : train;
}

// A building of the type that has a place for a worker still empty, or that is still to be built.
BuildingPtr Wanting(const CityViewModel& city, BuildingType type) {
    const BuildingPtr building = city.GetBuilding(type);
    return building && (!building->Has(BuildingState::Built) || building->HasVacantWorkplace()) ? building : nullptr;
}

// Whether the upgrade's stage under way, once complete, switches on a place to work.
bool AddsAWorkplace(const BuildingUpgradeViewModel& upgrade) {
    const BuildingUpgradeRuntimeConfig& config = upgrade.Model();
    const std::vector<BuildingUpgradeStage>& stages = config.Balance->Stages();
    if (config.StageIndex >= std::ssize(stages) ||
        !FlagsUtils::IsFlagSet(upgrade.State().Value(), BuildingUpgradeState::LevelUpRequirementsSatisfied))
        return false;
    return std::ranges::any_of(stages[config.StageIndex].CompleteRewards(), [](const auto& reward) {
        const auto* added = dynamic_cast<const AddInteractableObjectUpgradeReward*>(reward.get());
        return added && added->Object() && added->Object()->Type() == InteractableObjectType::WorkPlace;
    });
}

// A standing building with an upgrade that makes room for one more at work, and that upgrade.
std::pair<BuildingPtr, std::shared_ptr<BuildingUpgradeViewModel>> RoomForWork(const CityViewModel& city) {
    for (const BuildingPtr& building : city.Buildings())
        if (building->Has(BuildingState::Built))
            for (const auto& upgrade : building->Upgrades())
                if (AddsAWorkplace(*upgrade))
                    return {building, upgrade};
    return {};
}

bool IsIdle(const CitizenPtr& citizen) {
    return IsHealthy(citizen) && !citizen->Work().Value();
}

bool FocusCitizen(CityCore& core, const CitizenPtr& citizen) {
    if (citizen)
        core.OnCitizenFocus(citizen->Id(), 0, FocusSeconds);
    return citizen != nullptr;
}

bool FocusCity(const CityCore& core) {
    CameraController& camera = *core.GetCamera();
    camera.Focus(core.Center(), camera.AvgZoom(), FocusSeconds);
    return true;
}

} // namespace

bool BaseCitizenNotification::PrepareToShow() {
    return Citizen && Citizen->Has(CitizenStatus::Alive);
}

std::string BaseCitizenNotification::GetValue() const {
    return Citizen ? Citizen->Name() : std::string();
}

bool BaseCitizenNotification::Click() {
    return FocusCitizen(Core(), Citizen);
}

bool CitizenDiseaseNotification::PrepareToShow() {
    return std::ranges::any_of(GetCity().Citizens(), IsIll);
}

std::string CitizenDiseaseNotification::GetValue() const {
    return CountCitizens(GetCity(), IsIll);
}

// The ill are cared for in the infirmary, once there is one to be built.
bool CitizenDiseaseNotification::Click() {
    const CitizenPtr ill = FirstOf(GetCity().Citizens(), IsIll);
    if (const BuildingPtr infirmary = ill ? GetCity().GetBuilding(BuildingType::Hospital) : nullptr)
        return FocusBuilding(Core(), infirmary);
    return FocusCitizen(Core(), ill);
}

// The ill have news of their own, though they are counted.
bool HungerNotification::PrepareToShow() {
    return std::ranges::any_of(GetCity().Citizens(),
                               [](const CitizenPtr& citizen) { return IsHungry(citizen) && IsHealthy(citizen); });
}

std::string HungerNotification::GetValue() const {
    return CountCitizens(GetCity(), IsHungry);
}

// Meals want a cook, and a cook wants the hunters' catch.
bool HungerNotification::Click() {
    const CityViewModel& city = GetCity();
    const BuildingPtr kitchen = city.GetBuilding(BuildingType::Kitchen);
    const bool cooks =
        kitchen && kitchen->Has(BuildingState::Built) &&
        std::ranges::any_of(kitchen->AssignedWorkers(), [](const auto& cook) { return cook != nullptr; });
    const BuildingPtr hunters = cooks ? Wanting(city, BuildingType::HuntingLodge) : nullptr;
    return FocusBuilding(Core(), hunters ? hunters : kitchen);
}

// A free place while someone could take it, or people without work and an upgrade that would make room for them.
bool FreeWorkplaceNotification::PrepareToShow() {
    const CityViewModel& city = GetCity();
    if (std::ranges::any_of(city.Buildings(), &BuildingViewModel::HasVacantWorkplace))
        return std::ranges::any_of(city.Citizens(), IsHealthy);
    return std::ranges::any_of(city.Citizens(), IsIdle) && RoomForWork(city).first;
}

std::string FreeWorkplaceNotification::GetValue() const {
    return CountCitizens(GetCity(), IsIdle);
}

// To the free place; with none, into the building whose upgrade makes room, with that upgrade framed.
bool FreeWorkplaceNotification::Click() {
    if (const BuildingPtr free = FirstOf(GetCity().Buildings(), &BuildingViewModel::HasVacantWorkplace))
        return FocusBuilding(Core(), free);
    const auto [building, upgrade] = RoomForWork(GetCity());
    if (!building)
        return false;
    SafeForget(session::GameSession::GetManager<advisor::AdvisorManager>().Execute(advisor::AdvisorSequence{
        [cityId = Core().CityId(), id = building->Id()] {
            return std::make_shared<advisor::AdvisorFocusBuilding>(cityId, id, true, 0, FocusSeconds);
        },
        [id = upgrade->Id()] { return std::make_shared<advisor::AdvisorHighlightBuildingUpgrade>(id, true); }}));
    return true;
}

// An obstacle on the land that heroes can clear now counts as much as a building.
bool ConstructionNotification::PrepareToShow() {
    const adventure::AdventureManager* adventure = adventure::AdventureManager::Instance();
    return (adventure && adventure->Context().ReadyBlockers().Count() > 0) ||
           CityUtils::GetReadyBuildingsCount(Core()) > 0;
}

// What is nearer the camera first: the building while the city is in view, else the obstacle. Either is pointed at by
// an arrow.
bool ConstructionNotification::Click() {
    adventure::AdventureManager* adventure = adventure::AdventureManager::Instance();
    if (adventure && !adventure->Context().CityVisibility().Value() && adventure->FocusOnAdventureReadyBlocker())
        return true;
    std::vector<BuildingPtr> ready;
    if (CityUtils::TryGetReadyBuildings(Core(), ready)) {
        const BuildingPtr site =
            FirstOf(ready, [](const BuildingPtr& building) { return !building->Has(BuildingState::Built); });
        return FocusBuilding(Core(), site ? site : ready.front());
    }
    return adventure && adventure->FocusOnAdventureReadyBlocker();
}

bool BlizzardNotification::PrepareToShow() {
    return IsRaging<WeatherStorm>(GetCity());
}

// The colder it is, the sooner people go hungry: the kitchen keeps them fed through it.
bool BlizzardNotification::Click() {
    return FocusBuilding(Core(), GetCity().GetBuilding(BuildingType::Kitchen));
}

bool IceStormNotification::PrepareToShow() {
    return IsRaging<WeatherIceStorm>(GetCity()) || IsRaging<WeatherTriggerIceStorm>(GetCity());
}

// The furnace is stoked to keep the city warm.
bool IceStormNotification::Click() {
    return FocusBuilding(Core(), GetCity().GetTrain());
}

bool DawnNotification::PrepareToShow() {
    return GetCity().PreviousRoutine().Value() == CitizenRoutine::Sleep;
}

bool DawnNotification::Click() {
    return FocusCity(Core());
}

bool LunchTimeNotification::PrepareToShow() {
    return GetCity().Routine().Value() == CitizenRoutine::Meal;
}

bool LunchTimeNotification::Click() {
    return FocusBuilding(Core(), GetCity().GetBuilding(BuildingType::Kitchen));
}

bool NightNotification::PrepareToShow() {
    return GetCity().Routine().Value() == CitizenRoutine::Sleep;
}

bool NightNotification::Click() {
    return FocusCity(Core());
}

bool LowFuelNotification::PrepareToShow() {
    const auto& train = GetCity().GetTrain();
    if (!train)
        return false;
    const BigDouble cycleSeconds = train->ProductionInfo().Duration().Value().Value;
    const BigDouble lowSeconds(CheckedCast<const ConfigType>(Config()).Duration());
    return cycleSeconds.Sign() > 0 && LacksFuel(GetCity(), lowSeconds / cycleSeconds);
}

std::string LowFuelNotification::GetValue() const {
    const double seconds = Required(GetCity().GetTrain()).OutOfFuelRemainingTime().Value().ToDouble();
    if (!(seconds >= 0 && seconds < std::numeric_limits<int>::max()))
        return {};
    return std::to_string((static_cast<int64_t>(seconds) + TimeHelper::MINUTE_IN_S - 1) / TimeHelper::MINUTE_IN_S);
}

bool LowFuelNotification::Click() {
    return FocusBuilding(Core(), FuelWay(GetCity()));
}

bool OutOfFuelNotification::PrepareToShow() {
    return GetCity().GetTrain() && LacksFuel(GetCity(), 1);
}

bool OutOfFuelNotification::Click() {
    return FocusBuilding(Core(), FuelWay(GetCity()));
}

bool QuestCompletedNotification::PrepareToShow() {
    return CityUtils::CountQuestsInSlots(Core(), quests::QuestStage::Completed) > 0;
}

bool QuestSpawnedNotification::PrepareToShow() {
    return CityUtils::CountQuestsInSlots(Core(), quests::QuestStage::Activated) > 0;
}

namespace {

bool OpenQuestBook(CityCore& core) {
    if (!core.QuestsModel())
        return false;
    SafeForget(session::GameSession::GetUiManager().GetOrCreateUiAsync<quests::QuestBookUI>(
        std::make_shared<quests::QuestBookUIModel>(core)));
    return false;
}

} // namespace

bool QuestCompletedNotification::Click() {
    return OpenQuestBook(Core());
}

bool QuestSpawnedNotification::Click() {
    return OpenQuestBook(Core());
}

} // namespace ember::city
