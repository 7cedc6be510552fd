/*
 * Exposes the city's state as observable properties, answers lookups over its child view models,
 * and carries resource changes into the storage. The constructor registers the plain properties,
 * builds the tree, and only then registers the averages that read the citizens. Resource commands
 * change the simulation's storage first, then copy the new amount into the matching resource view
 * model, and request a save once the batch is done if the storage asks for one.
 */
#include "city/viewmodels/CityViewModel.h"

#include "base/Log.h"
#include "city/config/CityRuntimeConfig.h"
#include "city/simulation/City.h"
#include "city/viewmodels/BuildingProductionInfoViewModel.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CitizenViewModel.h"
#include "city/viewmodels/CityHeroViewModel.h"
#include "city/viewmodels/CityNews.h"
#include "city/viewmodels/ResourceViewModel.h"

namespace ember::city {
namespace {

// A linear search in list order, so among several matches the earliest wins.
template <class Child, class Predicate>
std::shared_ptr<Child> FindIn(const CityViewModel::List<Child>& children, Predicate matches) {
    const auto found = std::ranges::find_if(children, [&](const auto& child) { return matches(*child); });
    return found == children.end() ? nullptr : *found;
}

float Average(const CityViewModel::List<CitizenViewModel>& citizens,
              const IObservableProperty<float>& (CitizenViewModel::*need)() const) {
    float sum = 0;
    for (const auto& citizen : citizens)
        sum += (*citizen.*need)().Value();
    return citizens.empty() ? 0 : sum / static_cast<float>(citizens.size());
}

// Counts those without the Disease status: with four citizens of whom one has it, the result is
// 0.75. An empty list gives 0.
float ShareWell(const CityViewModel::List<CitizenViewModel>& citizens) {
    const auto well =
        std::ranges::count_if(citizens, [](const auto& citizen) { return !citizen->Has(CitizenStatus::Disease); });
    return citizens.empty() ? 0 : static_cast<float>(well) / static_cast<float>(citizens.size());
}

// Work counts as Dawn only when it follows Sleep, so returning to Work after a Meal posts nothing.
// A Meal is reported whatever came before it.
void ReportRoutine(CitizenRoutine routine, CitizenRoutine oldRoutine) {
    if (routine == CitizenRoutine::Meal)
        PostNews(CityNews::LunchTime);
    else if (routine == CitizenRoutine::Work && oldRoutine == CitizenRoutine::Sleep)
        PostNews(CityNews::Dawn);
    else if (routine == CitizenRoutine::Sleep)
        PostNews(CityNews::Night);
}

// The null test must come first, since the second test and its message both read the
// configuration.
bool NamesAResource(const CityResource& resource) {
    if (!resource.Config) {
        Log::Error("CityResourceConfig is null");
        return false;
    }
    if (resource.Config->Guid().empty()) {
        Log::Error("CityResourceConfig {} guid is null or empty", resource.Config->Name());
        return false;
    }
    return true;
}

// One amount for each resource that is named. What the storage counts as nothing is left out of the sums.
std::vector<CityResource> SumByResource(std::span<const CityResource> resources) {
    std::vector<CityResource> sums;
    for (const CityResource& resource : resources) {
        auto sum = std::ranges::find(sums, resource.Config, &CityResource::Config);
        // The entry is made even if the amount turns out to be too small to count, so a named
        // resource is still checked and shown, with a sum of zero.
        if (sum == sums.end())
            sum = sums.insert(sum, {resource.Config, {}});
        // Negative amounts fall below the threshold too, so they cannot offset another entry for
        // the same resource.
        if (resource.Count >= BigDouble::Epsilon)
            sum->Count += resource.Count;
    }
    return sums;
}

} // namespace

CityViewModel::CityViewModel(std::shared_ptr<City> city)
    : BaseViewModel(std::move(city)),
      _previousRoutine(RegisterProperty([this] { return Model().PreviousRoutine(); })),
      _routine(RegisterProperty([this] { return Model().CurrentRoutine(); })),
      _nextRoutine(RegisterProperty([this] { return Model().NextRoutine(); })),
      _routineProgress(RegisterInterpolatedProperty([this] { return GetRoutineProgress(); },
                                                    Bind<&ViewModelsHelper::InterpolateProgress>())),
      _totalMinutes(RegisterProperty([this] { return Model().Time().TotalMinutes(); })),
      _normalizedTimeOfDay(RegisterInterpolatedProperty(
          [this] { return static_cast<float>(Model().Time().Ticks % CityTime::Day) / CityTime::Day; },
          Bind<&ViewModelsHelper::InterpolateTimeOfDay>())),
      _temperature(RegisterProperty([this] { return Model().Weather().Temperature(); })),
      _maxCitizenCount(RegisterProperty([this] { return Model().ActiveBedsCount(); })) {
    // The averages below read the citizens' own properties, so the citizens must exist before
    // these are registered.
    CreateTree();
    _overallCitizensTemperature = &RegisterProperty([this] { return Average(_citizens, &CitizenViewModel::Warmness); });
    _overallCitizensSatiety = &RegisterProperty([this] { return Average(_citizens, &CitizenViewModel::Satiety); });
    _overallCitizensStamina = &RegisterProperty([this] { return Average(_citizens, &CitizenViewModel::Stamina); });
    _overallCitizensHealth = &RegisterProperty([this] { return ShareWell(_citizens); });
    // The handler also runs at once, so a city that starts in Sleep posts Night from inside this
    // constructor.
    _routine.SubscribeAndInvoke(Bind<&ReportRoutine>());
}

// Buildings and their citizens hold one another until they are disposed.
CityViewModel::~CityViewModel() {
    // This has to happen in this body, because the lists and events are already destroyed when the
    // base destructor runs. The test avoids disposing twice when the owner has done it earlier.
    if (!IsDisposed())
        Dispose();
}

const std::string& CityViewModel::Id() const {
    return Model().Config().Balance->Id();
}

int CityViewModel::MaxLevelUpBoostPrice() const {
    return Model().Config().Balance->MaxLevelUpBoostPrice();
}

// The end is not stored, but derived as the present minute plus the minutes left. A routine that
// began at minute 480, seen at minute 600 with 120 left, ends at 720, so the progress is 120 / 240
// = 0.5. The subtraction is done on whole ticks before the conversion to floating point, which
// keeps large tick counts exact. A routine of no length gives 0 instead of a division by zero.
float CityViewModel::GetRoutineProgress() const {
    const City& city = Model();
    const int64_t start = CityTime::SimulationMinutesToTicks(city.CurrentRoutineStartTime());
    const int64_t end = CityTime::SimulationMinutesToTicks(city.Time().TotalMinutes() + city.TimeToRoutineChange());
    return end == start ? 0 : static_cast<float>(static_cast<double>(city.Time().Ticks - start) / (end - start));
}

std::shared_ptr<BuildingViewModel> CityViewModel::GetBuilding(std::string_view id) const {
    return FindIn(_buildings, [id](const BuildingViewModel& building) { return building.Id() == id; });
}

// Matches by address, so it finds the view model of exactly this simulation object.
std::shared_ptr<BuildingViewModel> CityViewModel::GetBuilding(const Building* building) const {
    return FindIn(_buildings, [building](const BuildingViewModel& each) { return &each.Model() == building; });
}

std::shared_ptr<BuildingViewModel> CityViewModel::GetBuilding(BuildingType type) const {
    return FindIn(_buildings, [type](const BuildingViewModel& building) { return building.Type() == type; });
}

std::shared_ptr<CitizenViewModel> CityViewModel::GetCitizen(int id) const {
    const auto found = _citizensById.find(id);
    return found == _citizensById.end() ? nullptr : found->second;
}

std::shared_ptr<CityHeroViewModel> CityViewModel::GetHero(std::string_view id) const {
    return FindIn(_heroes, [id](const CityHeroViewModel& hero) { return hero.Id() == id; });
}

std::shared_ptr<ResourceViewModel> CityViewModel::GetResource(const CityResourceConfig* config) const {
    return config ? GetResource(config->Guid()) : nullptr;
}

std::shared_ptr<ResourceViewModel> CityViewModel::GetResource(std::string_view guid) const {
    if (guid.empty())
        return nullptr;
    const auto found = _resourcesMapping.find(guid);
    return found == _resourcesMapping.end() ? nullptr : found->second;
}

BigDouble CityViewModel::GetResourceCount(const CityResourceConfig* config) const {
    return config ? GetResourceCount(config->Guid()) : BigDouble();
}

// This is the amount on show, not a fresh reading of the storage.
BigDouble CityViewModel::GetResourceCount(std::string_view guid) const {
    const auto resource = GetResource(guid);
    return resource ? resource->Count().Value() : BigDouble();
}

BigDouble CityViewModel::GetEnergyExchangeRate(const CityResourceConfig* config) const {
    const auto& rates = Model().Config().Balance->EnergyConversion();
    const auto rate = std::ranges::find(rates, config, &EnergyConversionConfig::Resource);
    // A resource without an entry in the conversion table has the rate 0, so a caller that divides
    // by the rate must test for it.
    return rate == rates.end() ? 0 : rate->ProductionDuration;
}

std::shared_ptr<BuildingViewModel> CityViewModel::GetFactoryForResource(const CityResourceConfig* config) const {
    return FindIn(_buildings, [config](const BuildingViewModel& building) {
        return std::ranges::any_of(building.ProductionInfo().ResultResources(),
                                   [config](const auto& entry) { return entry.Value.Config == config; });
    });
}

// Everything is checked before anything is taken, so a refusal leaves the storage untouched. An
// empty list succeeds.
bool CityViewModel::RemoveResources(std::span<const CityResource> resources) {
    if (!std::ranges::all_of(resources, NamesAResource))
        return false;
    ResourceStorage& storage = Model().Resources();
    // Repeated resources are merged before the check. With 5 in stock, requests for 3 and 4 would
    // each pass alone, but their sum of 7 is refused.
    const std::vector<CityResource> sums = SumByResource(resources);
    if (!std::ranges::all_of(sums, [&](const CityResource& sum) { return storage.Has(sum); }))
        return false;

    // Each amount is shown as soon as it has been taken.
    for (const CityResource& sum : sums) {
        storage.Remove(sum);
        // A changed amount raises OnResourceChanged from inside the loop, so a listener may run
        // while later sums are still in the storage.
        ShowAmount(sum.Config);
    }
    SaveIfStorageChanged();
    return true;
}

bool CityViewModel::RemoveResource(const CityResourceConfig* config, BigDouble count) {
    return RemoveResources({{CityResource{config, count}}});
}

// Unlike a removal, this works entry by entry: a bad entry does not stop the others, and a
// resource listed twice is added and shown twice.
void CityViewModel::AddResources(std::span<const CityResource> resources) {
    for (const CityResource& resource : resources) {
        if (NamesAResource(resource)) {
            Model().Resources().Add(resource);
            ShowAmount(resource.Config);
        }
    }
    SaveIfStorageChanged();
}

void CityViewModel::AddResource(const CityResourceConfig* config, BigDouble count) {
    AddResources({{CityResource{config, count}}});
}

void CityViewModel::ShowAmount(const CityResourceConfig* config) {
    // The amount is read back from the storage instead of being computed here, so the view shows
    // what the storage really holds. A resource without a view model has nothing to update.
    if (const auto resource = GetResource(config))
        resource->_count.SetValue(Model().Resources().Check(config).Count);
}

// Called after a whole batch, so that several changes lead to one request.
void CityViewModel::SaveIfStorageChanged() {
    if (Model().Resources().UpdateRequired())
        Save();
}

void CityViewModel::Save() {
    Model().Save();
}

} // namespace ember::city
