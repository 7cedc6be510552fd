/*
 * Turns hero data into pictures and texts for several screens, and keeps no state of its own. The
 * background, class and grade helpers pick an asset and hand it to ShowPicture, which starts the
 * load and does not wait for it. Shard counts come from the player's progress, not from a view
 * model.
 */
#include "city/screens/heroes/HeroDisplay.h"

#include "base/Format.h"
#include "city/config/CityConfig.h"
#include "city/config/HeroCollectionConfig.h"
#include "city/economy/CityState.h"
#include "city/root/CityCore.h"
#include "engine/canvas/Image.h"
#include "foundation/AsyncTaskExtensions.h"
#include "localization/TextId.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"
#include "ui/UIUtils.h"

namespace ember::city {

void HeroDisplay::ShowPicture(const Handle<Image>& image, const AssetRef<Sprite>& picture) {
    SafeForget(ui::UIUtils::SetSprite(image, picture));
}

void HeroDisplay::ShowBackground(const Handle<Image>& image, const HeroRarityConfig* rarity) {
    if (rarity)
        ShowPicture(image, rarity->BackgroundAsset());
}

void HeroDisplay::ShowClassIcon(const Handle<Image>& image, const HeroClassConfig* heroClass) {
    if (heroClass)
        ShowPicture(image, heroClass->IconAsset());
}

void HeroDisplay::ShowGrade(const std::vector<Handle<Image>>& slots, const CityCore& core, int grade) {
    const HeroCollectionConfig& collection = Required(core.GetCityConfig().HeroCollection());
    // The collection picks the picture by slot and grade, so a slot above the grade is drawn too.
    for (int slot = 0; slot < std::ssize(slots); ++slot)
        ShowPicture(slots[slot], collection.GetGradeSlotTier(slot, grade));
}

localization::LocaleData HeroDisplay::LevelText(int level) {
    using namespace localization;
    return {TextId::LevelShort, LocalizationHelper::CreateReplaceFunc_Const("{value}", FormatNumber(level))};
}

std::string HeroDisplay::PriceText(BigDouble have, BigDouble need) {
    // Equal amounts are enough: 5 of 5 is styled Good, 4 of 5 Bad. The style closes before the
    // slash, so the needed number stays plain.
    return Format(have < need ? "<style=\"Highlight Bad\">{0}</style>/{1}"
                              : "<style=\"Highlight Good\">{0}</style>/{1}",
                  have, need);
}

std::optional<int> HeroDisplay::FindShards(const CityCore& core, const std::string& heroId) {
    const CityState* record = session::GameSession::GetPlayerProgress().CitiesState.GetCityState(core.CityId());
    const HeroShardState* shards = record ? record->GetHeroesState().TryGetShard(heroId) : nullptr;
    // A record with no shards left gives 0, while a missing city or shard record gives an empty
    // result.
    return shards ? std::optional(shards->Current()) : std::nullopt;
}

} // namespace ember::city
