#include "advisor/AdvisorActions.h"
#include "city/root/CityCoreTest.h"
#include "city/view/CameraController.h"
#include "cutscenes/CutsceneConfig.h"
#include "cutscenes/CutsceneQueueAction.h"
#include "session/AssetHelper.h"

namespace ember::cutscenes {
namespace {

class CutsceneOverCity : public city::CityCoreTest {
protected:
    static Handle<city::CameraController> Camera() { return Core()->GetCamera(); }
    static Vec3 RigPosition() { return Camera()->Owner().Position(); }
};

// The focus steps move the city's camera and wait for it; one with nothing to move to waits for nothing.
TEST_F(CutsceneOverCity, TheCameraGoesWhereTheStepsSendItAndTheRunWaitsOnlyForMoves) {
    AddContent("Story.json", R"({"$type": "CutsceneConfig", "hideMainUi": false, "steps": [
        {"$type": "StepConfigFocusOnPosition", "position": [2, 0, 3], "duration": 1},
        {"$type": "StepConfigFocusOnMarker", "markerId": "nowhere", "duration": 5},
        {"$type": "StepConfigShakeCamera", "seconds": 30}, {"$type": "StepConfigStopShakingCamera"},
        {"$type": "StepConfigFocusOnBuilding", "building": "Fixture/Sawmill", "duration": 1}]})");
    EnterCity();
    const Vec3 start = RigPosition();
    const auto* story = Await(session::AssetHelper::LoadAssetAsync<CutsceneConfig>("Story", {}));
    const Task<> run = std::make_shared<CutsceneQueueAction>(story)->Execute();
    StepSeconds(1.2f);
    EXPECT_TRUE(run.IsPending());
    EXPECT_TRUE(Camera()->IsFreeZoom()) << "free of its limits while the cutscene plays";
    EXPECT_LT(glm::distance(RigPosition(), Vec3(2, 0, 3)), glm::distance(start, Vec3(2, 0, 3)));
    StepSeconds(1.2f);
    EXPECT_FALSE(run.IsPending()) << "the missing marker held nothing up";
    EXPECT_FALSE(Camera()->IsFreeZoom());
    EXPECT_LT(glm::distance(RigPosition(), Vec3(10, 0, 6)), glm::distance(start, Vec3(10, 0, 6))) << "at the sawmill";
}

// A focus step is the advisor's own look: it takes the advisor over from a look that was running, and the camera
// ends where the step sends it, not where the earlier look was going.
TEST_F(CutsceneOverCity, AFocusStepIsTheAdvisorsLookAndCallsOffTheOneRunning) {
    AddContent("Look.json", R"({"$type": "CutsceneConfig", "hideMainUi": false, "steps": [
        {"$type": "StepConfigFocusOnPosition", "position": [2, 0, 3], "duration": 1}]})");
    EnterCity();
    const Task<bool> earlier = session::GameSession::GetManager<advisor::AdvisorManager>().Execute(
        std::make_shared<advisor::AdvisorFocusPosition>(Core()->CityId(), Vec3(40, 0, 40), 0.f, 30.f), {});
    StepSeconds(0.1f);
    ASSERT_TRUE(earlier.IsPending());
    const auto* look = Await(session::AssetHelper::LoadAssetAsync<CutsceneConfig>("Look", {}));
    const Task<> run = std::make_shared<CutsceneQueueAction>(look)->Execute();
    StepSeconds(0.1f);
    ASSERT_FALSE(earlier.IsPending()) << "the cutscene's look called the earlier one off";
    EXPECT_FALSE(earlier.Result());
    StepSeconds(1.5f);
    EXPECT_FALSE(run.IsPending());
    EXPECT_LT(glm::distance(RigPosition(), Vec3(2, 0, 3)), 1.f);
}

} // namespace
} // namespace ember::cutscenes
