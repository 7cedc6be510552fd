/*
 * Plays the first city to its last level and holds what it draws to a limit of triangles and draw
 * calls; another test checks where the outdoor objects stand. The fixture enters the city with its
 * scene, grows it with drawing switched off and counts from the headless device's last frame.
 * Drawing has to be on again, and a frame stepped, before a count means anything.
 */
#include "balance/Player.h"
#include "city/config/CityConfig.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/root/CityGameStates.h"
#include "city/simulation/CityLayout.h"
#include "city/view/BuildingView.h"
#include "city/view/CameraController.h"
#include "city/view/ObjectViews.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/ObjectViewModels.h"
#include "city/viewmodels/TrainViewModel.h"
#include "engine/Waits.h"
#include "engine/headless/HeadlessGraphicsDevice.h"
#include "engine/platform/Screen.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "support/SessionTest.h"
#include "tutorial/OpeningLoot.h"

namespace ember::test {
namespace {

using namespace city;

// The game's first city, with its scene.
class FirstCity : public SessionTest {
protected:
    // With the iron and the boards that the opening's heroes bring from the land.
    FirstCity() {
        EnterCurrentCity();
        tutorial::OpeningLoot::TakeAll(Core().GetCityConfig(), Core().GetCity());
    }

    // Dereferences the first core at once, so it may be used only after the city has been entered.
    static CityCore& Core() { return *session::GameSession::GetManager<CityCoresManager>().TryGetFirst(); }

    // Models and particles in the last frame: neither shadows nor the interface.
    static RenderStatistics WorldDrawn() {
        RenderStatistics total;
        for (const auto& draw : dynamic_cast<HeadlessGraphicsDevice&>(Rendering().Device()).LastFrame()) {
            if (draw.pass == 0 && (draw.program == Shader::Find("Lit") || draw.program == Shader::Find("Particle"))) {
                ++total.drawCalls;
                // Three indices make a triangle: 36 indices count as 12.
                total.triangles += static_cast<int>(draw.geometry->Data().indices.size() / 3);
            }
        }
        return total;
    }

    void PlayToTheLastLevel() {
        Rendering().SetDrawing(false);
        Player player(Core().ViewModel());
        for (int press = 0; !Core().ViewModel().GetTrain()->Has(BuildingState::MaxLevelReached); ++press) {
            // A failed ASSERT leaves this helper but not the test, so the caller wraps the call in
            // ASSERT_NO_FATAL_FAILURE.
            ASSERT_LT(press, 2400);
            // The first action that succeeds ends the chain, so a round makes one press at most,
            // in this order of preference.
            std::ignore = player.Stoke() || player.Staff() || player.SetShifts() || player.Buy();
            _clock.Advance(3);
            Step();
        }
        Rendering().SetDrawing(true);
    }
};

TEST_F(FirstCity, OutdoorObjectsStandAtTheirSpotsAndHaveTheirUsersAnimations) {
    const CityLayout& layout = Core().GetCityConfig().Layout();
    // With an empty list the loop would pass without checking anything.
    ASSERT_FALSE(Core().ViewModel().OutdoorObjects().empty());
    for (const auto& object : Core().ViewModel().OutdoorObjects()) {
        SCOPED_TRACE(object->Name());
        const auto view = Core().GetBuildingView(object->GetBuilding()->Id())->GetInteractableObject(object.get());
        ASSERT_TRUE(view);
        const LayoutSpot& spot = Required(layout.FindSpot(static_cast<const InteractableObjectId*>(view->Id())));
        EXPECT_LT(glm::distance(view->Owner().Position(), spot.Position), 0.001f);
        EXPECT_TRUE(view->HasCitizenProcessAnimation());
    }
}

TEST_F(FirstCity, GrownAndSeenFromFarthestAwayItStaysWithinTheDrawingBudget) {
    ASSERT_NO_FATAL_FAILURE(PlayToTheLastLevel());
    CameraController& camera = *Core().GetCamera();
    camera.Focus(Vec3(0), camera.MaxZoom(), 0.1f);
    for (const auto& [width, height] : {std::pair(540, 810), std::pair(1600, 900)}) {
        GetScreen().Resize(width, height);
        RenderStatistics most;
        // 24 rounds of 30 seconds make 720, the twelve minutes of a day and its night, so a whole
        // day is sampled.
        for (int hour = 0; hour < 24; ++hour) {
            _clock.Advance(30);
            StepSeconds(0.25f);
            const RenderStatistics world = WorldDrawn();
            // The two maxima are kept apart and may come from different hours.
            most = {std::max(most.drawCalls, world.drawCalls), std::max(most.triangles, world.triangles)};
        }
        fmt::print("{}x{}: at most {} triangles and {} draw calls\n", width, height, most.triangles, most.drawCalls);
        // A frame that was not drawn would pass both limits below, so the count needs a floor too.
        EXPECT_GT(most.triangles, 10'000) << "the city was not counted";
        EXPECT_LE(most.triangles, 30'000) << width << 'x' << height;
        EXPECT_LE(most.drawCalls, 150) << width << 'x' << height;
    }
}

} // namespace
} // namespace ember::test
