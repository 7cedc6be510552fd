/*
 * Builds the short text that shows a quest task's figures. Each label is formatted from the task's
 * own fields, and a task that points to an asset shows the short name cut from that asset's key.
 * The labels keep no state and change nothing.
 */
#include "quests/QuestTasks.h"

#include "city/config/BuildingConfig.h"
#include "city/config/BuildingUpgradeConfig.h"
#include "city/config/CityResourceConfig.h"
#include "city/config/HeroConfig.h"
#include "shop/GachaConfig.h"

#include <fmt/format.h>

namespace ember::quests {

// Keeps what follows the last "/" or "#" of the key: "a/b#c" gives "c".
std::string QuestTaskBase::GetAssetName(const Asset* asset) {
    if (!asset)
        return {};
    const std::string& key = asset->Key();
    // With neither character in the key, find_last_of gives npos, and npos + 1 wraps to 0, so the
    // whole key is returned.
    return key.substr(key.find_last_of("/#") + 1);
}

std::string QuestTaskCount::DebugLabel() const {
    return fmt::format("{}", _count);
}

std::string QuestTaskTimes::DebugLabel() const {
    return fmt::format("{} times", Count());
}

std::string QuestTaskResourceAmount::DebugLabel() const {
    return fmt::format("{} {}", GetAssetName(_id), _count.ToString());
}

std::string QuestTaskAssignWorker::DebugLabel() const {
    return fmt::format("{} {} times", GetAssetName(_id), _count);
}

std::string QuestTaskCollectResourceTimed::DebugLabel() const {
    return fmt::format("{} {} sec", GetAssetName(_id), _sec);
}

std::string QuestTaskBuildingConstruct::DebugLabel() const {
    return GetAssetName(_id);
}

std::string QuestTaskBuildingLevelUp::DebugLabel() const {
    return fmt::format("{} level {}", GetAssetName(_id), _level);
}

// The upgrade's name, not the building's.
std::string QuestTaskBuildingUpgrade::DebugLabel() const {
    return fmt::format("{} level {}", GetAssetName(_upgradeId), _level);
}

std::string QuestTaskAdventureDestroyByTag::TaskItem::DebugLabel() const {
    return fmt::format("{}:{}", _id, _count);
}

std::string QuestTaskAdventureDestroyByTag::DebugLabel() const {
    std::string label;
    // The comma goes in only once the label has text: items "a" with 2 and "b" with 3 give
    // "a:2,b:3", and no items give an empty label.
    for (const TaskItem& item : _taskItems)
        label += (label.empty() ? "" : ",") + item.DebugLabel();
    return label;
}

std::string QuestTaskAdventureUnlockFogByZoneId::DebugLabel() const {
    // fmt prints a uint8_t as a number, not as a character.
    return fmt::format("{}", _zoneId);
}

std::string QuestTaskHeroAnyLevelUp::DebugLabel() const {
    return fmt::format("LV.{}", _level);
}

std::string QuestTaskHeroIdLevelUp::DebugLabel() const {
    return fmt::format("{} LV.{}", GetAssetName(_id), _level);
}

std::string QuestTaskOpenChestId::DebugLabel() const {
    return GetAssetName(_id);
}

} // namespace ember::quests
