/*
 * Holds the heroes of a city together with the tables and numbers that apply to all of them. The
 * rarity, class and obtain source tables are keyed by enum and give the texts and images for a
 * hero's matching field. The grade numbers set how far a hero can be levelled and how its grade is
 * drawn. OnAfterLoad checks the data, and GetGradeSlotTier relies on that check.
 */
#pragma once

#include "city/config/HeroConfig.h"
#include "engine/Math.h"

namespace ember::city {

// How one rarity is presented. A HeroConfig stores only the enum value, and GetRarityConfig leads
// from there to this entry.
class HeroRarityConfig {
public:
    HeroRarity Rarity() const { return _rarity; }
    const std::string& NameTextId() const { return _nameTextId; }
    const AssetRef<Sprite>& BackgroundAsset() const { return _backgroundAsset; }
    const AssetRef<Sprite>& FrameIconAsset() const { return _frameIconAsset; }
    const AssetRef<Sprite>& ShardIconAsset() const { return _shardIconAsset; }
    Color GetColor() const { return _color; }

private:
    // An entry whose rarity was not authored stays Unknown, and is then what a lookup of Unknown
    // finds.
    HeroRarity _rarity = HeroRarity::Unknown;
    std::string _nameTextId;
    AssetRef<Sprite> _backgroundAsset;
    AssetRef<Sprite> _frameIconAsset;
    AssetRef<Sprite> _shardIconAsset;
    Color _color = Color::White();
    DESCRIBE(HeroRarityConfig, void, _rarity, _nameTextId, _backgroundAsset, _frameIconAsset, _shardIconAsset, _color);
};

class HeroClassConfig {
public:
    HeroClass Class() const { return _class; }
    const std::string& NameTextId() const { return _nameTextId; }
    const AssetRef<Sprite>& IconAsset() const { return _iconAsset; }

private:
    HeroClass _class = HeroClass::Unknown;
    std::string _nameTextId;
    AssetRef<Sprite> _iconAsset;
    DESCRIBE(HeroClassConfig, void, _class, _nameTextId, _iconAsset);
};

class HeroObtainSourceConfig {
public:
    HeroObtainSource ObtainSource() const { return _obtainSource; }
    const std::string& HowObtainTextId() const { return _howObtainTextId; }
    const AssetRef<Sprite>& HowObtainIconAsset() const { return _howObtainIconAsset; }

private:
    HeroObtainSource _obtainSource = HeroObtainSource::Unknown;
    std::string _howObtainTextId;
    AssetRef<Sprite> _howObtainIconAsset;
    DESCRIBE(HeroObtainSourceConfig, void, _obtainSource, _howObtainTextId, _howObtainIconAsset);
};

// The heroes that can be owned in a city, and the rules that they share.
class HeroCollectionConfig : public session::ConfigBase {
public:
    const std::vector<HeroRarityConfig>& Rarities() const { return _rarities; }
    const std::vector<HeroClassConfig>& Classes() const { return _classes; }
    const std::vector<HeroObtainSourceConfig>& ObtainSources() const { return _obtainSources; }
    // The heroes are pointed to, not owned. CityRuntimeConfig makes one runtime hero for each
    // entry, in this order.
    const std::vector<const HeroConfig*>& Heroes() const { return _heroes; }
    // The share of a bonus that a hero of another trade gives.
    double WrongSpecializationReduceMultiplier() const { return _wrongSpecializationReduceMultiplier; }
    // The share of the heroes' average level price that a scaled experience reward gives.
    double ExpRewardReduceMultiplier() const { return _expRewardReduceMultiplier; }
    int MaxHeroGrade() const { return _maxHeroGrade; }
    int HeroLevelsPerGrade() const { return _heroLevelsPerGrade; }
    int GradesPerTier() const { return _gradesPerTier; }

    // Null when there is none.
    const HeroRarityConfig* GetRarityConfig(HeroRarity rarity) const;
    const HeroClassConfig* GetClassConfig(HeroClass heroClass) const;
    const HeroObtainSourceConfig* GetObtainSourceConfig(HeroObtainSource source) const;
    // Matches by guid, unlike the three lookups above, which match by enum value.
    const HeroConfig* GetHeroConfig(std::string_view guid) const;

    // The highest level that a hero of this grade can reach. Grades above the maximum count as the
    // maximum; there is no lower bound, so grade 0 gives 0.
    int GetGradeMaxLevel(int grade) const;
    // The cap at the top grade: 10 x 10 = 100 with the default values.
    int GetTotalMaxLevel() const { return GetGradeMaxLevel(_maxHeroGrade); }
    // A grade is shown as a row of `GradesPerTier` slots, which turn to the next tier's icon one after another.
    const AssetRef<Sprite>& GetGradeSlotTier(int slotIdx, int grade) const;

    // Throws InvalidDataError when the grades per tier are below 1, and also has the hero entries
    // checked.
    void OnAfterLoad();

private:
    std::vector<HeroRarityConfig> _rarities;
    std::vector<HeroClassConfig> _classes;
    std::vector<HeroObtainSourceConfig> _obtainSources;
    // Raw pointers, so destroying the collection does not destroy the heroes.
    std::vector<const HeroConfig*> _heroes;
    double _wrongSpecializationReduceMultiplier = 0.33;
    double _expRewardReduceMultiplier = 0.33;
    int _maxHeroGrade = 10;
    int _heroLevelsPerGrade = 10;
    int _gradesPerTier = 5;
    // Indexed by tier, from 0 for slots that have not turned yet. With the default numbers, grades
    // 0 to 10 use indexes 0 to 2; a tier past the end shows the last icon.
    std::vector<AssetRef<Sprite>> _gradeTierIconAssets;
    DESCRIBE(HeroCollectionConfig, ConfigBase, _rarities, _classes, _obtainSources, _heroes,
             _wrongSpecializationReduceMultiplier, _expRewardReduceMultiplier, _maxHeroGrade, _heroLevelsPerGrade,
             _gradesPerTier, _gradeTierIconAssets);
};

} // namespace ember::city
