/*
 * Tracks three kinds of adventure quest: removing tagged entities, spending energy and unlocking a
 * fog zone. Each model takes events from the adventure, checks its goal and completes the quest
 * once the goal is met. The first two keep their progress in the quest's data, written through
 * QuestIncrementCommand and read back by the check and the progress texts. The fog quest stores
 * nothing here and asks the map each time.
 */
#include "quests/AdventureQuestModels.h"

#include "adventure/AdventureContext.h"
#include "adventure/entities/IEntity.h"
#include "adventure/map/IAdventureMap.h"
#include "adventure/tags/TagsController.h"
#include "advisor/AdvisorActions.h"
#include "base/Numeric.h"
#include "quests/QuestActions.h"
#include "quests/QuestEvents.h"

#include <algorithm>

namespace ember::quests {
namespace {

// How many distinct ids of `of` are not in `in`.
int64_t Missing(const std::vector<int32_t>& of, const std::vector<int32_t>& in) {
    // Sorting brings equal ids together, since unique drops only neighbouring repeats. With `of`
    // {1, 2, 2, 3} and `in` {3}, the ids 1 and 2 are missing and the result is 2.
    std::vector<int32_t> distinct = of;
    std::ranges::sort(distinct);
    const auto [first, last] = std::ranges::unique(distinct);
    distinct.erase(first, last);
    return std::ranges::count_if(distinct, [&](int32_t id) { return std::ranges::find(in, id) == in.end(); });
}

} // namespace

// Stores the ids and the count together under the item's id. The count is already the new total,
// so nothing is added here.
void QuestModelAdventureDestroyByTag::ItemDataIncrementer::Apply(const std::string& questId,
                                                                 QuestsState& setter) const {
    setter.SetData(questId, _dataId, _data);
}

// A task that is not tied to the active stage must see removals from the start, so it subscribes
// as soon as the model exists. The base method is named outright because this class's own version
// does nothing for such a task.
QuestModelAdventureDestroyByTag::QuestModelAdventureDestroyByTag(std::string id, const QuestObserveContext& context,
                                                                 const QuestTaskAdventureDestroyByTag& task)
    : QuestModelOf(std::move(id), context, task) {
    if (!Task().WhenActive())
        QuestModelBase::SubscribeToEvents();
}

// Does nothing for a task that the constructor has already subscribed.
void QuestModelAdventureDestroyByTag::SubscribeToEvents() {
    if (Task().WhenActive())
        QuestModelBase::SubscribeToEvents();
}

// A task that counts outside the active stage keeps its subscription through this call.
void QuestModelAdventureDestroyByTag::UnsubscribeFromEvents() {
    if (Task().WhenActive())
        QuestModelBase::UnsubscribeFromEvents();
}

bool QuestModelAdventureDestroyByTag::CanCheckAtNow() const {
    // The second comparison goes by the order of the enum, so moving a stage across Completed
    // changes when entities are counted.
    return Task().WhenActive() ? Stage() == QuestStage::Activated : Stage() < QuestStage::Completed;
}

// Created matters as much as Removed: a new entity has to enter the stored ids, or its later
// removal would go unnoticed.
void QuestModelAdventureDestroyByTag::OnEvent(const adventure::EntityEvent& event) {
    if (event.Type == adventure::EntityEvent::TypeId::Removed || event.Type == adventure::EntityEvent::TypeId::Created)
        CheckComplete();
}

void QuestModelAdventureDestroyByTag::CheckComplete() {
    if (!CanCheckAtNow())
        return;
    // The counts are stored first, because the test below reads them back from the quest's data. A
    // quest whose stage is Undefined may have its counts updated here, but it is not completed.
    UpdateEntitiesCount();
    const bool done = std::ranges::all_of(Task().TaskItems(),
                                          [&](const auto& item) { return GetRemovedCount(item) >= item.Count(); });
    if (done && Stage() != QuestStage::Undefined)
        ExecuteComplete();
}

// Finds removals by comparing the ids now on the map with those stored at the last look. With {1,
// 2, 3} stored and {2, 3, 4} present, 4 has appeared and 1 is gone, so the count rises by one and
// {2, 3, 4} becomes the new baseline.
void QuestModelAdventureDestroyByTag::UpdateEntitiesCount() {
    const adventure::IAdventureContext* adventure = FindAdventure(Context().CityId);
    const adventure::TagsController* tags = adventure ? adventure->MapEntitiesTags() : nullptr;
    // Without the map nothing is seen, and a baseline taken now would count every entity as gone later.
    if (!tags)
        return;
    for (const QuestTaskAdventureDestroyByTag::TaskItem& item : Task().TaskItems()) {
        ItemData current;
        for (const adventure::IEntity* entity : tags->Get<adventure::IEntity>(item.TagSelector()))
            current.EntityIds.push_back(entity->InstanceId());
        // An item with nothing stored is being looked at for the first time: its ids become the
        // baseline and no removal is added.
        if (const std::optional<ItemData> stored = TryGetData<ItemData>(item.Id())) {
            const int64_t appeared = Missing(current.EntityIds, stored->EntityIds);
            const int64_t disappeared = Missing(stored->EntityIds, current.EntityIds);
            // Events about other entities end here for this item, without a command. An appearance
            // alone is still written, since it changes the baseline.
            if (appeared == 0 && disappeared == 0)
                continue;
            // The stored count can be any saved number, so the addition has to stop at the limit
            // instead of overflowing.
            current.RemovedCount = SaturatingAdd(stored->RemovedCount, disappeared);
        }
        const ItemDataIncrementer incrementer(item.Id(), std::move(current));
        QuestIncrementCommand(Context().CityId, Id(), incrementer).Execute();
    }
}

// Capped at the item's own count, so a surplus on one item cannot make up for another. Two items
// of 3 with 5 and 1 removed give 3 + 1 = 4 of 6. The inner max keeps the upper bound from falling
// below 0, which clamp does not allow.
int64_t QuestModelAdventureDestroyByTag::GetRemovedCount(const QuestTaskAdventureDestroyByTag::TaskItem& item) const {
    const std::optional<ItemData> stored = TryGetData<ItemData>(item.Id());
    // A saved count is outside input: one below nothing counts as nothing.
    return stored ? std::clamp<int64_t>(stored->RemovedCount, 0, std::max<int64_t>(item.Count(), 0)) : 0;
}

int64_t QuestModelAdventureDestroyByTag::RemovedTotal() const {
    int64_t total = 0;
    for (const auto& item : Task().TaskItems())
        total += GetRemovedCount(item);
    return total;
}

int64_t QuestModelAdventureDestroyByTag::CountTotal() const {
    int64_t total = 0;
    for (const auto& item : Task().TaskItems())
        total += item.Count();
    return total;
}

float QuestModelAdventureDestroyByTag::Progress() const {
    return Ratio(static_cast<double>(RemovedTotal()), static_cast<double>(CountTotal()));
}

std::string QuestModelAdventureDestroyByTag::First() const {
    return fmt::format("{}", RemovedTotal());
}

std::string QuestModelAdventureDestroyByTag::Second() const {
    return fmt::format("{}", CountTotal());
}

QuestNameArgs QuestModelAdventureDestroyByTag::GetNameArgs() const {
    return {{"Count", fmt::format("{}", static_cast<int32_t>(CountTotal()))}};
}

// One action receives the selectors of all items, finished ones included. The closure holds
// copies, so it does not depend on the model when it runs.
advisor::AdvisorSequence QuestModelAdventureDestroyByTag::GetAdvisorActions() const {
    std::vector<adventure::TagSelector> selectors;
    for (const QuestTaskAdventureDestroyByTag::TaskItem& item : Task().TaskItems())
        selectors.push_back(item.TagSelector());
    return {[cityId = Context().CityId, selectors = std::move(selectors)] {
        return std::make_shared<advisor::AdvisorFocusAdventureTag>(cityId, selectors, true, true, 0.f, 0.5f);
    }};
}

// Energy spent outside the Activated stage is not counted. The new total is written before the
// check, which reads it back: 8 stored and a Delta of 5 give 13, enough for a Count of 10. The
// total is not capped, so First would show 13.
void QuestModelAdventureEnergySpent::OnEvent(const adventure::AdventureEnergySpentEvent& event) {
    if (Stage() != QuestStage::Activated)
        return;
    const QuestDataWriter<int64_t> incrementer(CountDataId, GetData<int64_t>(CountDataId) + event.Delta);
    QuestIncrementCommand(Context().CityId, Id(), incrementer).Execute();
    CheckComplete();
}

void QuestModelAdventureEnergySpent::CheckComplete() {
    if (Stage() == QuestStage::Activated && GetData<int64_t>(CountDataId) >= Task().Count())
        ExecuteComplete();
}

float QuestModelAdventureEnergySpent::Progress() const {
    return Ratio(static_cast<double>(GetData<int64_t>(CountDataId)), Task().Count());
}

std::string QuestModelAdventureEnergySpent::First() const {
    return fmt::format("{}", GetData<int64_t>(CountDataId));
}

std::string QuestModelAdventureEnergySpent::Second() const {
    return fmt::format("{}", Task().Count());
}

QuestNameArgs QuestModelAdventureEnergySpent::GetNameArgs() const {
    return {{"Count", fmt::format("{}", Task().Count())}};
}

advisor::AdvisorSequence QuestModelAdventureEnergySpent::GetAdvisorActions() const {
    return {[cityId = Context().CityId] { return std::make_shared<advisor::AdvisorFocusAdventure>(cityId); }};
}

// Without an adventure or its map the zone counts as locked. The answer comes from the map's
// present state, so a zone unlocked before the quest became active passes the next check.
bool QuestModelAdventureUnlockFogByZoneId::ZoneUnlocked() const {
    const adventure::IAdventureContext* adventure = FindAdventure(Context().CityId);
    const adventure::IAdventureMap* map = adventure ? adventure->Map() : nullptr;
    return map && map->IsLowFogUnlocked(Task().ZoneId());
}

// One event can carry several zones; those without the task's zone are ignored.
void QuestModelAdventureUnlockFogByZoneId::OnEvent(const adventure::UnlockLowFogZones& event) {
    if (std::ranges::find(event.ZonesId, Task().ZoneId()) == event.ZonesId.end())
        return;
    CheckComplete();
    GlobalEventManager::Publish(QuestIncrementEvent{Id()});
}

// The zones in this event are not examined. The map is asked instead whether the low fog of the
// task's own zone is unlocked.
void QuestModelAdventureUnlockFogByZoneId::OnEvent(const adventure::UnlockHighFogZones&) {
    if (Stage() != QuestStage::Activated || !ZoneUnlocked())
        return;
    CheckComplete();
    GlobalEventManager::Publish(QuestIncrementEvent{Id()});
}

// An event alone never completes the quest: the map must also report the zone as unlocked.
void QuestModelAdventureUnlockFogByZoneId::CheckComplete() {
    if (Stage() == QuestStage::Activated && ZoneUnlocked())
        ExecuteComplete();
}

QuestNameArgs QuestModelAdventureUnlockFogByZoneId::GetNameArgs() const {
    return {{"Id", fmt::format("{}", int(Task().ZoneId()))}};
}

// City and zone are copied into the closure, so the action can be made without the model.
advisor::AdvisorSequence QuestModelAdventureUnlockFogByZoneId::GetAdvisorActions() const {
    return {[cityId = Context().CityId, zone = Task().ZoneId()] {
        return std::make_shared<advisor::AdvisorFocusAdventureLowFogId>(cityId, zone);
    }};
}

} // namespace ember::quests
