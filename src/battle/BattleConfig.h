#pragma once

#include "battle/CharacterData.h"
#include "session/ConfigBase.h"
#include "session/Reward.h"

namespace ember::battle {

class BattleFieldStructure;

// An enemy kind: its statistics grow with its level as a hero's do.
class BattleEnemyConfig final : public session::ConfigBase {
public:
    const city::CharacterBattleStats& BattleStats() const { return _battleStats; }

private:
    city::CharacterBattleStats _battleStats;
    DESCRIBE(BattleEnemyConfig, session::ConfigBase, _battleStats);
};

// A reference to a scene: a template under "Scenes/".
class SceneAssetReference : public AssetRef<engine::Template> {
public:
    using AssetRef::AssetRef;
    bool ReadContent(const JsonValue& json);
};

// One enemy of a battle, where it stands and how strong it is.
class EnemyOnField {
public:
    int SlotIndex() const { return _slotIndex; }
    // The level is the best hero's plus the offset, unless the entry fixes it; never below 1.
    EnemyData CalculateEnemyData(int highestHeroLevel, const BattleFieldStructure& field) const;
    int Level(int highestHeroLevel) const;
    bool IsComplete() const { return _config && _template; }

private:
    const BattleEnemyConfig* _config = nullptr;
    AssetRef<engine::Template> _template;
    int _slotIndex = 0;
    bool _levelSetManually = false;
    int _level = 0;
    int _levelOffset = 0;
    DESCRIBE(EnemyOnField, void, _config, _template, _slotIndex, _levelSetManually, _level, _levelOffset);
};

// One battle as authored: the field, the enemies in spawn order, what a win pays and the enemy squad's name.
class BattleConfig final : public session::ConfigBase {
public:
    const std::vector<EnemyOnField>& EnemiesOnField() const { return _enemiesOnField; }
    const SceneAssetReference& BattleFieldScene() const { return _battleFieldScene; }
    const session::Rewards& Rewards() const { return _rewards; }
    const std::string& BattleName() const { return _battleName; }

    std::vector<EnemyData> GetEnemiesData(int highestHeroLevel, const BattleFieldStructure& field) const;
    // Logs the first slot index that two entries share. The field's own check comes when a battle starts.
    bool Validate() const;

private:
    void Read(ContentReader& reader, const JsonValue& json) override;

    std::vector<EnemyOnField> _enemiesOnField;
    SceneAssetReference _battleFieldScene;
    session::Rewards _rewards;
    std::string _battleName;
    DESCRIBE(BattleConfig, session::ConfigBase, _enemiesOnField, _battleFieldScene, _rewards, _battleName);
};

} // namespace ember::battle
