#pragma once

#include "city/config/HeroConfig.h"
#include "engine/Math.h"

namespace ember::battle {

// How a fighter fights, fixed for the whole battle.
class CharacterData {
public:
    CharacterData() = default;
    CharacterData(float health, float attackDamage, float attackDistance, float attackCooldown, float defense,
                  float strength, city::CharacterBehaviourType behaviourType, float moveSpeed)
        : _health(health),
          _attackDamage(attackDamage),
          _attackDistance(attackDistance),
          _attackCooldown(attackCooldown),
          _defense(defense),
          _strength(strength),
          _behaviourType(behaviourType),
          _moveSpeed(moveSpeed) {}

    // At that level.
    static CharacterData From(const city::CharacterBattleStats& stats, int level) {
        return {stats.GetParamValue(city::HeroBattleParams::Health, level),
                stats.GetParamValue(city::HeroBattleParams::Attack, level),
                stats.AttackDistance(),
                stats.AttackCooldown(),
                stats.GetParamValue(city::HeroBattleParams::Defense, level),
                stats.GetStrength(level),
                stats.BehaviourType(),
                stats.MoveSpeed()};
    }

    float Health() const { return _health; }
    float AttackDamage() const { return _attackDamage; }
    // Between the two fighters' heads.
    float AttackDistance() const { return _attackDistance; }
    // In seconds.
    float AttackCooldown() const { return _attackCooldown; }
    float Defense() const { return _defense; }
    // The rating that the player is shown.
    float Strength() const { return _strength; }
    city::CharacterBehaviourType BehaviourType() const { return _behaviourType; }
    float MoveSpeed() const { return _moveSpeed; }

private:
    float _health = 0;
    float _attackDamage = 0;
    float _attackDistance = 0;
    float _attackCooldown = 0;
    float _defense = 0;
    float _strength = 0;
    city::CharacterBehaviourType _behaviourType{};
    float _moveSpeed = 0;
};

struct HeroData : CharacterData {
    bool IsFront() const { return Class == city::HeroClass::Warrior || Class == city::HeroClass::Tank; }

    AssetRef<engine::Template> Template;
    AssetRef<Sprite> Icon;
    city::HeroClass Class{};
    int Level = 0;
};

// Made for one fight from its configuration entry.
class EnemyData : public CharacterData {
public:
    EnemyData() = default;
    explicit EnemyData(const CharacterData& data, AssetRef<engine::Template> enemyTemplate = {},
                       Vec3 fieldPosition = {}, int level = 0)
        : CharacterData(data), Level(level), _template(std::move(enemyTemplate)), _fieldPosition(fieldPosition) {}

    const AssetRef<engine::Template>& Template() const { return _template; }
    // Where the enemy starts, in the world.
    Vec3 FieldPosition() const { return _fieldPosition; }

    // The level written in the entry, even when the fight worked out another. Only the spawn log shows it.
    int Level = 0;

private:
    AssetRef<engine::Template> _template;
    Vec3 _fieldPosition{};
};

} // namespace ember::battle
