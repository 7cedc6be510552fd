/*
 * Runs a settlement by moving its parts in a fixed order on one shared clock: routine, newcomer
 * timer, train, weather, buildings, citizens and then beds. Each step reports how soon it needs
 * attention, and Update folds these answers into one. Citizens sit in a list with a parallel list
 * of looks, and adding, restoring and removing change both together so that a place means the same
 * in each. Beds tie the population together: a death asks for a recount, the recount houses the
 * homeless, and spare beds start the timer that brings a newcomer. Random draws come from one
 * saved generator, so their number and order are part of the city's behaviour.
 */
#include "city/simulation/City.h"

#include "city/config/BuildingConfig.h"
#include "city/config/BuildingRuntimeConfig.h"
#include "city/config/CityConfig.h"
#include "city/config/CityProcessRuntimeConfig.h"
#include "city/config/CityRuntimeConfig.h"
#include "city/config/TrainBuildingRuntimeConfig.h"
#include "city/simulation/CitizenNames.h"
#include "city/simulation/SimulationChecker.h"
#include "foundation/TimeHelper.h"

#include <array>
#include <limits>

namespace ember::city {
namespace {

// A new city starts the same random sequence each time; SetState replaces the generator with the
// saved one.
constexpr int Seed = 42;

// Hours of the day. The last period in the table ends at 0, which is midnight.
struct RoutineHours {
    CitizenRoutine Routine;
    int64_t From;
    int64_t To;
};

// The order matters: GetCurrentRoutine takes the neighbours in this table, wrapping round, as the
// next and previous routines. The five periods join end to end over the whole day, with meals from
// 12 to 15 and from 21 to midnight.
constexpr std::array<RoutineHours, 5> Routines{{
    {CitizenRoutine::Sleep, 0, City::SunriseHour},
    {CitizenRoutine::Work, City::SunriseHour, 12},
    {CitizenRoutine::Meal, 12, 15},
    {CitizenRoutine::Work, 15, 21},
    {CitizenRoutine::Meal, 21, 0},
}};

CityRandom SeededRandom() {
    CityRandom random;
    random.SetSeed(Seed);
    return random;
}

// Visits in list order, buildings first and then their objects, so the same city gives the same
// order each time. There is no early exit; a visitor that wants one bed must ignore the rest.
template <class Visit>
void ForEachActiveBed(const City& city, Visit visit) {
    for (const auto& building : city.Buildings()) {
        if (building->Type() != BuildingType::Dwelling || !building->IsBuilt())
            continue;
        for (const auto& object : building->Objects()) {
            if (object->Type() == InteractableObjectType::Bed && object->IsActive())
                visit(*object);
        }
    }
}

// For an unbuilt building, those it will start with.
int CountWorkPlaces(const Building& building) {
    int64_t count = 0;
    for (const auto& object : building.Objects()) {
        if (object->Type() != InteractableObjectType::WorkPlace)
            continue;
        // A built building offers the work places active now. For an unbuilt one, the object's
        // balance entry is looked up among the initial objects, so places gained later do not
        // count.
        count += building.IsBuilt()
                     ? object->IsActive()
                     : std::ranges::count(building.Config().Balance->InitialObjects(), object->Config().Balance);
    }
    return static_cast<int>(count);
}

} // namespace

// The clock starts at sunrise. No citizens exist yet; SetInitialState or SetState adds them.
City::City(std::unique_ptr<CityRuntimeConfig> cityConfig)
    : _config(std::move(cityConfig)),
      _time{InitialTicks, TimeHelper::NowTotalSeconds() * 1000},
      _random(SeededRandom()),
      _resources(*Required(_config).Balance),
      _heroes(*this),
      _buildings(CreateBuildings()),
      _outdoorObjects(CreateOutdoorObjects()),
      _navigation(_config->Balance->NavigationGraph(), _buildings, _outdoorObjects),
      _train(_config->Train ? std::make_unique<Train>(*_config->Train, *this) : nullptr),
      _weather(*this, _config->Weather),
      _requirementsChecker(std::make_unique<SimulationChecker>(*this)) {
    // Counts beds whether or not they are active or their dwelling is built, so the limit stays
    // the same as dwellings are built and beds are activated.
    for (const auto& building : _buildings) {
        if (building->Type() != BuildingType::Dwelling)
            continue;
        for (const auto& object : building->Objects())
            _citizensCountLimit += object->Type() == InteractableObjectType::Bed;
    }
    // The checker was constructed with a reference to a city whose later members were not yet set.
    // It is initialized only here, when they are and the limit is known.
    _requirementsChecker->Initialize();
}

City::~City() {
    Dispose();
}

// The destructor calls this too, so after an explicit call the checker's Dispose runs a second
// time.
void City::Dispose() {
    _requirementsChecker->Dispose();
}

// Runs while the city is still being constructed: a building's constructor is handed the city, but
// the members declared after the buildings do not exist yet.
CityList<std::unique_ptr<Building>> City::CreateBuildings() {
    CityList<std::unique_ptr<Building>> buildings;
    for (auto& config : _config->Buildings)
        buildings.Add(std::make_unique<Building>(*config, *this));
    return buildings;
}

InteractableObjects City::CreateOutdoorObjects() {
    InteractableObjects objects;
    for (auto& config : _config->OutdoorObjects) {
        // The owner is matched by the address of its config, not by id, so both must come from the
        // same runtime config. It is null when no building matches.
        Building* owner =
            _buildings.Find([&](const Building& building) { return &building.Config() == config.Building; });
        objects.Add(std::make_unique<InteractableObject>(config, owner, *this, true));
    }
    return objects;
}

Building* City::GetBuilding(std::string_view id) const {
    return _buildings.Find([&](const Building& building) { return building.Id() == id; });
}

Building* City::GetBuilding(BuildingType type, bool includeUnbuilt) const {
    return _buildings.Find(
        [&](const Building& building) { return building.Type() == type && (includeUnbuilt || building.IsBuilt()); });
}

// Not const, because the search is given the city's own generator and may advance it.
const NavGraphNode* City::GetOutdoorObject(const ObjectSearch& search) {
    return FindSuitable(_outdoorObjects, search, _random);
}

Citizen& City::ResolveCitizen(int identifier) const {
    Citizen* found = _citizens.Find([&](const Citizen& citizen) { return citizen.Identifier() == identifier; });
    if (!found)
        throw InvalidDataError("Citizen with id {} not found", identifier);
    return *found;
}

// Returns a copy, since UpdateProductionStats clears and refills the list. A resource that nobody
// produces gets an entry with default speeds.
City::Production City::GetProductionSpeed(const CityResourceConfig* resource) const {
    const Production* found =
        _productionSpeed.Find([&](const Production& entry) { return entry.Resource == resource; });
    return found ? *found : Production{resource, {}, {}};
}

// Rebuilds the list from nothing, so it has to run again after a change to the buildings or their
// work places for the speeds to follow.
void City::UpdateProductionStats() {
    _productionSpeed.Clear();
    for (const auto& building : _buildings) {
        const int workPlaces = CountWorkPlaces(*building);
        if (workPlaces == 0)
            continue;

        const auto& info = building->Config().ProductionInfo;
        int64_t ticks = 0;
        for (const auto* duration : info.DurationConfigs)
            ticks += duration->Value();
        // One run takes the sum of its durations, shared among the work places: 30 real seconds
        // with 3 places count as 10 seconds a run, so a result of 5 gives 0.5 a second. At least
        // one tick is assumed, which keeps the division below from meeting zero.
        const float secondsPerRun =
            CityTime::TicksToRealSeconds(std::max<int64_t>(ticks, 1)) / static_cast<float>(workPlaces);

        for (const auto* result : info.ResultResourcesConfigs) {
            const CityResourceConfig* resource = result->Config->Resource();
            Production* entry = _productionSpeed.Find([&](const Production& old) { return old.Resource == resource; });
            if (!entry)
                entry = &_productionSpeed.Add({resource, {}, {}});

            const BigDouble speed = result->Value() / BigDouble(secondsPerRun);
            // Built producers add to both speeds. An unbuilt one adds only to the potential, and
            // only while the entry has no current speed yet.
            if (building->IsBuilt() || entry->Current == BigDouble::Zero)
                entry->Potential += speed;
            if (building->IsBuilt())
                entry->Current += speed;
        }
    }
}

City::Routine City::GetCurrentRoutine(int64_t totalMinutes) {
    const size_t count = Routines.size();
    for (size_t i = 0; i < count; ++i) {
        const auto range = CityTime::GetTimeRangeInfo(totalMinutes, Routines[i].From, Routines[i].To);
        if (!range.InRange)
            continue;
        // Adding count before subtracting keeps the unsigned index from wrapping below zero: for
        // Sleep at 0, (0 + 5 - 1) % 5 is 4, the evening meal.
        return {Routines[i].Routine, Routines[(i + 1) % count].Routine, Routines[(i + count - 1) % count].Routine,
                range.StartMinute, range.MinutesToEnd};
    }
    // With no matching period the routine is FreeTime, the enum's zero value, and it is asked
    // again within the hour.
    return {.StartMinute = totalMinutes, .MinutesToChange = CityTime::Hour};
}

BusyTime City::Update() {
    // First, because the wake-up time below and the world mark both read the routine of this tick.
    UpdateRoutine();
    // Minutes taken as ticks: the city wakes early, and more often as the change nears.
    BusyTime busy = BusyTime::For(std::max<int64_t>(_routine.MinutesToChange, 1));
    busy.Apply(UpdateSpawnTimer());
    if (_train)
        busy.Apply(_train->Update());
    busy.Apply(_weather.Update());
    busy.Apply(UpdateBuildings());
    // After the weather, whose values the mark holds, and before the citizens, so that a change
    // wakes them in this same update.
    NoteWorldMark();
    busy.Apply(UpdateCitizens());
    // After the citizens, so a death in this update is followed at once by the recount, the
    // housing and the newcomer timer.
    busy.Apply(UpdateBeds());

    // Read after every part has run, so a request made by any of them counts. Clearing both flags
    // afterwards makes one request bring one early update instead of an endless row of them.
    if (_resources.UpdateRequired() || _updateRequired)
        busy.Apply(BusyTime::OneTick);
    _resources.ClearUpdateRequired();
    _updateRequired = false;
    return busy;
}

void City::UpdateRoutine() {
    const Routine routine = GetCurrentRoutine(_time.TotalMinutes());
    // Counts the step into a meal, not each update within it: going from Work to Meal at 12 adds
    // one, and nothing more is added until 21. Only two successive updates are compared, so an
    // advance from one meal period straight into the other would add nothing. A loaded city keeps
    // its saved routine, so loading during a meal does not count it again.
    if (routine.Current == CitizenRoutine::Meal && _routine.Current != CitizenRoutine::Meal)
        ++_currentMealIndex;
    _routine = routine;
}

// The minutes to the routine's change are left out: only a sleeper's start reads them.
void City::NoteWorldMark() {
    Routine routine = _routine;
    routine.MinutesToChange = 0;
    routine.StartMinute = 0;
    const WorldMark mark{routine, _currentMealIndex, _weather.Temperature(), _weather.SatietyDecreaseCoefficient(),
                         _weather.WarmnessChangingPerHour()};
    // Without this return each update would raise the world version and reset the looks, and no
    // citizen could ever be passed over. The comparison is exact, so even a tiny change of
    // temperature counts.
    if (mark == _worldMark)
        return;
    _worldMark = mark;
    NoteWorldChange();
}

BusyTime City::UpdateSpawnTimer() {
    if (!_citizenSpawnTimer.IsSet())
        return {};
    if (!_citizenSpawnTimer.Update(_time.Ticks).Busy)
        SpawnCitizen(/*allowHomeless=*/false, /*spawnedFromAdventure=*/false);
    // Read after the spawn, which may have cleared the timer or started it again for the next
    // newcomer.
    return BusyTime::For(_citizenSpawnTimer.Estimation);
}

BusyTime City::UpdateBuildings() {
    BusyTime busy;
    for (const auto& building : _buildings)
        busy.Apply(building->Update());
    // The weather has already run in this update, so it works with the sum left by the previous
    // one.
    _buildingsLevelSum = SumOfBuildingLevels();
    return busy;
}

int City::SumOfBuildingLevels() const {
    int sum = 0;
    for (const auto& building : _buildings)
        sum += building->Config().Level;
    return sum;
}

// A citizen whose own time has not come and who has no news of what it reads would only read its timers again: it is
// touched instead, in its place in the order, and reports the same time. So the city is the same at every update as
// if each had been updated, at the cost of those who have something to do.
BusyTime City::UpdateCitizens() {
    BusyTime busy;
    const int64_t now = _time.Ticks;
    // The largest value stands for nobody passed over with time left, and is tested for after the
    // loop.
    int64_t soonestPassedOver = std::numeric_limits<int64_t>::max();
    // The index moves on only past a living citizen. When B dies among A, B, C, D, D takes place 1
    // and is looked at next, before C.
    for (int index = 0;;) {
        if (_touchesDeferred)
            index = PassOverNotDue(index, now, soonestPassedOver);
        if (index >= _citizens.Count())
            break;
        Citizen& citizen = *_citizens[index];
        if (citizen.IsDue(now, Versions()))
            busy.Apply(citizen.Update());
        else
            busy.Apply(_touchesDeferred ? citizen.Reported(now) : citizen.Touch());
        // Must follow the citizen's own turn, as that may change both times. It also comes before
        // the removal, so the list of looks still matches the citizens.
        if (_touchesDeferred)
            _looks[index] = {citizen.NextLook(), citizen.ReportedUntil()};
        if (citizen.Has(CitizenStatus::Alive))
            ++index;
        else
            RemoveDeadCitizen(index);
    }
    // The soonest of the times they reported is all that those passed over add, whatever the order.
    if (soonestPassedOver != std::numeric_limits<int64_t>::max())
        busy.Apply(soonestPassedOver - now);
    _aliveCitizenCount = _citizens.Count();
    return busy;
}

// From the place on, the citizens whose tick to be looked at has not come, in one pass over the looks: each would
// report what is left of the time it reported before. Gives the place of the first to look at, or the count.
int City::PassOverNotDue(int index, int64_t now, int64_t& soonestReported) const {
    // At tick 100, looks of tick 150 until 130, tick 120 until 115 and tick 90 pass over the first
    // two, lower the soonest to 115 and give place 2. The running minimum comes in from earlier
    // calls, since one update may pass over several stretches.
    int64_t soonest = soonestReported;
    auto look = _looks.begin() + index;
    // A tick of 0 always stops the pass, because the clock is never negative; that is how LookAt
    // and NoteWorldChange force a look.
    for (; look != _looks.end() && now < look->Tick; ++look) {
        // A reported time that has already ended has nothing left to add, and would give a wait of
        // zero or less.
        if (look->ReportedUntil > now && look->ReportedUntil < soonest)
            soonest = look->ReportedUntil;
    }
    soonestReported = soonest;
    return static_cast<int>(look - _looks.begin());
}

void City::NoteWorldChange() {
    // Both steps are needed: the reset tick stops the citizen from being passed over unseen, and
    // the version tells IsDue that there is news.
    ++_worldVersion;
    for (Look& look : _looks)
        look.Tick = 0;
}

// The looks are kept only while touches are deferred, so each citizen is looked at in the first update of a deferral.
void City::DeferTouches(bool defer) {
    // Looks are not refreshed while touches are not deferred, so those left from an earlier
    // deferral are out of date and must not be trusted.
    if (!_touchesDeferred && defer) {
        for (Look& look : _looks)
            look.Tick = 0;
    }
    if (_touchesDeferred && !defer) {
        for (const auto& citizen : _citizens) {
            // Citizens that already ran or were touched at this tick are left alone.
            if (citizen->TouchedAt() < _time.Ticks)
                citizen->Touch();
        }
    }
    _touchesDeferred = defer;
}

void City::RemoveDeadCitizen(int index) {
    // The list may hold the last owner, so this pointer must not be used after RemoveAt below.
    Citizen* citizen = _citizens[index].get();
    citizen->GetBehaviourTree().Abort();
    citizen->StopWatching();
    // Every queue, not only those of its bed and work place: none may be left pointing at it, whatever a save said.
    for (const NavGraphNode& node : _navigation.Nodes()) {
        if (node.GetObject()) {
            node.GetObject()->LockedBy().Remove(citizen);
            node.GetObject()->NoteChange();
        }
    }
    // Both lists fill the gap with their last entry, which keeps them parallel. The moved citizen
    // must learn its new place, or its LookAt would mark another's entry; if the last one was
    // removed, nobody has moved.
    _citizens.RemoveAt(index, /*dontCareAboutOrdering=*/true);
    _looks.RemoveAt(index, /*dontCareAboutOrdering=*/true);
    if (index < _citizens.Count())
        _citizens[index]->SetPlace(index);
    NoteOccupancyChange();
    ++_deathCount;
    // Sets only a flag, which UpdateBeds handles once the pass over the citizens is finished.
    RequestActiveBedsCountUpdate();
}

BusyTime City::UpdateBeds() {
    if (!_activeBedsCountUpdateRequest)
        return {};
    // Cleared before the work, so a request made during it stands for the next update.
    _activeBedsCountUpdateRequest = false;
    UpdateActiveBedsCount();
    UpdateHomeless();
    // Uses the fresh count, and homeless citizens count as well: newcomers are invited only while
    // there are fewer citizens than active beds.
    return !_citizenSpawnTimer.IsSet() && _citizens.Count() < _activeBedsCount ? StartCitizenSpawnTimer() : BusyTime{};
}

void City::UpdateActiveBedsCount() {
    _activeBedsCount = 0;
    ForEachActiveBed(*this, [this](const InteractableObject&) { ++_activeBedsCount; });
}

void City::UpdateHomeless() {
    for (const auto& citizen : _citizens) {
        if (!citizen->Home())
            citizen->SetHome(FindFreeBed());
    }
}

InteractableObject* City::FindFreeBed() const {
    InteractableObject* first = nullptr;
    // Keeps the first free bed in visiting order, so the choice needs no random draw.
    ForEachActiveBed(*this, [&](InteractableObject& bed) {
        if (!first && bed.IsFree())
            first = &bed;
    });
    return first;
}

// The more citizens there are, the longer the next one takes.
BusyTime City::StartCitizenSpawnTimer() {
    // With a delay of 100, five citizens make the next wait 500 ticks. An empty city would get 0,
    // so the wait is raised to one tick.
    return _citizenSpawnTimer.Start(std::max<int64_t>(_citizens.Count() * _config->NewCitizenSpawnDelay, 1),
                                    _time.Ticks);
}

// Gender is drawn before the name, and swapping them would change every later draw. The id doubles
// as the skin id.
CitizenIdentity City::GenerateCitizenParams() {
    const int id = GenerateCitizenId();
    const bool gender = GenerateCitizenGender();
    return {id, gender, GenerateCitizenName(), id};
}

// Ids start at 0 and are not reused after a death; the counter is saved so that a loaded city
// carries on from it.
int City::GenerateCitizenId() {
    return _citizenIdCounter++;
}

bool City::GenerateCitizenGender() {
    return _random.NextUInt(2) == 0;
}

int City::GenerateCitizenName() {
    return _random.NextInt(CitizenNames::Count);
}

Citizen* City::SpawnCitizen(bool allowHomeless, bool spawnedFromAdventure) {
    return SpawnCitizen(allowHomeless, GenerateCitizenParams(), spawnedFromAdventure);
}

Citizen* City::SpawnCitizen(bool allowHomeless, bool gender, int skinId, bool spawnedFromAdventure) {
    // A braced list is evaluated from left to right, so the id is taken before the name is drawn.
    // The gender is given, so it costs no draw here.
    return SpawnCitizen(allowHomeless, {GenerateCitizenId(), gender, GenerateCitizenName(), skinId},
                        spawnedFromAdventure);
}

Citizen* City::SpawnCitizen(bool allowHomeless, const CitizenIdentity& identity, bool spawnedFromAdventure) {
    // Holds even when homelessness is allowed. The identity was made before this check, so a
    // refused spawn still uses up an id and its random draws.
    if (_citizens.Count() >= _citizensCountLimit)
        return nullptr;

    const InteractableObject* bed = FindFreeBed();
    if (!bed && !allowHomeless) {
        // Waiting longer would not help without a bed; UpdateBeds starts the timer again after a
        // recount that finds room.
        _citizenSpawnTimer.Clear();
        return nullptr;
    }
    Citizen& citizen = AddCitizen(identity, bed ? *bed->Node() : DrawOutdoorNode(), bed);
    citizen.SetSpawnedFromAdventure(spawnedFromAdventure);
    // Only a newcomer with a bed counts as a spawn and restarts the wait. A homeless one leaves
    // the timer as it was.
    if (bed) {
        ++_spawnCount;
        _citizenSpawnTimer.Clear();
        if (_citizens.Count() < _activeBedsCount)
            StartCitizenSpawnTimer();
    }
    return &citizen;
}

Citizen& City::AddCitizen(const CitizenIdentity& identity, const NavGraphNode& node, const InteractableObject* bed) {
    Citizen& citizen = *_citizens.Add(std::make_shared<Citizen>(*this, identity, node));
    // The citizen is already in its list and its look is not, so the count of looks is exactly its
    // place. The new look has tick 0, which means it is not passed over before its first turn.
    citizen.SetPlace(_looks.Count());
    _looks.Add({});
    NoteOccupancyChange();
    citizen.SetHome(bed);
    return citizen;
}

// Never the last of them.
const NavGraphNode& City::DrawOutdoorNode() {
    std::vector<const NavGraphNode*> outdoors;
    for (const NavGraphNode& node : _navigation.Nodes()) {
        if (!node.GetBuilding())
            outdoors.push_back(&node);
    }
    return *At(outdoors, _random.NextInt(0, static_cast<int>(outdoors.size()) - 1));
}

void City::SetInitialState(const PreviousCitySimulationState& previousCityState) {
    for (const CityResourceValueConfig& stock : _config->Balance->InitialResources())
        _resources.Set({stock.Type, stock.Count});
    // Must come before the beds are visited, as it decides which dwellings are built and which
    // beds are active. Each active bed then gets one citizen, and these do not count as spawns.
    for (const auto& building : _buildings)
        building->SetInitialState();
    ForEachActiveBed(*this,
                     [this](const InteractableObject& bed) { AddCitizen(GenerateCitizenParams(), *bed.Node(), &bed); });
    _heroes.SetInitialState(previousCityState.UnlockedHeroes);
    _config->UpdateMoveSpeed();
    UpdateActiveBedsCount();
    // As the last update left them: the weather reads them before the first update counts them again.
    _aliveCitizenCount = _citizens.Count();
    _buildingsLevelSum = SumOfBuildingLevels();
    UpdateProductionStats();
}

// While touches are deferred, the citizens passed over lag behind the clock, so end the deferral
// before taking a snapshot. Looks, versions, bed counts and production speeds are left out,
// because loading or the next update works them out again.
City::State City::GetState() const {
    State state;
    for (const auto& building : _buildings)
        state.Buildings.push_back(building->GetState());
    for (const auto& object : _outdoorObjects)
        state.OutdoorObjects.push_back(object->GetState());
    for (const auto& citizen : _citizens)
        state.Citizens.push_back(citizen->GetState());
    state.Heroes = _heroes.GetState();
    state.Resources = _resources.GetState();
    state.Random = _random;
    if (_train)
        state.Train = _train->GetState();
    state.Weather = _weather.GetState();
    state.CitizenSpawnTimer = _citizenSpawnTimer;
    state.Ticks = _time.Ticks;
    state.Timestamp = _time.Timestamp;
    state.TimeToRoutineChange = _routine.MinutesToChange;
    state.TotalMealCount = _totalMealCount;
    state.CurrentMealIndex = _currentMealIndex;
    state.SpawnCount = _spawnCount;
    state.DeathCount = _deathCount;
    state.HealCount = _healCount;
    state.CitizenIdCounter = _citizenIdCounter;
    state.CurrentRoutine = _routine.Current;
    state.NextRoutine = _routine.Next;
    return state;
}

// Citizens are added to those present, not put in their place, so this needs a city that has none.
// A failed check throws midway and leaves the city partly filled.
void City::SetState(const State& state) {
    _time.Ticks = SavedRanges::Checked("Ticks", state.Ticks, 0, SavedRanges::MaxTicks);
    _time.Timestamp =
        SavedRanges::Checked("Timestamp", state.Timestamp, -SavedRanges::LatestTimestamp, SavedRanges::LatestTimestamp);
    _random = state.Random;
    _citizenSpawnTimer = state.CitizenSpawnTimer.Checked();
    // The previous routine and the start minute are not saved; the next update derives them from
    // the clock.
    _routine = {.Current = state.CurrentRoutine,
                .Next = state.NextRoutine,
                .MinutesToChange =
                    SavedRanges::Checked("TimeToRoutineChange", state.TimeToRoutineChange, 0, CityTime::MinutesInDay)};
    _citizenIdCounter = SavedRanges::Counter("CitizenIdCounter", state.CitizenIdCounter);
    _totalMealCount = SavedRanges::Counter("TotalMealCount", state.TotalMealCount);
    _currentMealIndex = SavedRanges::Counter("CurrentMealIndex", state.CurrentMealIndex);
    _spawnCount = SavedRanges::Counter("SpawnCount", state.SpawnCount);
    _deathCount = SavedRanges::Counter("DeathCount", state.DeathCount);
    _healCount = SavedRanges::Counter("HealCount", state.HealCount);
    _resources.SetState(state.Resources);

    // Citizens come before buildings, outdoor objects and the train, so that a state naming a
    // citizen can find it through ResolveCitizen.
    for (const Citizen::State& citizen : state.Citizens) {
        _citizens.Add(std::make_shared<Citizen>(*this, citizen))->SetPlace(_looks.Count());
        _looks.Add({});
    }
    RestoreBuildings(state.Buildings);
    RestoreOutdoorObjects(state.OutdoorObjects);
    if (_train)
        _train->SetState(state.Train);
    _weather.SetState(state.Weather);
    _heroes.SetState(state.Heroes);
    _config->UpdateMoveSpeed();
    UpdateActiveBedsCount();
    // As the last update left them: the weather reads them before the first update counts them again.
    _aliveCitizenCount = _citizens.Count();
    _buildingsLevelSum = SumOfBuildingLevels();
    UpdateProductionStats();
}

void City::RestoreBuildings(const std::vector<Building::State>& states) {
    // All ids are checked before any building changes. The second loop goes through the city's
    // buildings instead of the saved ones, so each gets a state even if the save lacks it.
    for (const Building::State& saved : states) {
        if (!GetBuilding(saved.Identifier))
            throw InvalidDataError("Building with id {} not found", saved.Identifier);
    }
    for (const auto& building : _buildings) {
        const auto saved = std::ranges::find(states, building->Id(), &Building::State::Identifier);
        if (saved != states.end())
            building->SetState(*saved);
        else
            building->SetInitialState(); // added to the city since the save was made
    }
}

// Unlike buildings, an outdoor object that the save does not name keeps the state it was
// constructed with.
void City::RestoreOutdoorObjects(const std::vector<InteractableObject::State>& states) {
    for (const InteractableObject::State& saved : states) {
        auto* object =
            _outdoorObjects.Find([&](const auto& candidate) { return candidate.Identifier() == saved.Identifier; });
        if (!object)
            throw InvalidDataError("Outdoor object with id {} not found", saved.Identifier);
        object->SetState(saved);
    }
}

} // namespace ember::city
