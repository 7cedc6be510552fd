#pragma once

#include "adventure/tags/TagSelector.h"
#include "foundation/BigDouble.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ember::city {
class BuildingConfig;
class BuildingUpgradeConfig;
class CityResourceConfig;
class HeroConfig;
} // namespace ember::city

namespace ember::shop {
class GachaConfig;
}

namespace ember::inline engine {
class Asset;
}

// What a quest asks of the player. The class of a task is its kind: it picks the quest's model, and its short name
// keys the kind's entry in the board's task types, so the class names are authored data.
namespace ember::quests {

class QuestTaskBase {
public:
    virtual ~QuestTaskBase() = default;

    // The class's own name, such as "QuestTaskCollectResource".
    virtual std::string_view KindName() const = 0;
    // The task's figures, for designers and for the quests whose kind has no model yet.
    virtual std::string DebugLabel() const = 0;

protected:
    // Empty for a missing asset.
    static std::string GetAssetName(const Asset* asset);

    DESCRIBE(QuestTaskBase, void);
};

// A kind's name is its class's.
#define EMBER_QUEST_KIND(Kind, Base, ...)                                                                              \
    std::string_view KindName() const override {                                                                       \
        return DescribedName;                                                                                          \
    }                                                                                                                  \
    DESCRIBE(Kind, Base __VA_OPT__(, ) __VA_ARGS__)

// A kind with fields and a label of its own.
#define EMBER_QUEST_TASK(Kind, ...)                                                                                    \
    std::string DebugLabel() const override;                                                                           \
    EMBER_QUEST_KIND(Kind, QuestTaskBase, __VA_ARGS__)

// The fields and label that several kinds share. A shape is no kind: content names only kinds.

// How many times something happens while the quest runs.
class QuestTaskCount : public QuestTaskBase {
public:
    int Count() const { return _count; }
    std::string DebugLabel() const override;

private:
    int _count = 0;
    DESCRIBE(QuestTaskCount, QuestTaskBase, _count);
};

// The same, labelled as so many times.
class QuestTaskTimes : public QuestTaskCount {
public:
    std::string DebugLabel() const override;

private:
    DESCRIBE(QuestTaskTimes, QuestTaskCount);
};

// So much of a resource.
class QuestTaskResourceAmount : public QuestTaskBase {
public:
    const city::CityResourceConfig* Id() const { return _id; }
    const BigDouble& Count() const { return _count; }
    std::string DebugLabel() const override;

private:
    const city::CityResourceConfig* _id = nullptr;
    BigDouble _count;
    DESCRIBE(QuestTaskResourceAmount, QuestTaskBase, _id, _count);
};

// Something that content names by its id.
class QuestTaskNamed : public QuestTaskBase {
public:
    const std::string& Id() const { return _id; }
    std::string DebugLabel() const override { return _id; }

private:
    std::string _id;
    DESCRIBE(QuestTaskNamed, QuestTaskBase, _id);
};

// The kinds of the shapes: each a name for content and the task types, with the fields and label of its shape.

// Meals eaten while the quest runs.
class QuestTaskCitizenEat final : public QuestTaskTimes {
    EMBER_QUEST_KIND(QuestTaskCitizenEat, QuestTaskTimes);
};

// Citizen-sunrises while the quest runs: each dawn adds the number of citizens.
class QuestTaskSunrise final : public QuestTaskCount {
    EMBER_QUEST_KIND(QuestTaskSunrise, QuestTaskCount);
};

// So much of the resource received while the quest runs.
class QuestTaskCollectResource final : public QuestTaskResourceAmount {
    EMBER_QUEST_KIND(QuestTaskCollectResource, QuestTaskResourceAmount);
};

// So much of the resource in stock.
class QuestTaskResourceCap final : public QuestTaskResourceAmount {
    EMBER_QUEST_KIND(QuestTaskResourceCap, QuestTaskResourceAmount);
};

// So much of the resource received by the city since it began.
class QuestTaskResourceTotal final : public QuestTaskResourceAmount {
    EMBER_QUEST_KIND(QuestTaskResourceTotal, QuestTaskResourceAmount);
};

// Energy spent on the map's prices while the quest runs.
class QuestTaskAdventureEnergySpent final : public QuestTaskCount {
    EMBER_QUEST_KIND(QuestTaskAdventureEnergySpent, QuestTaskCount);
};

// The tutorial of the id completed.
class QuestTaskCompleteTutorial final : public QuestTaskNamed {
    EMBER_QUEST_KIND(QuestTaskCompleteTutorial, QuestTaskNamed);
};

// These measure nothing: their quests finish by themselves a little after they show.
class QuestTaskWinBattleCount final : public QuestTaskCount {
    EMBER_QUEST_KIND(QuestTaskWinBattleCount, QuestTaskCount);
};
class QuestTaskWinBattleId final : public QuestTaskNamed {
    EMBER_QUEST_KIND(QuestTaskWinBattleId, QuestTaskNamed);
};
class QuestTaskOpenChestCount final : public QuestTaskTimes {
    EMBER_QUEST_KIND(QuestTaskOpenChestCount, QuestTaskTimes);
};
class QuestTaskWatchAds final : public QuestTaskTimes {
    EMBER_QUEST_KIND(QuestTaskWatchAds, QuestTaskTimes);
};

// At least `Count` citizens. The selector only picks what the quest's hint points at.
class QuestTaskCitizensCap final : public QuestTaskCount {
public:
    const adventure::TagSelector& TagSelector() const { return _tagSelector; }

private:
    adventure::TagSelector _tagSelector;
    EMBER_QUEST_KIND(QuestTaskCitizensCap, QuestTaskCount, _tagSelector);
};

// At least `Count` workers at the building.
class QuestTaskAssignWorker final : public QuestTaskBase {
public:
    const city::BuildingConfig* Id() const { return _id; }
    int Count() const { return _count; }

private:
    const city::BuildingConfig* _id = nullptr;
    int _count = 0;
    EMBER_QUEST_TASK(QuestTaskAssignWorker, _id, _count);
};

// As much of the resource as the city made in `Seconds` of real time, at the rate of when the quest took its slot.
class QuestTaskCollectResourceTimed final : public QuestTaskBase {
public:
    const city::CityResourceConfig* Id() const { return _id; }
    int64_t Seconds() const { return _sec; }

private:
    const city::CityResourceConfig* _id = nullptr;
    int64_t _sec = 0;
    EMBER_QUEST_TASK(QuestTaskCollectResourceTimed, _id, _sec);
};

// The building stands, at level 1 or more.
class QuestTaskBuildingConstruct final : public QuestTaskBase {
public:
    const city::BuildingConfig* Id() const { return _id; }

private:
    const city::BuildingConfig* _id = nullptr;
    EMBER_QUEST_TASK(QuestTaskBuildingConstruct, _id);
};

class QuestTaskBuildingLevelUp final : public QuestTaskBase {
public:
    const city::BuildingConfig* Id() const { return _id; }
    int Level() const { return _level; }

private:
    const city::BuildingConfig* _id = nullptr;
    int _level = 0;
    EMBER_QUEST_TASK(QuestTaskBuildingLevelUp, _id, _level);
};

class QuestTaskBuildingUpgrade final : public QuestTaskBase {
public:
    const city::BuildingConfig* Id() const { return _id; }
    const city::BuildingUpgradeConfig* UpgradeId() const { return _upgradeId; }
    int Level() const { return _level; }

private:
    const city::BuildingConfig* _id = nullptr;
    const city::BuildingUpgradeConfig* _upgradeId = nullptr;
    int _level = 0;
    EMBER_QUEST_TASK(QuestTaskBuildingUpgrade, _id, _upgradeId, _level);
};

// So many of the map's entities that each item's selector picks gone from the map.
class QuestTaskAdventureDestroyByTag final : public QuestTaskBase {
public:
    class TaskItem {
    public:
        // Where the item's progress is kept in the quest's data; two items with one id share it.
        const std::string& Id() const { return _id; }
        int Count() const { return _count; }
        const adventure::TagSelector& TagSelector() const { return _tagSelector; }
        std::string DebugLabel() const;

    private:
        std::string _id;
        int _count = 0;
        adventure::TagSelector _tagSelector;
        DESCRIBE(TaskItem, void, _id, _count, _tagSelector);
    };

    // Whether only what disappears while the quest runs counts.
    bool WhenActive() const { return _whenActive; }
    const std::vector<TaskItem>& TaskItems() const { return _taskItems; }

private:
    bool _whenActive = false;
    std::vector<TaskItem> _taskItems;
    EMBER_QUEST_TASK(QuestTaskAdventureDestroyByTag, _whenActive, _taskItems);
};

class QuestTaskAdventureUnlockFogByZoneId final : public QuestTaskBase {
public:
    // A zone of the low fog.
    uint8_t ZoneId() const { return _zoneId; }

private:
    uint8_t _zoneId = 0;
    EMBER_QUEST_TASK(QuestTaskAdventureUnlockFogByZoneId, _zoneId);
};

// Some hero at `Level` or more.
class QuestTaskHeroAnyLevelUp final : public QuestTaskBase {
public:
    int Level() const { return _level; }

private:
    int _level = 0;
    EMBER_QUEST_TASK(QuestTaskHeroAnyLevelUp, _level);
};

class QuestTaskHeroIdLevelUp final : public QuestTaskBase {
public:
    const city::HeroConfig* Id() const { return _id; }
    int Level() const { return _level; }

private:
    const city::HeroConfig* _id = nullptr;
    int _level = 0;
    EMBER_QUEST_TASK(QuestTaskHeroIdLevelUp, _id, _level);
};

// Measures nothing, as the kinds of winning battles.
class QuestTaskOpenChestId final : public QuestTaskBase {
    const shop::GachaConfig* _id = nullptr;
    EMBER_QUEST_TASK(QuestTaskOpenChestId, _id);
};

#undef EMBER_QUEST_TASK
#undef EMBER_QUEST_KIND

} // namespace ember::quests
