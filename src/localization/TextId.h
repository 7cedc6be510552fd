/*
 * Gives shared localization keys a name in code, so that each is spelled out in one place.
 */
#pragma once

// The text keys that several parts of the game share.
namespace ember::localization::TextId {

// These four are the unit names that the short durations put after their figures.
inline constexpr char CommonTimerShortDays[] = "common.timer.short.days";
inline constexpr char CommonTimerShortHours[] = "common.timer.short.hours";
inline constexpr char CommonTimerShortMinutes[] = "common.timer.short.minutes";
inline constexpr char CommonTimerShortSeconds[] = "common.timer.short.seconds";
// A value must match a key in the language tables exactly, since a key that is not found is shown
// to the player as it stands.
inline constexpr char Attention[] = "attention";
inline constexpr char CheckInternet[] = "check_internet";
inline constexpr char Yes[] = "yes";
inline constexpr char Confirm_purchase_title[] = "confirm_purchase_title";
inline constexpr char Confirm_purchase_main[] = "confirm_purchase_main";
inline constexpr char Cancel[] = "cancel";
// The constant's name and its key can differ, so search the tables for the value, here "ok_btn".
inline constexpr char OK[] = "ok_btn";
// The dots are plain characters of the key: the tables are flat, so this is one entry and not a
// path through nested objects.
inline constexpr char LevelShort[] = "buildingui.levelshort";
inline constexpr char MaxLvl[] = "buildingui.maxlevel";
inline constexpr char LevelUpRequirementWarning[] = "buildingui.levelup.levelrequired";
inline constexpr char Seconds[] = "seconds";
inline constexpr char ResourceSourceDescription[] = "resource.source.descr";
inline constexpr char ResourceSourceAdventureDescription[] = "resource.source.adv.descr";
inline constexpr char Loading[] = "gameloading.loading";
inline constexpr char PlayerBattleSquadName[] = "battle.player.squad.name";
inline constexpr char GachaCOnfirmTimerDescription[] = "gacha.confirm.timer.description";
inline constexpr char UserId[] = "settings.id";
inline constexpr char NeedMoreDwellings[] = "need_more_dwellings";
inline constexpr char NeedMoreWorkers[] = "need_more_workers";

} // namespace ember::localization::TextId
