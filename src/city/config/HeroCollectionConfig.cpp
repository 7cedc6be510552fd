/*
 * Answers lookups in the hero collection and works out the level cap and slot icons that follow
 * from a grade. The lookups scan short authored lists and return null on a miss.
 */
#include "city/config/HeroCollectionConfig.h"

#include "base/Checked.h"
#include "base/Numeric.h"

#include <algorithm>

namespace ember::city {
namespace {

template <class Entry, class Key>
const Entry* FindBy(const std::vector<Entry>& entries, Key (Entry::*keyOf)() const, Key key) {
    // The first match wins if a key is repeated. The result points into the vector, so it lasts
    // only as long as the vector is left unchanged.
    const auto found = std::ranges::find(entries, key, keyOf);
    return found == entries.end() ? nullptr : &*found;
}

} // namespace

const HeroRarityConfig* HeroCollectionConfig::GetRarityConfig(HeroRarity rarity) const {
    return FindBy(_rarities, &HeroRarityConfig::Rarity, rarity);
}

const HeroClassConfig* HeroCollectionConfig::GetClassConfig(HeroClass heroClass) const {
    return FindBy(_classes, &HeroClassConfig::Class, heroClass);
}

const HeroObtainSourceConfig* HeroCollectionConfig::GetObtainSourceConfig(HeroObtainSource source) const {
    return FindBy(_obtainSources, &HeroObtainSourceConfig::ObtainSource, source);
}

const HeroConfig* HeroCollectionConfig::GetHeroConfig(std::string_view guid) const {
    return session::FindByGuid(_heroes, guid);
}

int HeroCollectionConfig::GetGradeMaxLevel(int grade) const {
    // With 10 levels per grade and a top grade of 10, grade 3 allows level 30 and grade 12 still
    // gives 100.
    return WrappingMultiply(_heroLevelsPerGrade, std::min(grade, _maxHeroGrade));
}

const AssetRef<Sprite>& HeroCollectionConfig::GetGradeSlotTier(int slotIdx, int grade) const {
    // With 5 grades per tier, grade 7 is one full tier and 2 over: slots 0 and 1 show tier 2,
    // slots 2 to 4 tier 1.
    const int64_t tier = int64_t{grade / _gradesPerTier} + (slotIdx < grade % _gradesPerTier ? 1 : 0);
    return At(_gradeTierIconAssets, std::min<int64_t>(tier, std::ssize(_gradeTierIconAssets) - 1));
}

void HeroCollectionConfig::OnAfterLoad() {
    session::RequireEntries(_heroes, "heroes");
    // GetGradeSlotTier divides by this value, so zero must be refused at load.
    if (_gradesPerTier < 1)
        throw InvalidDataError("\"gradesPerTier\" must be positive.");
}

} // namespace ember::city
