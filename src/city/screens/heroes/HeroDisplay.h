#pragma once

#include "base/Handle.h"
#include "engine/assets/AssetRef.h"
#include "foundation/BigDouble.h"
#include "localization/LocaleData.h"

#include <optional>

namespace ember::inline engine {
class Image;
class Sprite;
} // namespace ember::inline engine

namespace ember::city {

class CityCore;
class HeroClassConfig;
class HeroRarityConfig;

// What the hero screens show in the same way. Pictures arrive when they have loaded.
namespace HeroDisplay {

void ShowPicture(const Handle<Image>& image, const AssetRef<Sprite>& picture);
// These two leave the image alone for a null configuration.
void ShowBackground(const Handle<Image>& image, const HeroRarityConfig* rarity);
void ShowClassIcon(const Handle<Image>& image, const HeroClassConfig* heroClass);
void ShowGrade(const std::vector<Handle<Image>>& slots, const CityCore& core, int grade);

// "Lv. 5".
localization::LocaleData LevelText(int level);
// "3/5", with the first number red while it falls short.
std::string PriceText(BigDouble have, BigDouble need);

// The unspent ones. Empty for a hero of whom the player has never had any.
std::optional<int> FindShards(const CityCore& core, const std::string& heroId);

} // namespace HeroDisplay
} // namespace ember::city
