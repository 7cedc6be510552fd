/*
 * Turns the city's state into events by comparing two snapshots. The constructor fills the first;
 * after that each UpdateAfterSimulationTick call fills the other slot, makes it current and
 * publishes the differences: citizens first, then buildings, resources and heroes. Entries of the
 * two snapshots are paired by position, so the city's lists must keep their order. The getters
 * search the current snapshot by config pointer, never the live city, so their answers change only
 * with an update.
 */
#include "city/viewmodels/SimulationObserver.h"

#include "city/config/BuildingConfig.h"
#include "city/config/BuildingRuntimeConfig.h"
#include "city/config/CityHeroRuntimeConfig.h"
#include "city/simulation/City.h"
#include "city/simulation/SimulationObserverHelper.h"
#include "foundation/GlobalEventManager.h"
#include "services/analytics/AnalyticsHelper.h"

namespace ember::city {
namespace {

using Snapshot = SimulationSnapshot;

constexpr int64_t ProductionMilliseconds = 1000;

// An entry of zeros for what the snapshot lacks.
template <class Entry, class Id>
const Entry& Find(const std::vector<Entry>& entries, const Id* id) {
    // Static, so that the returned reference outlives the call.
    static const Entry None;
    const auto found = std::ranges::find(entries, id, &Entry::Id);
    return found == entries.end() ? None : *found;
}

// The highest level and the highest grade may belong to different heroes. An empty list must be
// caught first, as std::ranges::max needs an element.
int MaxOf(const std::vector<Snapshot::Hero>& heroes, int Snapshot::Hero::* figure) {
    return heroes.empty() ? 0 : std::ranges::max(heroes, {}, figure).*figure;
}

void TakeBuilding(Snapshot::Building& entry, const City& city, const BuildingRuntimeConfig& config) {
    entry.Id = config.Balance;
    entry.Level = config.Level;
    entry.WorkersCount = SimulationObserverHelper::GetBuildingWorkersCount(city, config.Balance);
    entry.Upgrades.clear();
    for (const BuildingUpgradeRuntimeConfig& upgrade : config.Upgrades)
        entry.Upgrades.push_back({upgrade.Balance, upgrade.Level});
}

} // namespace

void SimulationSnapshot::Take(const City& city) {
    CitizenCount = SimulationObserverHelper::GetCitizenCount(city);
    TotalMealCount = city.TotalMealCount();
    // Counts sunrises, not midnights. With three full days gone it is 3 before the sunrise hour
    // and 4 from then on; at midnight the day count becomes 4 and the hour's share drops to 0, so
    // the total stays 4 and no second event follows.
    SunriseCount = city.Time().TotalDays() + (city.Time().Hours() >= City::SunriseHour ? 1 : 0);

    const ResourceStorage& storage = city.Resources();
    Resources.clear();
    for (int i = 0; i < storage.Resources().Count(); ++i) {
        const auto& [config, count] = storage.Resources()[i];
        Resources.push_back({config, count, storage.ResourcesStat()[i],
                             SimulationObserverHelper::GetResourceProduction(city, config, ProductionMilliseconds)});
    }

    // Resized, not cleared, so that entries which stay keep the memory of their upgrade lists.
    Buildings.resize(city.Buildings().Count());
    for (int i = 0; i < city.Buildings().Count(); ++i)
        TakeBuilding(Buildings[i], city, city.Buildings()[i]->Config());

    Heroes.clear();
    for (const auto& hero : city.Heroes().UnlockedHeroes())
        Heroes.push_back({hero->Config().Balance, hero->Config().Level, hero->Config().Grade});
}

SimulationObserver::SimulationObserver(const City& city) : _city(city) {
    // Without this the first update would compare with zeros and publish citizens already there as
    // new.
    _snapshotsBuffer[_snapshotIdx].Take(city);
}

void SimulationObserver::UpdateAfterSimulationTick() {
    const Snapshot& before = CurrentSnapshot();
    // With two slots the index goes 0, 1, 0, so the reference to the old snapshot stays valid
    // while the new one is filled. It moves before anything is published, so a subscriber that
    // asks the observer gets the new counts.
    _snapshotIdx = (_snapshotIdx + 1) % _snapshotsBuffer.size();
    _snapshotsBuffer[_snapshotIdx].Take(_city);
    const Snapshot& now = CurrentSnapshot();

    // An entry that has only just appeared has nothing to be compared with.
    const auto publishEach = [this](const auto& oldEntries, const auto& newEntries) {
        // With two heroes before and three now, two pairs are compared; the third is first
        // compared at the next update.
        for (size_t i = 0; i < std::min(oldEntries.size(), newEntries.size()); ++i)
            Publish(oldEntries[i], newEntries[i]);
    };
    PublishCitizens(before, now);
    publishEach(before.Buildings, now.Buildings);
    publishEach(before.Resources, now.Resources);
    publishEach(before.Heroes, now.Heroes);
}

void SimulationObserver::PublishCitizens(const Snapshot& before, const Snapshot& now) const {
    if (const int delta = now.CitizenCount - before.CitizenCount)
        GlobalEventManager::Publish(AddCitizenEvent{this, delta});
    if (const auto delta = static_cast<int>(now.TotalMealCount - before.TotalMealCount))
        GlobalEventManager::Publish(CitizenEatEvent{this, delta});
    if (const auto delta = static_cast<int>(now.SunriseCount - before.SunriseCount))
        GlobalEventManager::Publish(CitizenSunriseEvent{this, now.CitizenCount, delta});
}

void SimulationObserver::Publish(const Snapshot::Building& before, const Snapshot::Building& now) const {
    if (const int delta = now.Level - before.Level) {
        // Going from level 0 to 1 publishes the construction and then a level-up with a delta of
        // 1, but reports only the construction to analytics.
        if (before.Level < 1 && now.Level >= 1) {
            GlobalEventManager::Publish(BuildingConstructEvent{this, now.Id});
            services::AnalyticsHelper::BuildingConstructed(now.Id->Name(), 1, 1);
        } else {
            // The first upgrade's level is capped at 1 for analytics: level 4 is sent as 1, and a
            // building without upgrades sends 0.
            const int firstUpgrade = now.Upgrades.empty() ? 0 : now.Upgrades.front().Level;
            services::AnalyticsHelper::BuildingLevelUp(now.Id->Name(), now.Level, std::min(1, firstUpgrade));
        }
        GlobalEventManager::Publish(BuildingLevelUpEvent{this, now.Id, delta});
    }
    if (const int delta = now.WorkersCount - before.WorkersCount)
        GlobalEventManager::Publish(AssignWorkerEvent{this, now.Id, delta});
    for (const Snapshot::Upgrade& upgrade : now.Upgrades) {
        // Matched by id, so an upgrade absent from the old entry counts as rising from level 0.
        if (const int delta = upgrade.Level - Find(before.Upgrades, upgrade.Id).Level) {
            GlobalEventManager::Publish(BuildingUpgradeEvent{this, now.Id, upgrade.Id, delta});
            services::AnalyticsHelper::BuildingUpgraded(now.Id->Name(), now.Level, upgrade.Level);
        }
    }
}

void SimulationObserver::Publish(const Snapshot::Resource& before, const Snapshot::Resource& now) const {
    // Receiving 50 and spending 30 between two updates gives a collect event of 50 and a count
    // change of 20; receiving and spending the same amount gives only the first.
    if (const BigDouble delta = now.TotalReceived - before.TotalReceived; delta != BigDouble::Zero)
        GlobalEventManager::Publish(CollectResourceEvent{this, now.Id, delta});
    if (const BigDouble delta = now.Current - before.Current; delta != BigDouble::Zero)
        GlobalEventManager::Publish(ResourceCountChangedEvent{this, now.Id, delta});
}

void SimulationObserver::Publish(const Snapshot::Hero& before, const Snapshot::Hero& now) const {
    if (const int delta = now.Level - before.Level)
        GlobalEventManager::Publish(HeroLevelUpEvent{this, now.Id, delta});
    if (const int delta = now.Grade - before.Grade)
        GlobalEventManager::Publish(HeroGradeUpEvent{this, now.Id, delta});
}

BigDouble SimulationObserver::GetCurrentResourceCount(const CityResourceConfig* resource) const {
    return Find(CurrentSnapshot().Resources, resource).Current;
}

BigDouble SimulationObserver::GetTotalReceivedResourceCount(const CityResourceConfig* resource) const {
    return Find(CurrentSnapshot().Resources, resource).TotalReceived;
}

BigDouble SimulationObserver::GetResourceProduction(const CityResourceConfig* resource) const {
    return Find(CurrentSnapshot().Resources, resource).Production;
}

int SimulationObserver::GetBuildingWorkersCount(const BuildingConfig* building) const {
    return Find(CurrentSnapshot().Buildings, building).WorkersCount;
}

int SimulationObserver::GetBuildingLevel(const BuildingConfig* building) const {
    return Find(CurrentSnapshot().Buildings, building).Level;
}

int SimulationObserver::GetBuildingUpgradeLevel(const BuildingConfig* building,
                                                const BuildingUpgradeConfig* upgrade) const {
    // An unknown building yields the empty entry, whose upgrade list is empty too, so the result
    // is 0.
    return Find(Find(CurrentSnapshot().Buildings, building).Upgrades, upgrade).Level;
}

int SimulationObserver::GetHeroLevel(const HeroConfig* hero) const {
    return Find(CurrentSnapshot().Heroes, hero).Level;
}

int SimulationObserver::GetHeroGrade(const HeroConfig* hero) const {
    return Find(CurrentSnapshot().Heroes, hero).Grade;
}

int SimulationObserver::GetMaxOfAllHeroesLevel() const {
    return MaxOf(CurrentSnapshot().Heroes, &Snapshot::Hero::Level);
}

int SimulationObserver::GetMaxOfAllHeroesGrade() const {
    return MaxOf(CurrentSnapshot().Heroes, &Snapshot::Hero::Grade);
}

} // namespace ember::city
