/*
 * Names the sounds that code can ask for and describes each name, so that EnumName can turn an id
 * into text.
 */
#pragma once

#include "base/Describe.h"

namespace ember::sound {

// The sounds of Configs/CommonSoundConfig.
enum class SoundId {
    None = 0,
    Click = 1,
    PopupOpen = 2,
    UpgradeClick = 3,
    TrainUpgradeClick = 4,
    WorldTap = 5,
    PopupClose = 10,
    LootboxOpen = 11,
    BuildingConstructionStarted = 12,
    SimpleReward = 13,
    CitizenAssign1 = 14,
    CitizenAssign2 = 15,
    BuildingConstructionCompleted = 16,
    BuildingOvertime = 17,
    ScreenFreeze = 100,
    BattleMusic = 500,
    BattleWin = 501,
    BattleLose = 502,
    BattleHit = 503,
    BattleDie = 504,
    CityMusic1 = 1000,
    GlobalMapMusic = 2000,
};
// SoundSettings::ToSoundSettings turns these names into the string ids by which SoundManager keys
// its sources, so a new enumerator belongs in this list as well as above.
DESCRIBE_ENUM(SoundId, None, Click, PopupOpen, UpgradeClick, TrainUpgradeClick, WorldTap, PopupClose, LootboxOpen,
              BuildingConstructionStarted, SimpleReward, CitizenAssign1, CitizenAssign2, BuildingConstructionCompleted,
              BuildingOvertime, ScreenFreeze, BattleMusic, BattleWin, BattleLose, BattleHit, BattleDie, CityMusic1,
              GlobalMapMusic);

} // namespace ember::sound
