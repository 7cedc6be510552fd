#pragma once

#include "city/config/HeroConfig.h"
#include "engine/Math.h"

namespace ember::battle {

// How a fighter fights, fixed for the whole battle.
struct CharacterData {
    // At that level.
    static CharacterData From(const city::CharacterBattleStats& stats, int level) {
        return {
            .Health = stats.GetParamValue(city::HeroBattleParams::Health, level),
            .AttackDamage = stats.GetParamValue(city::HeroBattleParams::Attack, level),
            .AttackDistance = stats.AttackDistance(),
            .AttackCooldown = stats.AttackCooldown(),
            .Defense = stats.GetParamValue(city::HeroBattleParams::Defense, level),
            .Strength = stats.GetStrength(level),
            .BehaviourType = stats.BehaviourType(),
            .MoveSpeed = stats.MoveSpeed(),
        };
    }

    float Health = 0;
    float AttackDamage = 0;
    float AttackDistance = 0;
    // In seconds.
    float AttackCooldown = 0;
    float Defense = 0;
    // The rating that the player is shown.
    float Strength = 0;
    city::CharacterBehaviourType BehaviourType{};
    float MoveSpeed = 0;
};

struct HeroData : CharacterData {
    bool IsFront() const { return Class == city::HeroClass::Warrior || Class == city::HeroClass::Tank; }

    AssetRef<engine::Template> Template;
    AssetRef<Sprite> Icon;
    city::HeroClass Class{};
    int Level = 0;
};

// Made for one fight from its configuration entry.
struct EnemyData : CharacterData {
    AssetRef<engine::Template> Template;
    // Where the enemy starts, in the world.
    Vec3 FieldPosition{};
    // The level written in the entry, even when the fight worked out another. Only the spawn log shows it.
    int Level = 0;
};

} // namespace ember::battle
