/*
 * Turns authored battles into the data that fighters are made from, and refuses unusable content
 * while it is read. Read checks each entry by itself, and Validate looks for clashes between
 * entries. Whether a slot exists on the field is not known here; BattleCore checks that before a
 * battle.
 */
#include "battle/BattleConfig.h"

#include "base/Error.h"
#include "base/JsonValue.h"
#include "base/Log.h"
#include "battle/BattleField.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>

namespace ember::battle {

bool SceneAssetReference::ReadContent(const JsonValue& json) {
    if (!json.AsString().starts_with("Scenes/"))
        throw InvalidDataError("\"{}\" is not a scene", json.AsString());
    return AssetKey::ReadContent(json);
}

int EnemyOnField::Level(int highestHeroLevel) const {
    // Both may be anything that content holds.
    const int64_t level = _levelSetManually ? _level : int64_t{highestHeroLevel} + _levelOffset;
    return static_cast<int>(std::clamp<int64_t>(level, 1, std::numeric_limits<int>::max()));
}

EnemyData EnemyOnField::CalculateEnemyData(int highestHeroLevel, const BattleFieldStructure& field) const {
    return EnemyData(CharacterData::From(Required(_config).BattleStats(), Level(highestHeroLevel)), _template,
                     field.GetEnemySlotPositionByIndex(_slotIndex), _level);
}

std::vector<EnemyData> BattleConfig::GetEnemiesData(int highestHeroLevel, const BattleFieldStructure& field) const {
    std::vector<EnemyData> enemies;
    for (const EnemyOnField& entry : _enemiesOnField)
        enemies.push_back(entry.CalculateEnemyData(highestHeroLevel, field));
    return enemies;
}

bool BattleConfig::Validate() const {
    std::set<int> seen;
    for (const EnemyOnField& entry : _enemiesOnField) {
        // insert reports false for an index already present: with slots 0, 2, 2 the third entry is
        // logged.
        if (!seen.insert(entry.SlotIndex()).second) {
            Log::Error("Battle Config error: {} Several enemies are set to the same slot index: {}", Name(),
                       entry.SlotIndex());
            return false;
        }
    }
    return true;
}

void BattleConfig::Read(ContentReader& reader, const JsonValue& json) {
    // The base fills the fields first; the checks below look at the result.
    ConfigBase::Read(reader, json);
    for (const EnemyOnField& entry : _enemiesOnField) {
        if (entry.SlotIndex() < 0)
            throw InvalidDataError("an enemy's slot index is {}", entry.SlotIndex());
        session::RequireField(entry.IsComplete(), "enemiesOnField");
    }
    session::RequireEntries(_rewards, "rewards");
    // Shared slots are logged but do not stop the config from loading.
    Validate();
}

} // namespace ember::battle
