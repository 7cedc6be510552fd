#pragma once

#include "engine/assets/AssetRef.h"
#include "foundation/BigDouble.h"
#include "session/ConfigBase.h"
#include "session/requirements/IRequirement.h"

namespace ember::inline engine {
class Sprite;
class Template;
} // namespace ember::inline engine

namespace ember::city {

class SpecializationConfig;

enum class HeroRarity { Unknown, Common, Epic, Legendary };
DESCRIBE_ENUM(HeroRarity, Unknown, Common, Epic, Legendary);

enum class HeroClass { Unknown, Warrior, Ranger, Tank, Healer };
DESCRIBE_ENUM(HeroClass, Unknown, Warrior, Ranger, Tank, Healer);

enum class HeroObtainSource { Unknown, Adventure, Shop };
DESCRIBE_ENUM(HeroObtainSource, Unknown, Adventure, Shop);

enum class HeroBattleParams { Health = 1, Attack, Defense };
DESCRIBE_ENUM(HeroBattleParams, Health, Attack, Defense);

enum class CharacterBehaviourType { Melee, Range };
DESCRIBE_ENUM(CharacterBehaviourType, Melee, Range);

class Ability {
public:
    const AssetRef<Sprite>& IconAsset() const { return _iconAsset; }

private:
    AssetRef<Sprite> _iconAsset;
    DESCRIBE(Ability, void, _iconAsset);
};

// How a hero or an enemy fights, and how that grows with its level.
class CharacterBattleStats {
public:
    class ParamData {
    public:
        HeroBattleParams ParamId() const { return _paramId; }
        // start + base x mult ^ level - base, cut to a whole number
        float GetValue(int level) const;

    private:
        HeroBattleParams _paramId{};
        double _startValue = 10;
        double _baseValue = 5;
        double _mult = 1.1;
        DESCRIBE(ParamData, void, _paramId, _startValue, _baseValue, _mult);
    };

    const std::vector<ParamData>& Params() const { return _params; }
    const std::vector<Ability>& Abilities() const { return _abilities; }
    CharacterBehaviourType BehaviourType() const { return _behaviourType; }
    float MoveSpeed() const { return _moveSpeed; }
    float AttackDistance() const { return _attackDistance; }
    float AttackCooldown() const { return _attackCooldown; }

    // 0 for a parameter that it lacks.
    float GetParamValue(HeroBattleParams paramId, int level) const;
    float GetStrength(int level) const;

private:
    std::vector<ParamData> _params;
    std::vector<Ability> _abilities;
    CharacterBehaviourType _behaviourType = CharacterBehaviourType::Melee;
    float _strengthBase = 0;
    float _moveSpeed = 0;
    float _attackDistance = 0;
    float _attackCooldown = 0;
    DESCRIBE(CharacterBattleStats, void, _params, _abilities, _behaviourType, _strengthBase, _moveSpeed,
             _attackDistance, _attackCooldown);
};

// One hero, as authored. Levels are bought with experience and grades with the hero's own shards; the grade caps the
// level. `CityHeroRuntimeConfig` is the levelled form.
class HeroConfig : public session::ConfigBase {
public:
    // Prices keep this many leading digits.
    static constexpr int RoundDigits = 2;

    HeroRarity Rarity() const { return _rarity; }
    HeroClass Class() const { return _class; }
    HeroObtainSource ObtainSource() const { return _obtainSource; }
    const std::string& NameTextId() const { return _nameTextId; }
    const AssetRef<Sprite>& IconAsset() const { return _iconAsset; }
    const AssetRef<Sprite>& SmallIconAsset() const { return _smallIconAsset; }
    const AssetRef<Sprite>& FullIconAsset() const { return _fullIconAsset; }
    const AssetRef<Sprite>& ShardIconAsset() const { return _shardIconAsset; }
    const AssetRef<Template>& CityView() const { return _cityView; }
    const AssetRef<Template>& AdventureView() const { return _adventureView; }
    const SpecializationConfig* Specialization() const { return _specialization; }
    // The hero's weight in a random draw of shards, and what must hold for the hero to be drawn.
    float ShardWeight() const { return _shardWeight; }
    const session::Requirements& Requirements() const { return _requirements; }
    const CharacterBattleStats& BattleConfig() const { return _battleConfig; }
    const AssetRef<Template>& BattleView() const { return _battleView; }

    // The price of leaving a level or a grade; at least 1.
    BigDouble GetExpPriceForLevel(int level) const;
    int GetShardsPriceForLevel(int grade) const;

private:
    HeroRarity _rarity = HeroRarity::Unknown;
    HeroClass _class = HeroClass::Unknown;
    HeroObtainSource _obtainSource = HeroObtainSource::Unknown;
    std::string _nameTextId;
    AssetRef<Sprite> _iconAsset;
    AssetRef<Sprite> _smallIconAsset;
    AssetRef<Sprite> _fullIconAsset;
    AssetRef<Sprite> _shardIconAsset;
    AssetRef<Template> _cityView;
    AssetRef<Template> _adventureView;
    const SpecializationConfig* _specialization = nullptr;
    float _shardWeight = 0;
    session::Requirements _requirements;
    BigDouble _startExp = 100;
    BigDouble _baseExp = 100;
    double _multExp = 1.06;
    int _startShards = 1;
    int _baseShards = 1;
    double _multShards = 1.05;
    CharacterBattleStats _battleConfig;
    AssetRef<Template> _battleView;
    DESCRIBE(HeroConfig, ConfigBase, _rarity, _class, _obtainSource, _nameTextId, _iconAsset, _smallIconAsset,
             _fullIconAsset, _shardIconAsset, _cityView, _adventureView, _specialization, _shardWeight, _requirements,
             _startExp, _baseExp, _multExp, _startShards, _baseShards, _multShards, _battleConfig, _battleView);
};

} // namespace ember::city
