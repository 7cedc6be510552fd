/*
 * Helpers that let fight tests aim the pointer at the battlefield and check what its camera shows.
 * Each field helper looks the field up in the scenes afresh, so a fight must be open when it is
 * called. LoseAndReplay drives the screens through a lost fight, and ExpectCityRestored checks the
 * state left once the fight has ended.
 */
#include "play/FieldLook.h"

#include "battle/BattleField.h"
#include "city/root/CityCore.h"
#include "city/view/CameraController.h"
#include "drive/Driver.h"
#include "drive/ScreenQuery.h"
#include "engine/FrameTime.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "play/LookPlay.h"

#include <gtest/gtest.h>

namespace ember::test {

Vec2 OnFieldScreen(Vec3 world) {
    const auto field = Scenes().FindComponent<battle::BattleFieldStructure>();
    const Vec3 at = field->GetCamera()->WorldToScreenPoint(world);
    // The camera counts y from the bottom and the pointer from the top: on a screen 810 high, 600
    // becomes 210.
    return {at.x, GetScreen().Size().y - at.y};
}

const battle::FieldSlot& FieldSlotAt(int index) {
    return *Scenes().FindComponent<battle::BattleFieldStructure>()->Slots().at(index);
}

void ExpectFieldClearOfPanels() {
    const auto field = Scenes().FindComponent<battle::BattleFieldStructure>();
    const Camera& camera = *field->GetCamera();
    // Both edges stay in the camera's upward y, so nothing is flipped here. The panels must be
    // active and visible, for front() and the dereference need a result.
    const float heroesTop = drive::VisibleRect(*drive::FindActive("BattleMainUI/Heroes").front())->Max().y;
    const float squadsBottom = drive::VisibleRect(*drive::FindActive("BattleMainUI/Top").front())->Min().y;
    for (const auto& slot : field->Slots())
        EXPECT_GT(camera.WorldToScreenPoint(slot->Position() + Vec3(0, 0, slot->SlotSize() / 2)).y, heroesTop);
    for (int i = 0; i < field->EnemyPositionCount(); ++i)
        EXPECT_LT(camera.WorldToScreenPoint(field->GetEnemySlotPositionByIndex(i) + Vec3(0, 2.9f, 0)).y, squadsBottom);
}

void LoseAndReplay(drive::Driver& driver, const std::function<void(std::string_view)>& shoot) {
    driver.Tap("BattleMainUI/Settings/Speed");
    driver.Await("BattleLoseUI/Replay");
    driver.Wait(1);
    shoot("lose");
    driver.Tap("BattleLoseUI/Replay");
    driver.Await("BattleMainUI/Cards/Card");
    EXPECT_FALSE(driver.IsVisible("BattleMainUI/Cards/Card/Placed"));
}

void ExpectCityRestored(const drive::Driver& driver) {
    EXPECT_FALSE(Core().IsBattle());
    // Fights can run at double speed, which must not outlast them.
    EXPECT_EQ(Time().TimeScale(), 1);
    EXPECT_TRUE(Core().GetCamera()->GetCamera().IsActiveAndEnabled());
    EXPECT_TRUE(driver.IsVisible("CityMainUI/Heroes"));
    EXPECT_FALSE(driver.IsVisible("BattleMainUI"));
}

} // namespace ember::test
