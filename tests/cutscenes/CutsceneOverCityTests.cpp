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

} // namespace
} // namespace ember::cutscenes
