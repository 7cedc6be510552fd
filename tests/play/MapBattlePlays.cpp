#include "adventure/ui/markers/WorldMarkers.h"
#include "battle/BattleField.h"
#include "battle/Bullets.h"
#include "battle/CharacterBase.h"
#include "battle/CharacterStates.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/view/CameraController.h"
#include "drive/Driver.h"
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
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace ember::test {
namespace {

using session::ItemId;

// The first city kept as the wilds: its way east cleared and the wilds' fog lifted, with the husks by the ravine, who
// beat the woodcutter alone, in reach, and the stoker come from the shop's free chest to fight them beside him.
class WildsPlay : public LookPlay {
protected:
    static constexpr std::string_view Husks = "Adventure/Entities/Husks[227145]";

    WildsPlay() : LookPlay("map-battle") { StartKeptGame("wilds"); }

    // The land is dragged to the husks, they are tapped, and their tooltip is tapped.
    void OpenTheFight() {
        BringIntoView(Husks);
        _driver->Tap(Husks);
        _driver->Await("WorldCanvas/BattleTooltip");
        // The tapped creature's offer stands over the caches' notes about it.
        const auto offer = drive::DrawnAt("WorldCanvas/BattleTooltip");
        const auto notes = drive::DrawnAt("WorldCanvas/GeneratorTooltip");
        ASSERT_TRUE(offer && notes);
        EXPECT_GT(offer->first, notes->second) << "the fight's offer is drawn beneath a cache's note";
        Shoot("tooltip");
        _driver->Tap("WorldCanvas/BattleTooltip");
        _driver->Await("BattleMainUI/Cards/Card");
        _driver->Await("BattleMainUI/Start");
    }

    void TapCard(size_t index) {
        const auto cards = drive::FindActive("BattleMainUI/Cards/Card");
        ASSERT_LT(index, cards.size());
        const Vec2 at = drive::TapPoint(*cards[index]).value();
        _driver->Tap(Vec2(at.x, GetScreen().Size().y - at.y));
    }

    // The marker that shows over the husks while they wait to be fought.
    static bool HusksMarked() {
        const adventure::MarkerKey key = std::string("marker_227145");
        for (const Handle<adventure::WorldMarker>& marker : Scenes().FindComponents<adventure::WorldMarker>())
            if (marker->Model().Key == key)
                return true;
        return false;
    }

    void BringIntoView(std::string_view name) {
        DragIntoView([&] { return drive::FindActive(name).at(0)->Position(); }, name);
    }
};

// What the fighters were seen to do, frame by frame, through a fight.
struct Seen {
    bool Ran = false, Struck = false, Shot = false, Died = false;

    void Look() {
        for (const Handle<battle::HeroCharacter>& hero : Scenes().FindComponents<battle::HeroCharacter>())
            Look(*hero);
        for (const Handle<battle::EnemyCharacter>& enemy : Scenes().FindComponents<battle::EnemyCharacter>())
            Look(*enemy);
        Shot |= !Scenes().FindComponents<battle::BulletBase>().empty();
    }

    void Look(const battle::CharacterBase& fighter) {
        Ran |= dynamic_cast<const battle::MoveToTargetState*>(fighter.State()) != nullptr;
        Struck |= dynamic_cast<const battle::MeleeAttackState*>(fighter.State()) != nullptr;
        Died |= !fighter.IsAlive();
    }
};

TEST_P(WildsPlay, ACreatureOfTheLandIsFoughtLostLeftMidFightAndBeatenOnce) {
    const int energy = Owned(ItemId::Energy), gems = Owned(ItemId::Gem);

    // The husks are tapped and their tooltip starts the fight: the heroes' cards, with the price over what is owned.
    OpenTheFight();
    _driver->Expect("BattleMainUI/Price/Count", fmt::format(" 4/{}", energy));
    ExpectFieldClearOfPanels();
    Shoot("placement");

    // The woodcutter alone is beaten: the lost fight offers a replay, which begins the placement anew.
    TapCard(0);
    _driver->Await("BattleMainUI/Cards/Card/Placed");
    EXPECT_EQ(Owned(ItemId::Energy), energy) << "placing is free";
    _driver->Tap("BattleMainUI/Start");
    _driver->Await("BattleMainUI/Settings/Speed");
    EXPECT_EQ(Owned(ItemId::Energy), energy - 4);
    LoseAndReplay(*_driver, [this](std::string_view name) { Shoot(name); });
    EXPECT_EQ(Owned(ItemId::Energy), energy - 4) << "a replay is paid at its start";
    _driver->Tap("BattleMainUI/Exit");
    _driver->AwaitGone("BattleMainUI");
    _driver->Await("CityMainUI/Heroes");
    ExpectCityRestored(*_driver);
    ASSERT_FALSE(drive::FindActive(Husks).empty()) << "the husks stay";
    _driver->WaitUntil([] { return HusksMarked(); }, "the marker over the husks");

    // A fight that is left by quitting the game keeps what its start cost, and the husks wait to be fought again.
    OpenTheFight();
    _driver->Tap("BattleMainUI/Auto");
    _driver->Await("BattleMainUI/Cards/Card/Placed");
    _driver->Tap("BattleMainUI/Start");
    _driver->Await("BattleMainUI/Settings/Speed");
    _driver->Wait(1);
    EXPECT_EQ(Owned(ItemId::Energy), energy - 8);
    _driver->Away(60);
    AwaitCity();
    EXPECT_EQ(Owned(ItemId::Energy), energy - 8);
    EXPECT_EQ(Owned(ItemId::Gem), gems);
    ExpectCityRestored(*_driver);

    // Placed by a tap on a free slot and by their cards, dragged to swap, and off to fight at double speed, with a
    // pause on the way: the fighters run, strike, shoot and fall, and the husks with them.
    OpenTheFight();
    const int before = Owned(ItemId::Energy);
    _driver->Tap(OnFieldScreen(FieldSlotAt(1).Position()));
    _driver->WaitUntil([] { return static_cast<bool>(FieldSlotAt(1).Hero()); }, "a hero on the tapped slot");
    TapCard(1);
    _driver->WaitUntil([] { return static_cast<bool>(FieldSlotAt(0).Hero()); },
                       "the second hero on the first free slot");
    const battle::HeroCharacter* first = FieldSlotAt(1).Hero().Get();
    const battle::HeroCharacter* second = FieldSlotAt(0).Hero().Get();
    const Vec3 middle = first->Center() - first->Position();
    _driver->Drag(OnFieldScreen(first->Center()), OnFieldScreen(FieldSlotAt(0).Position() + middle));
    _driver->Wait(0.3);
    EXPECT_EQ(FieldSlotAt(0).Hero().Get(), first);
    EXPECT_EQ(FieldSlotAt(1).Hero().Get(), second);
    _driver->WaitUntil([] { return Scenes().FindComponents<battle::HeroCharacter>().size() == 2; },
                       "both heroes placed");
    Shoot("placed");
    _driver->Tap("BattleMainUI/Start");
    _driver->Await("BattleMainUI/Settings/Speed");
    EXPECT_EQ(Owned(ItemId::Energy), before - 4);
    _driver->Tap("BattleMainUI/Settings/Speed");
    _driver->Expect("BattleMainUI/Settings/Speed", "x2");
    EXPECT_EQ(Time().TimeScale(), 2);
    _driver->Wait(0.5);
    _driver->Tap("BattleMainUI/PauseButton");
    _driver->Await("BattleMainUI/Pause/Resume");
    EXPECT_EQ(Time().TimeScale(), 0);
    const Vec3 standing = Scenes().FindComponents<battle::HeroCharacter>().front()->Position();
    _driver->Wait(1);
    EXPECT_EQ(Scenes().FindComponents<battle::HeroCharacter>().front()->Position(), standing) << "nothing moves";
    _driver->Tap("BattleMainUI/Pause/Resume");
    _driver->AwaitGone("BattleMainUI/Pause/Resume");
    EXPECT_EQ(Time().TimeScale(), 2);
    _driver->Wait(0.5);
    Shoot("fight");
    Seen seen;
    _driver->WaitUntil(
        [&] {
            seen.Look();
            return _driver->IsVisible("BattleWinUI");
        },
        "the win");
    EXPECT_TRUE(seen.Ran);
    EXPECT_TRUE(seen.Struck);
    EXPECT_TRUE(seen.Shot);
    EXPECT_TRUE(seen.Died);
    // Closed at once, before its rewards have popped in, the win pays all the same, and only once; the husks leave
    // the land.
    _driver->Await("BattleWinUI/Collect");
    Shoot("win");
    _driver->Tap("BattleWinUI/Collect");
    _driver->AwaitGone("BattleWinUI");
    _driver->Await("CityMainUI/Heroes");
    EXPECT_EQ(Owned(ItemId::Energy), before - 4 + 15);
    EXPECT_EQ(Owned(ItemId::Gem), gems + 10);
    ExpectCityRestored(*_driver);
    _driver->WaitUntil([] { return drive::FindActive(Husks).empty(); }, "the husks gone");
    _driver->Wait(3);
    EXPECT_FALSE(HusksMarked()) << "their marker goes with them";
    EXPECT_EQ(Owned(ItemId::Energy), before - 4 + 15);
    EXPECT_EQ(Owned(ItemId::Gem), gems + 10);
    _driver->Away(60);
    AwaitCity();
    EXPECT_TRUE(drive::FindActive(Husks).empty());
    EXPECT_EQ(Owned(ItemId::Gem), gems + 10);
}

INSTANTIATE_TEST_SUITE_P(Looks, WildsPlay, FourLooks(), LookName);

} // namespace
} // namespace ember::test
