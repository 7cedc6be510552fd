/*
 * Runs a small city and checks what a player sees and touches in it: where taps land, how citizens
 * and a hero move and hold their tools, and which widgets show. The fixture lays edited content
 * over the shared files before it enters the city, then finds the widgets' root. The tests change
 * view models, let frames run until a condition holds, aim the camera and read the scene objects
 * back. RunUntil moves the test clock ahead by hand before each frame, so that long walks and
 * building work fit into a bounded number of frames.
 */
#include "adventure/AdventureEvents.h"
#include "base/Files.h"
#include "city/root/CityCoreTest.h"
#include "city/view/BaseCityWidget.h"
#include "city/view/BuildingLevelView.h"
#include "city/view/BuildingView.h"
#include "city/view/CameraController.h"
#include "city/view/CameraUtils.h"
#include "city/view/CitizenView.h"
#include "city/view/CityViewController.h"
#include "city/view/CityWidgets.h"
#include "city/view/HandTools.h"
#include "city/view/HeroSkinView.h"
#include "city/view/InputController.h"
#include "city/viewmodels/CityHeroViewModel.h"
#include "city/viewmodels/ObjectViewModels.h"
#include "city/viewmodels/ViewModelTest.h"
#include "engine/Engine.h"
#include "engine/FrameTime.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "localization/LocalizationManager.h"
#include "session/GameSession.h"
#include "session/InternalInputBlockerManager.h"
#include "sound/SoundManager.h"
#include "tutorial/Restrictions.h"
#include "ui/widgets/UniversalButton.h"

#include <fmt/format.h>

// People, taps and widgets in the fixture city.
namespace ember::city {
namespace {

class CityLifeViewTest : public CityCoreTest {
protected:
    // What the citizen at the saw does there.
    explicit CityLifeViewTest(std::string_view sawing = R"("#Sawing")") {
        // In this format string doubled braces stand for single ones, and the one bare pair takes
        // the constructor's argument, which has to be a piece of JSON: a quoted reference or null.
        AddContent("Props.json", fmt::format(R"({{"$assets": {{
            "Blade": {{}}, "Still": {{"$type": "AnimationClip", "tracks": {{}}}},
            "Sawing": {{"$type": "CitizenAnimationConfigClip", "animationClip": "#Still", "toolsAssetReferences": ["#Blade"]}},
            "Sawmill": {{
                "include": "Fixture/Scene#View",
                "BuildingView": {{"levelViewAssetRefs": ["Models/Samples/Hut"], "resourceWidgets": [["Fixture/Resources#Wood", "Top"]]}},
                "children": [
                    {{"name": "Saw", "children": [{{"name": "Locator", "position": [0, 0.5, 0]}}],
                     "InteractableObjectView": {{"upgradeName": "Blades", "citizenProcessAnimation": {}, "widgetConfig": {{"showWidget": true}}}}}},
                    {{"name": "LogPile", "PropsObjectView": {{"upgradeName": "Blades"}}}},
                    {{"name": "Hero", "include": "City/Kit/Hero"}}]}}}}}})",
                                             sawing));
        // These overlays have to stand before EnterCity, which builds the city from the content.
        // They give the sawmill the view defined above, the logger a skin for the hero's test and
        // wood its icon.
        Edit("Fixture/Layout.json", "Fixture/Scene#SawmillView", "Props#Sawmill");
        Edit("Fixture/Heroes.json", R"("guid": "logger",)", R"("guid": "logger", "cityView": "Heroes/Skin",)");
        Edit("Fixture/Resources.json", R"("guid": "wood",)", R"("guid": "wood", "iconAsset": "Icons/Resources/Wood",)");
        EnterCity();
        _widgets = &Scenes().FindComponent<CityWidgets>()->Owner();
        StepSeconds(2.1f);
    }

    void Edit(const std::string& file, std::string_view from, std::string_view to) {
        // Each call starts from the file on disk, so a second edit of the same file would not
        // contain the first.
        std::string text = ReadFile("tests/content/" + file);
        // Replaces the first match only. If the piece is not found, find gives npos and replace
        // throws std::out_of_range, so a changed fixture file stops the test instead of leaving it
        // to run on unedited content.
        AddContent(file, text.replace(text.find(from), from.size(), to));
    }

    void RunUntil(const Delegate<bool()>& condition) {
        // Up to 1000 frames with the clock moved by 0.5 before each, so a condition may take 500
        // on the clock before the test fails.
        for (int i = 0; i < 1000 && !condition(); ++i) {
            _clock.Advance(0.5);
            Step();
        }
        // The condition is asked again here, so it must still hold the second time, even if asking
        // runs frames as isInFront does. A failed ASSERT leaves only this function; a caller that
        // must not go on wraps the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(condition());
    }

    static CameraController& Rig() { return *Core()->GetCamera(); }
    static CitizenView& Person(int index) { return *At(Core()->CityView()->Citizens(), index); }
    // Sends the citizen to the sawmill and runs until it is at work there.
    void PutToWorkAtTheSawmill(CitizenView& worker) {
        const CitizenViewModel& citizen = *worker.ViewModel();
        ASSERT_TRUE(worker.ViewModel()->AssignWork(&House("sawmill")));
        // A process alone is not enough, since the citizen may be busy elsewhere; the target's
        // building tells that it is the work at the sawmill.
        RunUntil(
            [&] { return citizen.Process().Value() && citizen.Target().Value()->GetBuilding()->Id() == "sawmill"; });
    }
    // The focus takes half of the time that is run, so callers can turn points into pixels at once
    // with the view at rest.
    void LookAt(Vec3 point, float zoom) {
        Rig().Focus(point, zoom, 0.05f);
        StepSeconds(0.1f);
    }

    void Tap(Vec3 point, float slipPixels = 0) {
        // The pixel is found once, before the press, so the release differs from it by the slip
        // alone even if the point itself moves on.
        const Vec2 pixel = glm::round(Vec2(CameraUtils::GetScreenPosition(Rig(), point)));
        GetInput().Press(pixel);
        Step();
        GetInput().Release(pixel + Vec2(slipPixels, 0));
        Step(2);
    }

    // Takes the parents into account, so a widget inside a hidden container counts as hidden. A
    // path that leads nowhere goes to Required and is not simply taken as hidden.
    bool Shows(std::string_view path) const { return Required(_widgets->FindBelow(path).Get()).IsActiveInHierarchy(); }
    Text& Label(std::string_view path) const { return *_widgets->FindBelow(path)->GetComponentInChildren<Text>(); }

    Handle<SceneObject> _widgets;
};

TEST_F(CityLifeViewTest, AShortPressGoesToTheBuildingUnderItOrElseToTheWorld) {
    Inbox<adventure::TapEvent> worldTaps;
    const Vec3 nowhere(20, 0, 20);
    LookAt(nowhere, 60);
    // A slip of 11 pixels makes the press something other than a tap, while 10 is still a tap.
    Tap(nowhere, 11);
    EXPECT_EQ(worldTaps.Events.size(), 0);
    Tap(nowhere, 10);
    EXPECT_EQ(worldTaps.Events.size(), 1);

    const Vec3 sawmill = Core()->GetBuildingView("sawmill")->WorldPosition();
    LookAt(sawmill, 60);
    auto& restrictions = tutorial::RestrictUtils::Manager();
    for (const auto& restriction :
         tutorial::RestrictionList{std::make_shared<tutorial::NoCityEntitiesTapRestriction>(),
                                   std::make_shared<tutorial::OneBuildingTapRestriction>("kitchen")}) {
        // Each rule is registered alone, so each has to turn the sawmill's tap into one on the
        // world by itself: one world tap before the loop and two in it make 3.
        restrictions.Register(restriction);
        Tap(sawmill);
        restrictions.Unregister(restriction);
    }
    EXPECT_EQ(worldTaps.Events.size(), 3);

    Tap(sawmill);
    StepSeconds(0.6f);
    // With no rule in the way the building takes the tap, so the world's count stays where it was.
    EXPECT_EQ(worldTaps.Events.size(), 3);
    EXPECT_NEAR(CameraUtils::GetViewportPosition(Rig(), sawmill).y, 0.72f, 0.03f) << "it stands above its screen";

    // Deselecting has to give back the zoom from before the tap, the 60 set by LookAt.
    GlobalEventManager::Publish(BuildingDeselectedEvent{Core()->ViewModel().GetBuilding("sawmill")});
    StepSeconds(0.6f);
    EXPECT_EQ(Rig().Size(), 60);
}

// A press that the interface or a blocker took is no tap on the city, even where the last tap came down and even when
// it is released after they have gone: a window closed by a tap would otherwise open again from under it.
TEST_F(CityLifeViewTest, APressThatTheCityDidNotGetIsNoTapWhenItIsReleased) {
    Inbox<adventure::TapEvent> worldTaps;
    const Vec3 nowhere(20, 0, 20);
    LookAt(nowhere, 60);
    // An ordinary tap first, so that the last tap lies at the very pixel where the blocked press
    // will come down.
    Tap(nowhere);
    ASSERT_EQ(worldTaps.Events.size(), 1);

    const Vec2 pixel = glm::round(Vec2(CameraUtils::GetScreenPosition(Rig(), nowhere)));
    auto& blocker = session::GameSession::GetManager<session::InternalInputBlockerManager>();
    blocker.Add();
    GetInput().Press(pixel);
    Step();
    // The blocker goes before the release, so only the press was kept from the city. A city that
    // looked at the release alone would count a second tap.
    blocker.Remove();
    GetInput().Release(pixel);
    Step(2);
    EXPECT_EQ(worldTaps.Events.size(), 1);
}

// What the finger meets is offered nearest first, and of things met at one distance only the one that the cast met
// last. However many shapes that nothing answers for stand nearer along the ray, what the finger is on is found.
TEST_F(CityLifeViewTest, ThingsUnderTheFingerComeNearestFirstAndOneStandsForThoseAtOneDistance) {
    const auto thing = [](std::string name, Vec3 position) {
        const Handle<SceneObject> object = SceneObject::Create(std::move(name));
        object->SetPosition(position);
        object->AddComponent<BoxCollider>();
        return Handle<IInteractableEntity>(object->AddComponent<BuildingInteractionComponent>().Get());
    };
    // Far out, so that the ray meets just the objects made here.
    const Vec3 away(500, 0, 500);
    const auto below = thing("Below", away - Vec3(0, 3, 0));
    thing("First", away);
    const auto second = thing("Second", away);
    // Ten colliders without an interaction component. From the ray's start at height 50 their
    // centres lie 31 to 40 away, before First and Second at 50 and Below at 53, so they are met
    // first and have to be passed over.
    for (int height = 10; height < 20; ++height)
        SceneObject::Create("Crowd")->AddComponent<BoxCollider>()->Owner().SetPosition(away + Vec3(0, height, 0));
    Step();

    const Ray down{away + Vec3(0, 50, 0), Vec3(0, -1, 0)};
    // Both the thin ray and the thick one have to give the same two: Second, which stands for
    // First as well, and then Below.
    for (const float radius : {0.f, 0.5f}) {
        const std::vector<Handle<IInteractableEntity>> met = InputUtils::TryRaycastInteractable(down, radius);
        ASSERT_EQ(met.size(), 2) << radius;
        EXPECT_EQ(met[0], second) << radius;
        EXPECT_EQ(met[1], below) << radius;
    }
}

// A press held as long as a finger's while the view flies away, as it does back from a closed window, opens what the
// finger came down on, not what the view has carried under it when the finger lifts.
TEST_F(CityLifeViewTest, APressWhileTheViewFliesTapsWhatTheFingerCameDownOn) {
    Inbox<adventure::TapEvent> worldTaps;
    const Vec3 sawmill = Core()->GetBuildingView("sawmill")->WorldPosition();
    LookAt(sawmill, 60);
    // Taken while the view is still at rest over the sawmill; the flight that starts next carries
    // the building away from this pixel.
    const Vec2 pixel = glm::round(Vec2(CameraUtils::GetScreenPosition(Rig(), sawmill)));
    Rig().Focus(Vec3(20, 0, 20), 60, 0.3f);
    Step();
    GetInput().Press(pixel);
    Step(6);
    GetInput().Release(pixel);
    Step(2);
    // Guards the test itself: if the view had hardly moved, the sawmill would still be under the
    // finger at the release and the checks below would prove nothing.
    ASSERT_GT(glm::distance(Vec2(CameraUtils::GetScreenPosition(Rig(), sawmill)), pixel), 100.f)
        << "the sawmill has slid from under the finger";
    StepSeconds(0.6f);
    EXPECT_EQ(worldTaps.Events.size(), 0);
    EXPECT_NEAR(CameraUtils::GetViewportPosition(Rig(), sawmill).y, 0.72f, 0.03f) << "the sawmill's sheet opened";
}

// A citizen out in the open takes a tap only when homeless; a tap on any other is one on the world.
TEST_F(CityLifeViewTest, ATapOnACitizenIsTakenOnlyForTheHomeless) {
    Inbox<adventure::TapEvent> worldTaps;
    CitizenView& person = Person(0);
    const CitizenViewModel& citizen = *person.ViewModel();
    ASSERT_TRUE(person.ViewModel()->AssignWork(&House("sawmill")));
    // A function and not a stored point, because the citizen walks on between the calls.
    const auto chest = [&] { return person.Owner().Position() + Vec3(0, 1, 0); };
    // Aims at the citizen and asks what a tap there would find. Walls or other things may stand
    // before it, so the test waits for a moment when the citizen itself is met first. Each call
    // runs frames through LookAt.
    const auto isInFront = [&] {
        LookAt(chest(), 30);
        const Vec2 pixel = glm::round(Vec2(CameraUtils::GetScreenPosition(Rig(), chest())));
        const Handle<IInteractableEntity> tapped = InputUtils::FindTapped(Rig().GetCamera().ScreenPointToRay(pixel));
        return tapped && tapped->Entity() == &person;
    };
    RunUntil(isInFront);
    ASSERT_TRUE(citizen.Home().Value());
    Tap(chest());
    ASSERT_EQ(worldTaps.Events.size(), 1) << "one with a home says nothing";
    EXPECT_EQ(worldTaps.Events.back().Type, adventure::TapEvent::TypeId::World);

    ASSERT_TRUE(person.ViewModel()->AssignHome(nullptr));
    // Ticked by hand, so that the lost home shows in the view model before the citizen is looked
    // for again.
    Core()->ViewModel().BeforeSimulationTick();
    ASSERT_FALSE(citizen.Home().Value());
    RunUntil(isInFront);
    Tap(chest());
    // The count stays at 1 because the homeless citizen took this tap itself.
    EXPECT_EQ(worldTaps.Events.size(), 1);
}

TEST_F(CityLifeViewTest, AWorkerWalksToTheSawAndHoldsItsToolOnlyWhileAtIt) {
    CitizenView& worker = Person(0);
    const CitizenViewModel& citizen = *worker.ViewModel();
    Animator& animator = *worker.Skin()->GetAnimator();
    ASSERT_TRUE(worker.ViewModel()->AssignWork(&House("sawmill")));

    // In the middle of the long street, which runs along x.
    RunUntil([&] { return citizen.Position().Value().x > -6; });
    // Gives the view time to turn along the street and to come up to a walking pace. It follows
    // the model's position smoothly, so below it is only expected within 1 of it.
    StepSeconds(1);
    EXPECT_GT(worker.Owner().Forward().x, 0.99f);
    EXPECT_LT(glm::distance(worker.Owner().Position(), citizen.Position().Value()), 1);
    EXPECT_GT(animator.GetFloat("Speed"), 0.45f);

    RunUntil([&] { return citizen.Process().Value() && citizen.Target().Value()->GetBuilding()->Id() == "sawmill"; });
    StepSeconds(0.6f);
    // The height is that of the Locator under Saw, 0.5 in the content above, so the view stands
    // where the locator is.
    EXPECT_EQ(worker.Owner().Position().y, 0.5f) << "the locator holds it";
    // Input 1 of the mixer plays the work and input 0 the walk; a weight of 1 means that the blend
    // between them has finished.
    EXPECT_EQ(animator.Mixer()[1].weight, 1);
    EXPECT_TRUE(worker.Owner().FindBelow("HandR/Blade"));

    LookAt(worker.WorldPosition(), 30);
    EXPECT_TRUE(Shows("Saw1Widget/Container/Working"));
    EXPECT_FALSE(Shows("Saw2Widget/Container"));
    RunUntil([&] { return Shows("Saw1Widget/Gain/Container"); });
    EXPECT_THAT(Label("Saw1Widget/Gain").GetText(), testing::StartsWith("+1"));

    // Taking the work away ends the process only after some running, so the test waits for that,
    // and then for the blend back to the walk, before it looks for the tool.
    worker.ViewModel()->AssignWork(nullptr);
    RunUntil([&] { return !citizen.Process().Value(); });
    StepSeconds(0.6f);
    EXPECT_EQ(animator.Mixer()[0].weight, 1);
    EXPECT_FALSE(worker.Owner().FindBelow("Blade"));
}

class CityLifeAtAStillSawTest : public CityLifeViewTest {
protected:
    // A JSON null in place of the clip's reference, so the saw has work to do but no animation for
    // it.
    CityLifeAtAStillSawTest() : CityLifeViewTest("null") {}
};

// A place that has no animation of its own does not hold the citizen who works there, who comes to rest at it.
TEST_F(CityLifeAtAStillSawTest, AWorkerAtAPlaceWithNoAnimationComesToRest) {
    CitizenView& worker = Person(0);
    const CitizenViewModel& citizen = *worker.ViewModel();
    ASSERT_NO_FATAL_FAILURE(PutToWorkAtTheSawmill(worker));
    StepSeconds(1);
    // With no clip the locator does not take hold, and the view comes to rest on the model's own
    // position.
    EXPECT_LT(glm::distance(worker.Owner().Position(), citizen.Position().Value()), 0.01f);
    EXPECT_LT(worker.Skin()->GetAnimator()->GetFloat("Speed"), 0.05f);
    EXPECT_EQ(worker.Skin()->GetAnimator()->Mixer()[0].weight, 1);
}

// The walk takes up the speed measured before the work, whatever was set while it was off.
TEST_F(CityLifeViewTest, BackFromWorkTheWalkTakesUpTheMeasuredSpeed) {
    CitizenView& worker = Person(0);
    const CitizenViewModel& citizen = *worker.ViewModel();
    Animator& animator = *worker.Skin()->GetAnimator();
    ASSERT_NO_FATAL_FAILURE(PutToWorkAtTheSawmill(worker));
    StepSeconds(0.6f);
    const float measured = animator.GetFloat("Speed");
    // A speed that was not measured, so that finding the old value again shows that it was put
    // back and not merely left alone.
    animator.SetFloat("Speed", 5);

    // With the frames' time stopped, nothing is measured after the switch.
    Time().SetTimeScale(0);
    worker.ViewModel()->AssignWork(nullptr);
    // This still ends with the time scale at 0, because RunUntil moves the clock by hand.
    RunUntil([&] { return !citizen.Process().Value(); });
    EXPECT_EQ(animator.GetFloat("Speed"), measured);
}

// After a pause the citizen is put where it is at once, turns towards what it looks at in that same frame, and does
// not take the jump for a run.
TEST_F(CityLifeAtAStillSawTest, AfterAPauseACitizenIsPutInPlaceAndTurnsWithoutRunning) {
    CitizenView& worker = Person(0);
    Animator& animator = *worker.Skin()->GetAnimator();
    ASSERT_NO_FATAL_FAILURE(PutToWorkAtTheSawmill(worker));
    StepSeconds(1);
    const Vec3 place = worker.Owner().Position();
    // Puts the view 5 units off its place and turns it by 150 degrees, so that both the jump back
    // and the turn can be told from standing still.
    worker.Owner().SetPosition(place + Vec3(5, 0, 0));
    worker.Owner().SetRotation(AngleAxis(150, Axis::Up) * worker.Owner().Rotation());
    const Vec3 away = worker.Owner().Forward();

    Engine::Current().SetPaused(true);
    Engine::Current().SetPaused(false);
    Step();
    EXPECT_LT(glm::distance(worker.Owner().Position(), place), 0.01f);
    EXPECT_GT(glm::distance(worker.Owner().Forward(), away), 1e-3f) << "it turned in the frame of the reset";
    Step();
    // The jump back over 5 units in one frame would read as a fast run if it were measured as
    // movement.
    EXPECT_LT(animator.GetFloat("Speed"), 0.05f);
}

TEST_F(CityLifeViewTest, AToolStillOnItsWayWhenTheHandsAreWantedElsewhereNeverAppears) {
    AddContent("Slow.json", "{}");
    const Handle<SceneObject> hand = SceneObject::Create("Hand");
    const AssetRef<Template> tools[] = {AssetRef<Template>("Slow"), AssetRef<Template>("Props#Blade")};
    HandTools held;
    // The two calls follow each other without a frame between them, so the second replaces a
    // request that has not been completed. Only the tool asked for last may end up in the hand.
    held.Show(std::span(tools, 1), std::span(&hand, 1));
    held.Show(std::span(tools + 1, 1), std::span(&hand, 1));
    StepSeconds(1);
    ASSERT_EQ(hand->ChildCount(), 1);
    EXPECT_EQ(hand->Child(0)->Name(), "Blade");

    held.Show(std::span(tools, 1), std::span(&hand, 1));
    // Clearing has to drop both the Blade already held and the tool still on its way, so the hand
    // ends up empty.
    held.Clear();
    StepSeconds(1);
    EXPECT_EQ(hand->ChildCount(), 0);
}

TEST_F(CityLifeViewTest, ACitizensTroublesShowAndTheDeadLeaveNothingBehind) {
    // A handle and not a reference, because the view is destroyed during the test and the handle
    // then reads as empty.
    const Handle<CitizenView> person = &Person(0);
    const Handle<SceneObject> widget = [&] {
        LookAt(person->WorldPosition(), 30);
        person->ViewModel()->Model().SetStatus(CitizenStatus::Disease, true);
        Core()->ViewModel().BeforeSimulationTick();
        Handle<SceneObject> found;
        // The citizen's widget is recognised by its lit Disease icon; if several were lit, the
        // last child would be taken.
        for (const auto& child : _widgets->Children())
            if (const auto icon = child->FindBelow("Disease"); icon && icon->IsActiveInHierarchy())
                found = child.get();
        return found;
    }();
    ASSERT_TRUE(widget);
    EXPECT_FALSE(widget->FindBelow("Homeless")->IsActiveSelf());
    EXPECT_TRUE(person->Skin()->GetAnimator()->GetBool("IsIll"));

    person->ViewModel()->Model().SetStatus(CitizenStatus::Alive, false);
    // Waits for the citizen's view to go; its widget has to be gone by the same frame.
    RunUntil([&] { return !person; });
    EXPECT_FALSE(widget);
}

TEST_F(CityLifeViewTest, WidgetsLowerOnTheScreenAreDrawnOverThoseAboveThem) {
    const auto heights = [&] {
        std::vector<float> seen;
        for (const auto& child : _widgets->Children())
            if (const Handle<BaseCityWidget> widget = child->GetComponent<BaseCityWidget>())
                seen.push_back(widget->CachedPosition().y);
        return seen;
    };
    CitizenView& worker = Person(0);
    ASSERT_TRUE(worker.ViewModel()->AssignWork(&House("sawmill")));
    // Four looks with a shifted centre and zooms of 30, 40, 50 and 60, so that the widgets change
    // places on the screen and have to be put in order again.
    for (int look = 0; look < 4; ++look) {
        LookAt(Core()->GetBuildingView("sawmill")->WorldPosition() + Vec3(look, 0, -look), 30.f + 10 * look);
        StepSeconds(1);
        const std::vector<float> seen = heights();
        // A list of none or one is sorted whatever happens, so there have to be enough widgets for
        // the order to mean something.
        ASSERT_GT(seen.size(), 3u);
        EXPECT_TRUE(std::ranges::is_sorted(seen, std::greater())) << testing::PrintToString(seen);
    }
}

// Over an open site stands nothing but its Build, once it can be built; then its countdown; then the built one's badge.
TEST_F(CityLifeViewTest, ASiteShowsItsBuildOnceItCanBeBuiltThenACountdownThenABadge) {
    // Names the site's children that can be seen. They count as hidden when Site itself is, which
    // is why Site is checked on its own before an empty list is expected.
    const auto shownOverSite = [this] {
        std::vector<std::string> shown;
        for (const auto& child : _widgets->FindBelow("InfirmaryWidget/Site")->Children())
            if (child->IsActiveInHierarchy())
                shown.push_back(child->Name());
        return shown;
    };
    SetStock("Wood", 0);
    Skip(0);
    EXPECT_TRUE(Shows("InfirmaryWidget/Site"));
    EXPECT_EQ(shownOverSite(), std::vector<std::string>{});

    SetStock("Wood", 1000);
    Skip(0);
    EXPECT_EQ(shownOverSite(), std::vector<std::string>{"Build"});
    // The hammer hands the site to the tap handlers, which a rule against tapping the city's things does not stop.
    auto& restrictions = tutorial::RestrictUtils::Manager();
    const auto noTaps = std::make_shared<tutorial::NoCityEntitiesTapRestriction>();
    restrictions.Register(noTaps);
    _widgets->FindBelow("InfirmaryWidget/Site/Build")->GetComponent<ui::UniversalButton>()->Press();
    restrictions.Unregister(noTaps);
    StepSeconds(0.6f);
    const Vec3 infirmary = Core()->GetBuildingView("infirmary")->WorldPosition();
    EXPECT_NEAR(CameraUtils::GetViewportPosition(Rig(), infirmary).y, 0.72f, 0.03f) << "the site's sheet opened";

    House("infirmary").LevelUp();
    SetStock("Wood", 0);
    Skip(0);
    // At 30 the sawmill's widget is hidden, so the countdown shown here does not depend on the
    // zoom. Further out, at 60, it is the turn of the badge and the wood's widget goes.
    LookAt(Vec3(0), 30);
    EXPECT_TRUE(Shows("InfirmaryWidget/Site/Construction")) << "at any zoom";
    EXPECT_EQ(shownOverSite(), std::vector<std::string>{"Construction"});
    EXPECT_FALSE(Shows("SawmillWidget"));
    EXPECT_EQ(Label("WoodWidget").GetText(), "0");

    RunUntil([] { return House("infirmary").Has(BuildingState::Built); });
    LookAt(Vec3(0), 60);
    EXPECT_TRUE(Shows("InfirmaryWidget/Built/Badge"));
    EXPECT_EQ(Label("InfirmaryWidget/Built/Plate").GetText(), "Lv. 1");
    EXPECT_FALSE(Shows("WoodWidget"));

    std::vector<float> heights;
    for (const auto& child : _widgets->Children())
        heights.push_back(child->LocalPosition().y);
    EXPECT_TRUE(std::ranges::is_sorted(heights, std::greater())) << "the lowest is drawn last";
}

TEST_F(CityLifeViewTest, AWidgetUnderAControlOfTheScreenIsHiddenUntilTheCityMovesItClear) {
    House("infirmary").LevelUp();
    RunUntil([] { return House("infirmary").Has(BuildingState::Built); });
    const Vec3 pinned =
        *Required(_widgets->FindBelow("InfirmaryWidget").Get()).GetComponent<BaseCityWidget>()->PinnedAt();
    // The camera moves until the point is seen at the pixel.
    const auto seeAt = [&](Vec2 pixel) {
        // Starts with the point in the middle and shifts the focus by the ground between where the
        // point is seen and where it should be. Each pass measures again in the new view and so
        // corrects what the last one left.
        Vec3 focus = pinned;
        for (int step = 0; step < 4; ++step) {
            LookAt(focus, 60);
            const Vec2 seen(CameraUtils::GetScreenPosition(Rig(), pinned));
            focus += CameraUtils::ScreenToWorldPlane(Rig(), seen) - CameraUtils::ScreenToWorldPlane(Rig(), pixel);
        }
    };
    for (const char* control : {"MainButtons/Expedition", "MainButtons/Heroes", "Daytime"}) {
        // Brings the widget back into the open before each control, so a widget that stayed hidden
        // after the last one would fail here.
        LookAt(pinned, 60);
        ASSERT_TRUE(Shows("InfirmaryWidget")) << control;
        // The control's rectangle is read from the screen itself, so the test keeps working when
        // the layout of the controls changes.
        const Rect covered = RectTransform::Of(Required(_widgets->Parent()->FindBelow(control).Get())).ScreenRect();
        seeAt(covered.Center());
        EXPECT_FALSE(Shows("InfirmaryWidget")) << "under " << control;
        EXPECT_THAT(Rig().CoveredScreenAreas(), testing::Contains(covered)) << "told to what is pinned over the land";
    }
}

TEST_F(CityLifeViewTest, AHeroPacesItsBuildingExceptWhileOutOnTheMap) {
    const Handle<SceneObject> path = Scenes().FindObject("Sawmill/Hero");
    const Handle<SceneObject> locator = path->Find("HeroLocator");
    const auto isAt = [&](std::string_view point) {
        return glm::distance(locator->Position(), path->Find(point)->Position()) < 0.25f;
    };
    CityHeroViewModel& hero = *Core()->ViewModel().GetHero("logger");
    hero.AssignToBuilding(House("sawmill"));
    // Waiting for B and then for leaving it catches the hero just after it has turned back towards
    // A, when most of the turn is still to come.
    Await(WaitUntil([&] { return isAt("B"); }));
    Await(WaitUntil([&] { return !isAt("B"); }));

    // On its way it turns by a linear blend of rotations, here from facing B to facing A.
    const Quat facing = locator->Rotation();
    const Vec3 way = path->Find("A")->Position() - locator->Position();
    Step();
    const float share =
        AssetRef<CityHeroViewSettings>("Heroes/ViewSettings").Load().RotationSmooth() * Time().DeltaTime();
    // The way's height is dropped, so the hero stays upright when A and its present place differ
    // in height.
    const Quat look = LookRotation({way.x, 0, way.z});
    // A quaternion and its negative are the same rotation. If the two point apart, one is negated,
    // so that the blend goes the short way round.
    const Quat blend = glm::normalize(facing * (1 - share) + (glm::dot(facing, look) < 0 ? -look : look) * share);
    // For the same reason the sign of the dot product is dropped: both 1 and -1 mean that the
    // rotations agree.
    EXPECT_LT(std::abs(std::abs(glm::dot(locator->Rotation(), blend)) - 1), 1e-6f);

    const Handle<Animator> animator = locator->GetComponentInChildren<Animator>();
    // While the hero is out on the map it plays its vanishing and its locator stands still; the
    // second event has to set it pacing again, which the wait for A shows.
    GlobalEventManager::Publish(adventure::AdventureHeroVisible{"logger", true});
    const Vec3 left = locator->Position();
    StepSeconds(2);
    EXPECT_EQ(animator->CurrentState().name, "teleport_hide");
    EXPECT_EQ(locator->Position(), left);

    GlobalEventManager::Publish(adventure::AdventureHeroVisible{"logger", false});
    Await(WaitUntil([&] { return isAt("A"); }));

    hero.UnAssignFromBuilding();
    Skip(0);
    // The locator belongs to the building and stays, but the hero's skin under it has to go.
    EXPECT_EQ(locator->ChildCount(), 0);
}

} // namespace
} // namespace ember::city
