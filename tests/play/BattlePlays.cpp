#include "battle/BattleCore.h"
#include "battle/BattleField.h"
#include "battle/CharacterBase.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/view/CameraController.h"
#include "drive/ScreenQuery.h"
#include "engine/FrameTime.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "play/FieldLook.h"
#include "play/LookPlay.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"

#include <fmt/format.h>

namespace ember::test {
namespace {

using battle::BattleResult;
using session::ItemId;

// A fight that a creature of the first city would start, in a game past the tutorial. The fight is played by pointer
// alone; only its start is asked of the city root, as a creature's battle tooltip does. With EMBERLINE_PICTURES
// naming a folder, the placement, the fight and its end are photographed there.
class BattlePlay : public LookPlay {
protected:
    BattlePlay() : LookPlay("battle") {
        StartKeptGame("tutorial-done");
        _driver->Await("CityMainUI/Heroes");
        _driver->Wait(2);
    }

    BattleResult Finish(const Task<BattleResult>& fight) {
        _driver->WaitUntil([&] { return !fight.IsPending(); }, "the fight's end");
        return fight.Result();
    }
};

TEST_P(BattlePlay, TheFirstFightIsPlacedDraggedFoughtAtDoubleSpeedAndWonOnce) {
    const int energy = Owned(ItemId::Energy), gems = Owned(ItemId::Gem);
    const Task<BattleResult> fight = Core().StartBattle("Battle/Configs/City1/Stragglers", 5);
    _driver->Await("BattleMainUI/Cards/Card");
    _driver->Expect("BattleMainUI/Price/Count", fmt::format(" 5/{}", energy));
    ExpectFieldClearOfPanels();
    Shoot("placement");

    // A tap on a free slot puts the hero there; a drag moves her to another; her card takes her off and on again.
    _driver->Tap(OnFieldScreen(FieldSlotAt(1).Position()));
    _driver->Await("BattleMainUI/Cards/Card/Placed");
    ASSERT_TRUE(FieldSlotAt(1).Hero());
    // Her middle is taken to where her middle would be on the other slot.
    const Vec3 middle = FieldSlotAt(1).Hero()->Center() - FieldSlotAt(1).Hero()->Position();
    _driver->Drag(OnFieldScreen(FieldSlotAt(1).Hero()->Center()), OnFieldScreen(FieldSlotAt(2).Position() + middle));
    _driver->Wait(0.3);
    ASSERT_TRUE(FieldSlotAt(2).Hero());
    EXPECT_TRUE(FieldSlotAt(1).IsFree());
    EXPECT_EQ(FieldSlotAt(2).Hero()->Position(), FieldSlotAt(2).Position());
    _driver->Tap("BattleMainUI/Cards/Card");
    _driver->AwaitGone("BattleMainUI/Cards/Card/Placed");
    EXPECT_TRUE(FieldSlotAt(2).IsFree());
    _driver->Tap("BattleMainUI/Cards/Card");
    _driver->Await("BattleMainUI/Cards/Card/Placed");
    EXPECT_TRUE(FieldSlotAt(0).Hero());
    EXPECT_EQ(Owned(ItemId::Energy), energy);
    _driver->Tap("BattleMainUI/Start");
    _driver->Await("BattleMainUI/Settings/Speed");
    EXPECT_EQ(Owned(ItemId::Energy), energy - 5);
    _driver->Tap("BattleMainUI/Settings/Speed");
    _driver->Expect("BattleMainUI/Settings/Speed", "x2");
    _driver->Wait(1.5);
    Shoot("fight");

    _driver->Await("BattleWinUI/Collect");
    _driver->Wait(1.5);
    Shoot("win");
    _driver->Tap("BattleWinUI/Collect");
    EXPECT_EQ(Finish(fight), BattleResult::Win);
    EXPECT_EQ(Owned(ItemId::Energy), energy - 5 + 10);
    EXPECT_EQ(Owned(ItemId::Gem), gems + 5);
    ExpectCityRestored(*_driver);
}

TEST_P(BattlePlay, ALostFightOffersAReplayThatAsksForANewStart) {
    const int energy = Owned(ItemId::Energy);
    const Task<BattleResult> fight = Core().StartBattle("Battle/Configs/City1/Brute", 5);
    _driver->Await("BattleMainUI/Cards/Card");
    _driver->Tap("BattleMainUI/Auto");
    _driver->Await("BattleMainUI/Cards/Card/Placed");
    _driver->Wait(0.5);
    Shoot("placed");
    _driver->Tap("BattleMainUI/Start");
    _driver->Await("BattleMainUI/Settings/Speed");
    LoseAndReplay(*_driver, [this](std::string_view name) { Shoot(name); });
    _driver->Tap("BattleMainUI/Exit");
    EXPECT_EQ(Finish(fight), BattleResult::Exit);
    EXPECT_EQ(Owned(ItemId::Energy), energy - 5);
    ExpectCityRestored(*_driver);
}

INSTANTIATE_TEST_SUITE_P(Looks, BattlePlay, FourLooks(), LookName);

} // namespace
} // namespace ember::test
