/*
 * Names the outcomes of checking a command: one value for success and the rest for separate
 * reasons to refuse. The enum does not convert to bool by itself, so a caller has to compare with
 * Ok. The members are listed again for DESCRIBE_ENUM, and the two lists have to be kept in step by
 * hand.
 */
#pragma once

#include "base/Describe.h"

namespace ember::inline foundation {

// Why a command may not run. The names appear in the log.
enum class PreconditionResult {
    // Starting at 1 leaves 0 without a name, so a zero-initialised result is neither Ok nor a
    // listed reason.
    Ok = 1,
    // From here the numbers count up by themselves, from 2 to 41 for FirstBattleIsFinished. A
    // member put in the middle moves every later number up by one.
    OldVersionIsHigherNewVersion,
    LanguageIsSame,
    RegDateInNotValid,
    NotEnoughItems,
    ConstFalse,
    StringIsNullOrEmpty,
    BankItemNotExist,
    TutorAlreadyComplete,
    InappIdNotExist,
    PendingReferrerNotExists,
    FreeBankOfferIsNotAvailable,
    AdsBankOfferNotAvailable,
    TutorNotComplete,
    GachaIdInvalid,
    AdsGatchaNotAvailable,
    CityNotExists,
    NextCityNotExists,
    QuestIdNotFoundInCityConfig,
    QuestNotCompleted,
    QuestCompletedAlready,
    QuestFinishedAlready,
    QuestSlotBusy,
    QuestSlotFreeAlready,
    QuestActivatedAlready,
    QuestNotActivated,
    QuestHidden,
    QuestNotHidden,
    QuestProgressRewardNotExists,
    QuestProgressRewardTakenAlready,
    QuestDeferredActionNotExists,
    NoCitySimulationRewards,
    HeroNotExistsInCity,
    HeroShardsNotEnough,
    CityCompleteAlready,
    CityIdInvalid,
    GachaConfigNotExistInCity,
    GachaStateNotExistInCity,
    GachaFreeCooldownIsNotOk,
    FirstBattleIsStarted,
    FirstBattleIsFinished,
};
// A renamed member has to be renamed here too, and its text in the log changes with it.
DESCRIBE_ENUM(PreconditionResult, Ok, OldVersionIsHigherNewVersion, LanguageIsSame, RegDateInNotValid, NotEnoughItems,
              ConstFalse, StringIsNullOrEmpty, BankItemNotExist, TutorAlreadyComplete, InappIdNotExist,
              PendingReferrerNotExists, FreeBankOfferIsNotAvailable, AdsBankOfferNotAvailable, TutorNotComplete,
              GachaIdInvalid, AdsGatchaNotAvailable, CityNotExists, NextCityNotExists, QuestIdNotFoundInCityConfig,
              QuestNotCompleted, QuestCompletedAlready, QuestFinishedAlready, QuestSlotBusy, QuestSlotFreeAlready,
              QuestActivatedAlready, QuestNotActivated, QuestHidden, QuestNotHidden, QuestProgressRewardNotExists,
              QuestProgressRewardTakenAlready, QuestDeferredActionNotExists, NoCitySimulationRewards,
              HeroNotExistsInCity, HeroShardsNotEnough, CityCompleteAlready, CityIdInvalid, GachaConfigNotExistInCity,
              GachaStateNotExistInCity, GachaFreeCooldownIsNotOk, FirstBattleIsStarted, FirstBattleIsFinished);

} // namespace ember::inline foundation
