/*
 * Decides for the kinds of news whether they still hold, what stands in their texts and where a
 * tap leads. The answers are read from the city's view models at the moment of asking, so they may
 * differ from what was true when the news was sent. Small tests on citizens are shared by
 * PrepareToShow, GetValue and Click. The focus helpers start a camera move and return whether
 * there was a target, and Click passes that on to the feed. Core and GetCity need a city that is
 * loaded.
 */
#include "city/screens/notifications/CityNotifications.h"

#include "adventure/AdventureManager.h"
#include "advisor/AdvisorActions.h"
#include "advisor/AdvisorManager.h"
#include "city/root/CityCore.h"
#include "city/root/CityUtils.h"
#include "city/simulation/WeatherDisasters.h"
#include "city/viewmodels/BuildingProductionInfoViewModel.h"
#include "city/viewmodels/CitizenViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "city/viewmodels/TrainViewModel.h"
#include "city/viewmodels/WeatherDisasterViewModel.h"
#include "foundation/AsyncTaskExtensions.h"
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

// A dead citizen who still has the Disease status doesn't count.
bool IsIll(const CitizenPtr& citizen) {
    return citizen->Has(CitizenStatus::Alive) && citizen->Has(CitizenStatus::Disease);
}

bool IsHealthy(const CitizenPtr& citizen) {
    return citizen->Has(CitizenStatus::Alive) && !citizen->Has(CitizenStatus::Disease);
}

// Illness isn't looked at, so one citizen can be both ill and hungry. A caller who wants only the
// well adds IsHealthy.
bool IsHungry(const CitizenPtr& citizen) {
    return citizen->Has(CitizenStatus::Alive) && citizen->Has(CitizenStatus::Hunger);
}

// Null when nothing matches, which the focus helpers take as nothing to look at. The test may also
// be a pointer to a member function, since the ranges algorithms call it through std::invoke.
template <class T>
std::shared_ptr<T> FirstOf(const std::vector<std::shared_ptr<T>>& list, auto matches) {
    const auto found = std::ranges::find_if(list, matches);
    return found == list.end() ? nullptr : *found;
}

std::string CountCitizens(const CityViewModel& city, auto matches) {
    return std::to_string(std::ranges::count_if(city.Citizens(), matches));
}

// The exact type is compared, so a related class of disaster has to be asked for separately, as
// the ice storm does with its two.
template <class Disaster>
bool IsRaging(const CityViewModel& city) {
    return std::ranges::any_of(city.Disasters(), [](const auto& disaster) {
        return disaster->Type() == typeid(Disaster) && disaster->Active().Value();
    });
}

// One short resource is enough. If a cycle takes 3 of something, 10 cycles need 30: a stock of 29
// lacks fuel, one of 30 doesn't. The train must exist.
bool LacksFuel(const CityViewModel& city, BigDouble cycles) {
    return std::ranges::any_of(city.GetTrain()->ProductionInfo().RequiredResources(), [&](const auto& fuel) {
        return city.GetResourceCount(fuel.Value.Config) < fuel.Value.Count * cycles;
    });
}

// These tell whether there was something to look at. The camera only moves: no window opens and no arrow shows.
bool FocusBuilding(CityCore& core, const BuildingPtr& building) {
    if (!building)
        return false;
    // The move runs on unawaited, so true means that it was requested, not that the camera has
    // arrived.
    SafeForget(session::GameSession::GetManager<advisor::AdvisorManager>().Execute(
        std::make_shared<advisor::AdvisorFocusBuilding>(core.CityId(), building->Id(), false, 0, FocusSeconds)));
    return true;
}

bool FocusCitizen(CityCore& core, const CitizenPtr& citizen) {
    if (!citizen)
        return false;
    SafeForget(session::GameSession::GetManager<advisor::AdvisorManager>().Execute(
        std::make_shared<advisor::AdvisorFocusCitizen>(core.CityId(), citizen->Id(), 0, FocusSeconds)));
    return true;
}

// The ill aren't idle even without work, so the free workplace news leaves them out of its count.
bool IsIdle(const CitizenPtr& citizen) {
    return IsHealthy(citizen) && !citizen->Work().Value();
}

// Where the land's grid holds the city.
bool FocusCity() {
    if (adventure::AdventureManager* adventure = adventure::AdventureManager::Instance())
        adventure->FocusOnCityPosition();
    // True even when there is no land to focus on, so the popups close in either case.
    return true;
}

} // namespace

bool BaseCitizenNotification::PrepareToShow() {
    // The citizen may have died between the sending of the news and its turn.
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

bool CitizenDiseaseNotification::Click() {
    // Everyone may have recovered while the card was on screen. Then there is no target and the
    // tap returns false.
    return FocusCitizen(Core(), FirstOf(GetCity().Citizens(), IsIll));
}

// The ill have news of their own, though they are counted.
bool HungerNotification::PrepareToShow() {
    return std::ranges::any_of(GetCity().Citizens(),
                               [](const CitizenPtr& citizen) { return IsHungry(citizen) && IsHealthy(citizen); });
}

std::string HungerNotification::GetValue() const {
    // With five hungry citizens, two of them ill, the text says 5. If only those two were hungry,
    // there would be no news at all.
    return CountCitizens(GetCity(), IsHungry);
}

bool HungerNotification::Click() {
    return FocusBuilding(Core(), GetCity().GetBuilding(BuildingType::Kitchen));
}

// A free place while someone is well enough to take it, whether or not they already work elsewhere.
bool FreeWorkplaceNotification::PrepareToShow() {
    const CityViewModel& city = GetCity();
    return std::ranges::any_of(city.Buildings(), &BuildingViewModel::HasVacantWorkplace) &&
           std::ranges::any_of(city.Citizens(), IsHealthy);
}

std::string FreeWorkplaceNotification::GetValue() const {
    // This is narrower than the test in PrepareToShow, which accepts any healthy citizen. When all
    // the healthy have work, the value is "0".
    return CountCitizens(GetCity(), IsIdle);
}

bool FreeWorkplaceNotification::Click() {
    return FocusBuilding(Core(), FirstOf(GetCity().Buildings(), &BuildingViewModel::HasVacantWorkplace));
}

// An obstacle on the land that heroes can clear now counts as much as a building.
bool ConstructionNotification::PrepareToShow() {
    const adventure::AdventureManager* adventure = adventure::AdventureManager::Instance();
    // Without a land only the city's buildings are counted.
    return (adventure && adventure->Context().ReadyBlockers().Count() > 0) ||
           CityUtils::GetReadyBuildingsCount(Core()) > 0;
}

// The land decides which is nearer: the building while the city is in view, else the obstacle.
bool ConstructionNotification::Click() {
    adventure::AdventureManager* adventure = adventure::AdventureManager::Instance();
    return adventure && adventure->FocusOnNearestReadyObject();
}

bool BlizzardNotification::PrepareToShow() {
    return IsRaging<WeatherStorm>(GetCity());
}

bool BlizzardNotification::Click() {
    return false;
}

bool IceStormNotification::PrepareToShow() {
    return IsRaging<WeatherIceStorm>(GetCity()) || IsRaging<WeatherTriggerIceStorm>(GetCity());
}

bool IceStormNotification::Click() {
    return false;
}

bool DawnNotification::PrepareToShow() {
    // Dawn is whatever routine follows sleep, so the previous one is asked. Lunch and night look
    // at the present routine instead.
    return GetCity().PreviousRoutine().Value() == CitizenRoutine::Sleep;
}

bool DawnNotification::Click() {
    return FocusCity();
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
    return FocusCity();
}

bool LowFuelNotification::PrepareToShow() {
    const auto& train = GetCity().GetTrain();
    if (!train)
        return false;
    const BigDouble cycleSeconds = train->ProductionInfo().Duration().Value().Value;
    const BigDouble lowSeconds(CheckedCast<const ConfigType>(Config()).Duration());
    // Turns the configured warning time into production cycles: 600 seconds at 40 seconds a cycle
    // make 15, so a resource used 2 at a time is low below 30. The sign is tested first, which
    // keeps a zero duration out of the division.
    return cycleSeconds.Sign() > 0 && LacksFuel(GetCity(), lowSeconds / cycleSeconds);
}

std::string LowFuelNotification::GetValue() const {
    const double seconds = Required(GetCity().GetTrain()).OutOfFuelRemainingTime().Value().ToDouble();
    // Written as a negation so that NaN fails as well. Zero, negative and huge times give an empty
    // value, and the upper bound keeps the cast below in range.
    if (!(seconds > 0 && seconds < std::numeric_limits<int>::max()))
        return {};
    // Rounds whole seconds up to minutes: 60 gives 1 and 61 gives 2. A fraction of a second is cut
    // off first.
    return std::to_string((static_cast<int64_t>(seconds) + TimeHelper::MINUTE_IN_S - 1) / TimeHelper::MINUTE_IN_S);
}

bool LowFuelNotification::Click() {
    return FocusBuilding(Core(), GetCity().GetTrain());
}

bool OutOfFuelNotification::PrepareToShow() {
    // Out of fuel means less than one full cycle's worth, so some may be left. The train is tested
    // first because LacksFuel uses it unchecked.
    return GetCity().GetTrain() && LacksFuel(GetCity(), 1);
}

bool OutOfFuelNotification::Click() {
    // If the train is gone by now, FocusBuilding gets null and the tap returns false.
    return FocusBuilding(Core(), GetCity().GetTrain());
}

namespace {

bool IsQuestBookShown() {
    return session::GameSession::GetUiManager().IsUiShown<quests::QuestBookUI>();
}

// The book comes up after the feed has closed the popups that were open, so it stays.
bool OpenQuestBook(CityCore& core) {
    // When the book is already open the tap returns false, so it doesn't ask the feed to close the
    // popups, the book among them.
    if (!core.QuestsModel() || IsQuestBookShown())
        return false;
    SafeForget(session::GameSession::GetUiManager().GetOrCreateUiAsync<quests::QuestBookUI>(
        std::make_shared<quests::QuestBookUIModel>(core)));
    return true;
}

} // namespace

bool QuestCompletedNotification::PrepareToShow() {
    // News about quests is dropped while the book is open, where the player is already looking at
    // them.
    return !IsQuestBookShown() && CityUtils::CountQuestsInSlots(Core(), quests::QuestStage::Completed) > 0;
}

bool QuestSpawnedNotification::PrepareToShow() {
    return !IsQuestBookShown() && CityUtils::CountQuestsInSlots(Core(), quests::QuestStage::Activated) > 0;
}

bool QuestCompletedNotification::Click() {
    return OpenQuestBook(Core());
}

bool QuestSpawnedNotification::Click() {
    return OpenQuestBook(Core());
}

} // namespace ember::city
