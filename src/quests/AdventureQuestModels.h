#pragma once

#include "adventure/AdventureEvents.h"
#include "quests/CountedQuestModels.h"
#include "quests/QuestCommands.h"
#include "quests/QuestModelBase.h"
#include "quests/QuestTasks.h"

#include <cstdint>
#include <vector>

// The models that watch the map round the city. Without a running adventure for their city they read nothing: no
// entities, no energy, no fog lifted.
namespace ember::quests {

// One item's record in a destroy-by-tag quest's data, under the item's id: the entities that the item's selector picked
// at the last look, and how many of those it has seen go. A new one replaces the old one whole. Its saved type is its
// own name, which no other record shares.
struct AdventureDestroyByTagItemData {
    std::vector<int32_t> EntityIds;
    int64_t RemovedCount = 0;
    DESCRIBE(AdventureDestroyByTagItemData, void, EntityIds, RemovedCount);
};

// Counts, for each item, the entities that its selector picked and that have gone since: taken off the map, or changed
// so that it picks them no more. Those that come only join the baseline, which the first look takes.
class QuestModelAdventureDestroyByTag final : public QuestModelOf<QuestTaskAdventureDestroyByTag>,
                                              public ISubscriber<adventure::EntityEvent>,
                                              public IQuestDoubleValueProgress {
public:
    using ItemData = AdventureDestroyByTagItemData;

    class ItemDataIncrementer final : public QuestIncrementCommand::IIncrementer {
    public:
        ItemDataIncrementer(std::string dataId, ItemData data) : _dataId(std::move(dataId)), _data(std::move(data)) {}
        void Apply(const std::string& questId, QuestsState& setter) const override;

    private:
        std::string _dataId;
        ItemData _data;
    };

    // Without `WhenActive` it listens from the start, also while its quest waits for its turn.
    QuestModelAdventureDestroyByTag(std::string id, const QuestObserveContext& context,
                                    const QuestTaskAdventureDestroyByTag& task);

    void CheckComplete() override;
    float Progress() const override;
    std::string First() const override;
    std::string Second() const override;
    QuestNameArgs GetNameArgs() const override;
    // Frames the first entity that some item's selector picks, with an arrow and a highlight.
    advisor::AdvisorSequence GetAdvisorActions() const override;

    // Capped at the item's count; the record keeps counting.
    int64_t GetRemovedCount(const QuestTaskAdventureDestroyByTag::TaskItem& item) const;

protected:
    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;

private:
    void OnEvent(const adventure::EntityEvent& event) override;
    bool CanCheckAtNow() const;
    void UpdateEntitiesCount();
    int64_t RemovedTotal() const;
    int64_t CountTotal() const;
};

// Energy spent on the map's prices while the quest is active and in a slot.
class QuestModelAdventureEnergySpent final : public QuestModelOf<QuestTaskAdventureEnergySpent>,
                                             public ISubscriber<adventure::AdventureEnergySpentEvent>,
                                             public IQuestDoubleValueProgress {
public:
    static constexpr char CountDataId[] = "Count";

    using QuestModelOf::QuestModelOf;

    void CheckComplete() override;
    float Progress() const override;
    std::string First() const override;
    std::string Second() const override;
    QuestNameArgs GetNameArgs() const override;
    // Brings the camera out onto the land.
    advisor::AdvisorSequence GetAdvisorActions() const override;

private:
    void OnEvent(const adventure::AdventureEnergySpentEvent& event) override;
};

// Done once the low fog of its zone has lifted, before its turn or after. A zone that the city's way reached while
// high fog lay over it is open only once that lifts, with no lift of low fog to say so: the high fog's lift is heard
// too, or the quest would wait for a claim of another.
class QuestModelAdventureUnlockFogByZoneId final : public QuestModelOf<QuestTaskAdventureUnlockFogByZoneId>,
                                                   public ISubscriber<adventure::UnlockLowFogZones>,
                                                   public ISubscriber<adventure::UnlockHighFogZones> {
public:
    using QuestModelOf::QuestModelOf;

    void CheckComplete() override;
    float Progress() const override { return ZoneUnlocked() ? 1.f : 0.f; }
    QuestNameArgs GetNameArgs() const override;
    // Brings the camera to the zone.
    advisor::AdvisorSequence GetAdvisorActions() const override;

    bool ZoneUnlocked() const;

private:
    void OnEvent(const adventure::UnlockLowFogZones& event) override;
    void OnEvent(const adventure::UnlockHighFogZones& event) override;
};

} // namespace ember::quests
