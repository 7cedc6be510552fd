/*
 * Checks how long world markers live and where they stand. A test hands a WorldArrowModel to
 * MarkersController::Show(), moves time on with Step() or StepSeconds(), then compares Screens(),
 * what is on the canvas, with Count() and IsShown(), what the controller holds by key. The two can
 * differ until frames have run, so the steps between a call and a check matter. Position tests
 * call attach->LateUpdate() themselves before reading where a view stands.
 */
#include "adventure/ui/markers/MarkersController.h"

#include "adventure/entities/MapEntity.h"
#include "adventure/ui/WorldUiFixture.h"
#include "adventure/ui/markers/WorldMarkers.h"
#include "city/view/CameraUtils.h"
#include "engine/canvas/RectTransform.h"
#include "engine/platform/Screen.h"
#include "foundation/GlobalEventManager.h"

#include <gmock/gmock.h>

namespace ember::adventure::test {
namespace {

// Markers without animation, so that their lifetimes are exact; the game's own are tested as content.
class Markers : public WorldUiTest {
protected:
    // The bare views are authored before StartAdventure() and before the controller is built. With
    // hideDuration at 0 a marker leaves as soon as its life ends.
    Markers() {
        for (const char* name : {"ArrowPointer", "FingerPointer"})
            AddContent(fmt::format("Adventure/UI/{}.json", name),
                       R"({"CanvasGroup": {}, "WorldArrow": {"showDuration": 0.5, "hideDuration": 0},
                           "ArrowWorldAttachTarget": {}, "RectTransform": {"size": [50, 50]}})");
        AddContent("Adventure/UI/SurvivorMarker.json",
                   R"({"CanvasGroup": {}, "WorldMarker": {}, "MarkerWorldAttachTarget": {},
                       "RectTransform": {"size": [50, 50]}})");
        StartAdventure();
        markers.emplace(*context);
        markers->Initialize();
    }
    // A derived destructor runs before its base's, so the controller is disposed while the
    // fixture's context still stands.
    ~Markers() override { markers->Dispose(); }

    // Makes a new model on each call, so a test that shows twice proves that the key, not the
    // model, identifies a marker.
    std::shared_ptr<WorldArrowModel> Arrow(MarkerKey key, bool infinite = false, MarkerType type = MarkerType::Arrow) {
        return std::make_shared<WorldArrowModel>(*context, std::move(key),
                                                 std::make_shared<city::FallbackPivot>(city::PivotType::Top, Vec3(0)),
                                                 0.f, infinite, type);
    }

    std::optional<MarkersController> markers;
};

TEST_F(Markers, ShowingAgainKeepsTheOneMarkerAndStartsItsLifetimeAgain) {
    markers->Show(Arrow(42));
    StepSeconds(0.6f);
    ASSERT_EQ(Screens(), 1);
    // Three seconds from the start of the show, half a second of it the show itself.
    StepSeconds(2);
    markers->Show(Arrow(42));
    // This reaches 4.1 s from the first show, past the 3 s its first life had, so the marker is
    // still here only because the second call restarted it.
    StepSeconds(1.5f);
    EXPECT_EQ(Screens(), 1) << "the reset gave it another 2.5 s";
    EXPECT_TRUE(markers->IsShown(42));
    StepSeconds(1.2f);
    EXPECT_EQ(Screens(), 0);
    EXPECT_FALSE(markers->IsShown(42));

    // Once gone, its key makes a new one.
    markers->Show(Arrow(42));
    StepSeconds(0.2f);
    EXPECT_EQ(Screens(), 1);
}

TEST_F(Markers, AKeyIsTakenAsSoonAsItsMarkerIsAskedFor) {
    // A second show and a hide while the first is still being made act on it.
    markers->Show(Arrow("station"));
    markers->Show(Arrow("station"));
    EXPECT_EQ(markers->Count(), 1u);
    // No frame has run yet, so this must also stop a view that is still to come.
    markers->Hide("station");
    StepSeconds(0.5f);
    EXPECT_EQ(Screens(), 0);
    EXPECT_FALSE(markers->IsShown("station"));

    markers->Show(Arrow("station", true));
    StepSeconds(10);
    EXPECT_EQ(Screens(), 1) << "an infinite marker stays";
    markers->Show(Arrow("station", true));
    StepSeconds(0.2f);
    EXPECT_EQ(Screens(), 1);
}

TEST_F(Markers, AnEntityBeingDestroyedTakesItsArrowButNoOtherKey) {
    const Handle<MapEntity> entity = SceneObject::Create("Cache")->AddComponent<MapEntity>();
    entity->SetInstanceId(42);
    markers->Show(Arrow(42, true));
    // The text "42" and the number 42 are different keys, and only the number matches the entity's
    // instance id.
    markers->Show(Arrow("42", true));
    markers->Show(Arrow("marker_7", true, MarkerType::SurvivorMarker));
    StepSeconds(0.5f);
    ASSERT_EQ(Screens(), 3);
    GlobalEventManager::Publish(EntityEvent{EntityEvent::TypeId::Destroyed, entity.Get()});
    EXPECT_EQ(markers->Count(), 3u) << "only the start of a destruction counts";
    GlobalEventManager::Publish(EntityEvent{EntityEvent::TypeId::Destroying, entity.Get()});
    Step();
    EXPECT_EQ(Screens(), 2);
    EXPECT_FALSE(markers->IsShown(42));
    EXPECT_TRUE(markers->IsShown("42"));

    markers->HideAll();
    EXPECT_EQ(markers->Count(), 0u);
    // The key is free again at once, before a frame has run; one step later the canvas holds the
    // new arrow alone.
    markers->Show(Arrow(42));
    EXPECT_TRUE(markers->IsShown(42));
    Step();
    EXPECT_EQ(Screens(), 1);
}

TEST_F(Markers, AMarkerStandsOverItsPivotAndAnArrowIsTurnedInTheScreensPlane) {
    const Vec3 point(1, 0, 1);
    auto arrow = std::make_shared<WorldArrowModel>(*context, 1,
                                                   std::make_shared<city::FallbackPivot>(city::PivotType::Top, point),
                                                   90.f, true, MarkerType::Finger);
    markers->Show(arrow);
    StepSeconds(0.6f);
    SceneObject& view = *context->WorldCanvas()->Owner().Child(0);
    EXPECT_NEAR(ToEuler(view.LocalRotation()).z, 90, 1e-3f);
    attach->LateUpdate();
    const Vec2 canvas = RectTransform::Of(context->WorldCanvas()->Owner()).Size();
    const Vec2 viewport(city::CameraUtils::GetViewportPosition(*_rig, point));
    // Viewport coordinates run from 0 to 1 and the anchored position counts from the canvas's
    // middle: a viewport x of 0.75 on a canvas 1000 wide gives 1000 * (0.75 - 0.5) = 250.
    const Vec2 expected = canvas * (viewport - Vec2(0.5f));
    EXPECT_NEAR(RectTransform::Of(view).AnchoredPosition().x, expected.x, 0.5f);
    EXPECT_NEAR(RectTransform::Of(view).AnchoredPosition().y, expected.y, 0.5f);
    // Without this a view never moved from (0, 0) could pass the two checks above.
    EXPECT_GT(std::abs(expected.x) + std::abs(expected.y), 10) << "away from the middle";
}

TEST_F(Markers, AMarkerUnderAControlOfTheScreenIsNotSeenWhileAnArrowStaysWhereItPoints) {
    StepSeconds(3); // the camera has come in
    const auto middle = std::make_shared<city::FallbackPivot>(city::PivotType::Top, WorldAtViewport({0.5f, 0.5f}));
    for (const MarkerType type : {MarkerType::Arrow, MarkerType::SurvivorMarker})
        markers->Show(std::make_shared<WorldArrowModel>(*context, static_cast<int>(type), middle, 0.f, true, type));
    StepSeconds(0.6f);
    ASSERT_EQ(Screens(), 2);
    // Tells the two views apart by component, since of the two only the arrow's content has
    // ArrowWorldAttachTarget. NaN equals nothing, itself included, so a missing view cannot pass
    // for one that kept its place.
    const auto placed = [&](MarkerType type) {
        for (const auto& child : context->WorldCanvas()->Owner().Children())
            if ((child->GetComponent<ArrowWorldAttachTarget>() != nullptr) == (type == MarkerType::Arrow))
                return RectTransform::Of(*child).AnchoredPosition();
        return Vec2(NAN);
    };
    attach->LateUpdate();
    const Vec2 arrowAt = placed(MarkerType::Arrow);
    const Vec2 markerAt = placed(MarkerType::SurvivorMarker);
    const Vec2 centre = GetScreen().Size() / 2.f;
    const struct {
        std::vector<Rect> covered;
        bool seen;
        const char* where;
    } cases[] = {
        {{{centre.x - 20, centre.y - 20, 40, 40}}, false, "a control over the pivot"},
        {{{centre.x + 200, centre.y - 20, 40, 40}}, true, "a control well to the right"},
        {{}, true, "no control"},
    };
    for (const auto& [covered, seen, where] : cases) {
        // The cases run on the same markers, so the later two also show that a marker put out of
        // sight comes back to its exact place.
        _rig->SetCoveredScreenAreas(covered);
        attach->LateUpdate();
        EXPECT_EQ(placed(MarkerType::SurvivorMarker) == markerAt, seen) << where;
        EXPECT_EQ(placed(MarkerType::Arrow), arrowAt) << where << ": an arrow is seen wherever it points";
    }
}

class GameMarkers : public WorldUiTest {};

TEST_F(GameMarkers, TheFourKindsShowAndAnArrowEndsItsBobBeforeItHides) {
    StartAdventure();
    MarkersController markers(*context);
    for (const MarkerType type :
         {MarkerType::Arrow, MarkerType::Finger, MarkerType::SurvivorMarker, MarkerType::MobMarker})
        markers.Show(std::make_shared<WorldArrowModel>(
            *context, static_cast<int>(type), std::make_shared<city::FallbackPivot>(city::PivotType::Top, Vec3(0)), 0.f,
            type != MarkerType::Arrow, type));
    StepSeconds(1);
    EXPECT_EQ(Screens(), 4);
    // 3 s of life, then the rest of a one-second bob and the hide.
    StepSeconds(2.2f);
    EXPECT_EQ(Screens(), 4);
    // 4.6 s in all, past the 3 s of life, at most 1 s of bob and the hide; the three infinite
    // markers remain.
    StepSeconds(1.4f);
    EXPECT_EQ(Screens(), 3);
    markers.Dispose();
    Step();
    EXPECT_EQ(Screens(), 0);
}

} // namespace
} // namespace ember::adventure::test
