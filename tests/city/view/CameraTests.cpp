/*
 * Drives a camera rig with simulated fingers, wheel turns and direct calls, and checks where the
 * view ends up. The helpers hand over one input and then run a frame, and the tests read the
 * result back as a ground point, a pixel, a position or a size. The fixture builds a fresh small
 * stage for each test, so the expected numbers follow from that stage's settings and from the
 * earlier lines of the same test. The last test loads a pair of objects of its own to check how
 * one transform follows another.
 */
#include "city/view/CameraController.h"
#include "city/view/CameraUtils.h"
#include "city/viewmodels/ViewModelTest.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"

namespace ember::city {
namespace {

// A camera with the default sizes, at rest over the origin at 27.5, and a button in the screen's bottom left corner.
class CameraTest : public test::SessionTest {
protected:
    CameraTest() {
        // The tests' numbers rest on these settings: with bounds of 20 the soft edge lies at 18,
        // and the linear half-second curve gives thirty frames of coasting. Pivot is turned by 135
        // degrees, so the screen's axes are not the world's and the tests convert through Ground
        // and Pixel.
        AddContent("Stage.json", R"({"children": [
            {"name": "Ground", "layer": "Surface", "PlaneCollider": {}},
            {"name": "Screen", "layer": "UI", "Canvas": {"referenceSize": [540, 810]}, "children": [
                {"name": "Button", "RectTransform": {"anchor": "BottomLeft", "size": 200}, "Image": {}}]},
            {"name": "Rig",
             "CameraController": {"camera": "Camera", "restrictMin": -20, "restrictMax": 20, "maxSpeedDown": 1,
                                  "inertiaVelocityCurve": "Linear", "inertiaDurationCurve": 0.5},
             "children": [{"name": "Pivot", "rotation": [50, 135, 0], "children": [
                 {"name": "Camera", "position": [0, 0, -40], "Camera": {}}]}]}]})");
        _rig = AssetRef<Template>("Stage").Load().Instantiate()->GetComponentInChildren<CameraController>();
        _rig->Initialize(Vec3(0));
        StepSeconds(2.1f);
    }

    Vec3 Position() const { return _rig->Owner().Position(); }
    // Ground and Pixel use the view as it stands at the call, so a pixel worked out before the
    // camera moves shows another place afterwards.
    Vec3 Ground(Vec2 pixel) const { return CameraUtils::ScreenToWorldPlane(*_rig, pixel); }
    Vec2 Pixel(Vec3 point) const { return Vec2(CameraUtils::GetScreenPosition(*_rig, point)); }

    void Press(Vec2 pixel, int finger = 0) {
        GetInput().Press(pixel, finger);
        Step();
    }
    void Move(Vec2 pixel, int finger = 0) {
        GetInput().Move(pixel, finger);
        Step();
    }
    void Release(Vec2 pixel, int finger = 0) {
        GetInput().Release(pixel, finger);
        Step();
    }
    // Runs for twice the length of the focus, so the size has been reached when this returns.
    void ZoomTo(float size) {
        _rig->Focus(Position(), size, 0.1f);
        StepSeconds(0.2f);
    }

    // Half of the canvas's 540 by 810, and a point inside the 200-wide button in the corner.
    static constexpr Vec2 Middle{270, 405};
    static constexpr Vec2 OnButton{150, 150};
    Handle<CameraController> _rig;
};

TEST_F(CameraTest, ADragHoldsTheGroundEvenAcrossTheInterfaceButCannotBeginThere) {
    const Vec3 grabbed = Ground(Middle);
    Press(Middle);
    for (const Vec2& pixel : {Vec2(400, 600), OnButton, Vec2(300, 300)}) {
        Move(pixel);
        EXPECT_LT(glm::distance(Ground(pixel), grabbed), 0.01f);
    }
    // Holding still for five frames uses up the speed of the drag, so the camera does not coast
    // after the release and the position taken next can be compared.
    Step(5);
    Release({300, 300});

    const Vec3 rest = Position();
    Press(OnButton);
    Move(Middle);
    EXPECT_LT(glm::distance(Position(), rest), 0.01f);
}

TEST_F(CameraTest, AFlickCoastsOnAndDiesAway) {
    const Vec3 grabbed = Ground(Middle);
    Press(Middle);
    // The pixel is worked out anew in each pass, half a unit short of the grabbed point, so each
    // frame moves the camera by 0.5 and five make 2.5. The frame of the release already coasts
    // another 0.5, which gives 3.
    for (int i = 0; i < 5; ++i)
        Move(Pixel(grabbed - Vec3(0.5f, 0, 0)));
    Release(GetInput().PointerPosition());
    EXPECT_NEAR(Position().x, 3, 0.01f);
    StepSeconds(1);
    // Thirty frames that slow down evenly from half a unit.
    EXPECT_NEAR(Position().x, 2.5f + 7.75f, 0.05f);
}

TEST_F(CameraTest, TheEdgeStopsAFocusAndGivesToADrag) {
    _rig->FocusNoSize({100, 5, 0}, 0.1f);
    StepSeconds(0.2f);
    EXPECT_EQ(Position(), Vec3(18, 0, 0));

    Press(Middle);
    // The finger asks for 2 units beyond 18, but past the soft edge the camera gives half of that
    // and stops at 19.
    Move(Pixel(Ground(Middle) - Vec3(2, 0, 0)));
    EXPECT_NEAR(Position().x, 19, 0.01f);
}

// Left beyond the soft edge by a drag, the camera stays where it came to rest under a finger that is pressed and held
// without moving, as a tap is: each frame of the hold would otherwise resist the edge again and slide the view, and the
// tap would land on a neighbour of what was under the finger.
TEST_F(CameraTest, AFingerHeldStillOnACameraPastTheSoftEdgeDoesNotMoveIt) {
    _rig->FocusNoSize({100, 5, 0}, 0.1f);
    StepSeconds(0.2f);
    Press(Middle);
    Move(Pixel(Ground(Middle) - Vec3(2, 0, 0)));
    Release(GetInput().PointerPosition());
    StepSeconds(2);
    const Vec3 rest = Position();
    ASSERT_GT(rest.x, 18.1f) << "past the soft edge";

    const Vec3 under = Ground(Middle);
    Press(Middle);
    Step(3);
    EXPECT_LT(glm::distance(Position(), rest), 0.001f);
    EXPECT_LT(glm::distance(Ground(Middle), under), 0.001f);
    Release(Middle);
    EXPECT_LT(glm::distance(Position(), rest), 0.001f);
}

TEST_F(CameraTest, APinchGivesBeyondTheLimitAndEasesBack) {
    ZoomTo(12);
    Press(Middle - Vec2(25, 0), 0);
    Press(Middle + Vec2(25, 0), 1);
    Move(Middle + Vec2(-20, 0), 1);
    EXPECT_EQ(_rig->Size(), 12) << "fingers that nearly touch are ignored";

    // No frame runs between the two moves, so the rig meets both fingers in their new places at
    // once. From 50 to 200 pixels apart asks for 12 * 50 / 200 = 3, and a quarter of the overshoot
    // is given: 6 - 3 / 4 = 5.25.
    GetInput().Move(Middle - Vec2(100, 0), 0);
    Move(Middle + Vec2(100, 0), 1);
    EXPECT_NEAR(_rig->Size(), 5.25f, 0.01f);

    Release(Middle + Vec2(100, 0), 1);
    const Vec3 grabbed = Ground(Middle - Vec2(100, 0));
    Move(Middle, 0);
    EXPECT_LT(glm::distance(Ground(Middle), grabbed), 0.01f) << "the finger that stays goes on to drag";

    Release(Middle, 0);
    StepSeconds(1);
    EXPECT_NEAR(_rig->Size(), 6, 0.01f);
}

TEST_F(CameraTest, TheWheelZoomsAboutThePointerWithinTheLimits) {
    const Vec2 pointer(400, 500);
    const Vec3 aimed = Ground(pointer);
    Move(pointer);
    for (const auto [notches, size] : {std::pair(1.f, 27.5f / 1.15f), {40, 6}, {-40, 49}}) {
        GetInput().TurnWheel(notches);
        StepSeconds(1);
        EXPECT_FLOAT_EQ(_rig->Size(), size);
        EXPECT_LT(glm::distance(Ground(pointer), aimed), 0.01f);
    }

    Move(OnButton);
    // The size stands at its upper limit and this turn goes inwards, so an unchanged 49 shows that
    // the wheel is ignored over the button.
    GetInput().TurnWheel(3);
    StepSeconds(1);
    EXPECT_EQ(_rig->Size(), 49);
}

TEST_F(CameraTest, TheRoofsAreOffUpToTheBorder) {
    Inbox<CameraNearZoomChangedEvent> changes;
    for (const auto [size, isNear] : {std::pair(31.f, false), {30, true}, {10, true}, {45, false}}) {
        ZoomTo(size);
        EXPECT_EQ(_rig->GetCamera().CullingMask().Contains(Layer::Roof), !isNear) << size;
        EXPECT_EQ(changes.Events.back().IsNearZoom, isNear) << size;
    }
    // The stage starts at 27.5, already near, so 31, 30 and 45 each cross the border, while going
    // from 30 to 10 crosses nothing.
    EXPECT_EQ(changes.Events.size(), 3);
}

TEST_F(CameraTest, UnfocusReturnsToTheSizeBeforeARunOfFocuses) {
    _rig->Focus({5, 0, 5}, 10, 1);
    StepSeconds(0.5f);
    _rig->Focus({-5, 0, 5}, 40, 0.1f);
    StepSeconds(0.2f);
    _rig->Unfocus(0.1f);
    StepSeconds(0.2f);
    // The size comes from before the first focus, not from the half-finished way to 10, while the
    // position stays at the last focus.
    EXPECT_EQ(_rig->Size(), 27.5f);
    EXPECT_EQ(Position(), Vec3(-5, 0, 5));
}

TEST_F(CameraTest, FreeZoomLiftsTheLimitsWhileItLasts) {
    _rig->IncrementFreeZoom();
    ZoomTo(2);
    EXPECT_EQ(_rig->Size(), 2);
    _rig->DecrementFreeZoom();
    StepSeconds(1);
    EXPECT_NEAR(_rig->Size(), 6, 0.01f);
}

TEST_F(CameraTest, AShakeEndsWhereItBegan) {
    const Handle<SceneObject> pivot = _rig->GetCamera().Owner().Parent();
    _rig->Shake(1);
    StepSeconds(0.3f);
    EXPECT_GT(glm::length(pivot->LocalPosition()), 0.01f);
    StepSeconds(2);
    EXPECT_LT(glm::length(pivot->LocalPosition()), 0.001f);
}

TEST_F(CameraTest, ABallIsVisibleWhileAnyOfItIs) {
    const Vec3 offScreen = Ground({-100, 405});
    EXPECT_TRUE(CameraUtils::IsVisible(*_rig, CameraUtils::ScreenCenterToWorldPlane(*_rig), 0.1f));
    EXPECT_FALSE(CameraUtils::IsVisible(*_rig, offScreen, 0.1f));
    EXPECT_TRUE(CameraUtils::IsVisible(*_rig, offScreen, 3));
}

TEST_F(CameraTest, ASyncedTargetRepeatsTheSourceInItsOwnFrame) {
    AddContent("Pair.json", R"({"SyncCameraTransforms": {"source": "A", "target": "B", "positionMultiplier": 0.5},
        "children": [{"name": "A", "rotation": [0, 90, 0]}, {"name": "B", "position": [0, 7, 0]}]})");
    const auto pair = AssetRef<Template>("Pair").Load().Instantiate();
    pair->Find("A")->SetPosition({2, 0, 0});
    pair->Find("A")->SetRotation(AngleAxis(180, Axis::Up));
    Step();
    // A starts turned by 90 degrees, so its move along x is 2 forward in its own frame. Halved,
    // that is 1 along B's forward, which is z. A's further quarter turn brings B's forward to the
    // right.
    EXPECT_LT(glm::distance(pair->Find("B")->Position(), Vec3(0, 7, 1)), 0.001f);
    EXPECT_LT(glm::distance(pair->Find("B")->Forward(), Axis::Right), 0.001f);
}

} // namespace
} // namespace ember::city
