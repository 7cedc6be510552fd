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

#define EMBER_QUEST_TASK(Kind, ...)                                                                                    \
    std::string_view KindName() const override {                                                                       \
        return DescribedName;                                                                                          \
    }                                                                                                                  \
    std::string DebugLabel() const override;                                                                           \
    DESCRIBE(Kind, QuestTaskBase, __VA_ARGS__)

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

// At least `Count` citizens. The selector only picks what the quest's hint points at.
class QuestTaskCitizensCap final : public QuestTaskBase {
public:
    int Count() const { return _count; }
    const adventure::TagSelector& TagSelector() const { return _tagSelector; }

private:
    int _count = 0;
    adventure::TagSelector _tagSelector;
    EMBER_QUEST_TASK(QuestTaskCitizensCap, _count, _tagSelector);
};

// Meals eaten while the quest runs.
class QuestTaskCitizenEat final : public QuestTaskBase {
public:
    int Count() const { return _count; }

private:
    int _count = 0;
    EMBER_QUEST_TASK(QuestTaskCitizenEat, _count);
};

// So much of the resource received while the quest runs.
class QuestTaskCollectResource final : public QuestTaskBase {
public:
    const city::CityResourceConfig* Id() const { return _id; }
    const BigDouble& Count() const { return _count; }

private:
    const city::CityResourceConfig* _id = nullptr;
    BigDouble _count;
    EMBER_QUEST_TASK(QuestTaskCollectResource, _id, _count);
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

// So much of the resource in stock.
class QuestTaskResourceCap final : public QuestTaskBase {
public:
    const city::CityResourceConfig* Id() const { return _id; }
    const BigDouble& Count() const { return _count; }

private:
    const city::CityResourceConfig* _id = nullptr;
    BigDouble _count;
    EMBER_QUEST_TASK(QuestTaskResourceCap, _id, _count);
};

// So much of the resource received by the city since it began.
class QuestTaskResourceTotal final : public QuestTaskBase {
public:
    const city::CityResourceConfig* Id() const { return _id; }
    const BigDouble& Count() const { return _count; }

private:
    const city::CityResourceConfig* _id = nullptr;
    BigDouble _count;
    EMBER_QUEST_TASK(QuestTaskResourceTotal, _id, _count);
};

// Citizen-sunrises while the quest runs: each dawn adds the number of citizens.
class QuestTaskSunrise final : public QuestTaskBase {
public:
    int Count() const { return _count; }

private:
    int _count = 0;
    EMBER_QUEST_TASK(QuestTaskSunrise, _count);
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

// Energy spent on the map's prices while the quest runs.
class QuestTaskAdventureEnergySpent final : public QuestTaskBase {
public:
    int Count() const { return _count; }

private:
    int _count = 0;
    EMBER_QUEST_TASK(QuestTaskAdventureEnergySpent, _count);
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

// The kinds below measure nothing: their quests finish by themselves a little after they show.
class QuestTaskWinBattleCount final : public QuestTaskBase {
    int _count = 0;
    EMBER_QUEST_TASK(QuestTaskWinBattleCount, _count);
};

class QuestTaskWinBattleId final : public QuestTaskBase {
    std::string _id;
    EMBER_QUEST_TASK(QuestTaskWinBattleId, _id);
};

class QuestTaskOpenChestCount final : public QuestTaskBase {
    int _count = 0;
    EMBER_QUEST_TASK(QuestTaskOpenChestCount, _count);
};

class QuestTaskOpenChestId final : public QuestTaskBase {
    const shop::GachaConfig* _id = nullptr;
    EMBER_QUEST_TASK(QuestTaskOpenChestId, _id);
};

class QuestTaskWatchAds final : public QuestTaskBase {
    int _count = 0;
    EMBER_QUEST_TASK(QuestTaskWatchAds, _count);
};

class QuestTaskCompleteTutorial final : public QuestTaskBase {
public:
    const std::string& Id() const { return _id; }

private:
    std::string _id;
    EMBER_QUEST_TASK(QuestTaskCompleteTutorial, _id);
};

#undef EMBER_QUEST_TASK

} // namespace ember::quests
