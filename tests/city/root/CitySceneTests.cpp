/*
 * Runs a small fixture city and checks what its scene shows against what its view models say. Most
 * tests follow one path: content is altered through AddContent or ChangeScene, EnterCity builds
 * the city from it, a purchase or level-up goes in through House or Core, and Skip, Step or
 * StepSeconds lets the views catch up before the scene objects are read. Content therefore has to
 * be changed before EnterCity. The land tests work without that city: they load templates or
 * scenes directly and compare mesh heights, shadow floors and sorting orders.
 */
#include "city/root/CityCoreTest.h"

#include "adventure/SearchResourceEvent.h"
#include "base/Files.h"
#include "city/view/BuildingLevelView.h"
#include "city/view/BuildingView.h"
#include "city/view/DefrostZonesController.h"
#include "city/view/ObjectViews.h"
#include "city/view/TroddenPaths.h"
#include "city/viewmodels/BuildingUpgradeViewModel.h"
#include "city/viewmodels/TrainViewModel.h"
#include "city/viewmodels/ViewModelTest.h"
#include "city/viewmodels/WeatherDisasterViewModel.h"
#include "cutscenes/CutsceneManager.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "rendering/shadows/MeshShadowsManager.h"

#include <map>
#include <ranges>

namespace ember::city {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// View and Find dereference what they look up, so they are for ids and paths that must exist. A
// test that expects a view to be absent asks GetBuildingView itself, which gives a null result for
// an unknown id. Both read the live scene, so a name is best looked up again after a step that may
// rebuild objects.
class CitySceneTest : public CityCoreTest {
protected:
    static BuildingView& View(std::string_view id) { return *Core()->GetBuildingView(id); }
    static SceneObject& Find(std::string_view path) { return *Scenes().FindObject(path); }

    // The names of the looks that a building shows.
    static std::vector<std::string> Stages(std::string_view id) {
        // A level view holds its look as the first child of "Body", so each view gives one name. A
        // building under works can have two views at once, as the dwelling does with "Level1" and
        // "Scaffold", and the names come in the order in which the search finds the components.
        std::vector<std::string> names;
        for (const auto& view : View(id).Owner().GetComponentsInChildren<BuildingLevelView>())
            names.push_back(view->Owner().Find("Body")->Child(0)->Name());
        return names;
    }

    // The looks that one of the sawmill's objects shows.
    static std::vector<std::string> Looks(std::string_view object) {
        std::vector<std::string> names;
        for (const auto& child : View("sawmill").Owner().Find(object)->Children()) {
            // LookAt and Widget are active children too but are not looks, so they are left out. A
            // flash shows up as an additional child named "Highlight" beside the look itself.
            if (child->IsActiveSelf() && child->Name() != "LookAt" && child->Name() != "Widget")
                names.push_back(child->Name());
        }
        return names;
    }

    // Buys levels of the building's first upgrade. The purchases follow each other directly and
    // the one Skip(0) comes after them, so the looks are checked at the final level and not at
    // those between. The fixture's upgrades begin at level 1: one purchase leads to level 2, and
    // three more to level 5.
    void Upgrade(std::string_view id, int times) {
        SetStock("Wood", 10'000);
        while (times-- > 0)
            House(id).Upgrades().front()->LevelUp();
        Skip(0);
    }

    // Each call starts again from the scene as written.
    void ChangeScene(std::string_view from, std::string_view to) { ChangeScene({{from, to}}); }
    // Applies the changes in order, each to the result of the one before, and replaces only the
    // first occurrence of its text. A text that is not in the scene makes find return npos, on
    // which replace throws std::out_of_range, so a stale pattern fails the test instead of leaving
    // the scene unchanged. Changes that belong together must go in one call.
    void ChangeScene(std::initializer_list<std::pair<std::string_view, std::string_view>> changes) {
        std::string scene = ReadFile("tests/content/Fixture/Scene.json");
        for (const auto& [from, to] : changes)
            scene.replace(scene.find(from), from.size(), to);
        AddContent("Fixture/Scene.json", scene);
    }
};

TEST_F(CitySceneTest, BuildingsAndTheirObjectsStandWhereTheLayoutPutsThem) {
    EnterCity();
    EXPECT_EQ(View("lodge").WorldPosition(), Vec3(10, 0, -6));
    const SceneObject& rack = Find("Lodge/Rack1");
    // Position and direction come out of composed rotations, so they are compared within a small
    // tolerance and not for equality.
    EXPECT_LT(glm::distance(rack.Position(), Vec3(11, 0, -6)), 1e-4f);
    EXPECT_LT(glm::distance(rack.Forward(), Axis::Right), 1e-4f);
    EXPECT_EQ(View("dwelling").InteractableObjectViews().size(), 7u);
    EXPECT_FALSE(Core()->GetBuildingView("nothing"));
}

TEST_F(CitySceneTest, ALookGetsItsRoofFittingsColliderAndWidgetPlaceFromItsModel) {
    EnterCity();
    BuildingView& lodge = View("lodge");
    EXPECT_EQ(lodge.Owner().FindBelow("Roof")->GetLayer(), Layer::Roof);
    EXPECT_TRUE(lodge.Owner().FindBelow("Smoke2")->GetComponentInChildren<ParticleEmitter>());

    // The ray starts at height 50 over the lodge's place and goes straight down, so the first
    // thing it meets is the top of the look. The hit has to lead back to the very same view
    // object, and the widget's place has to be higher than the point that was hit.
    const auto hit = Physics::Raycast({{10, 50, -6}, -Axis::Up});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetComponent<IInteractableEntity>()->Entity(), &lodge);
    EXPECT_GT(hit->point.y, 2);
    EXPECT_GT(lodge.BuildingWidgetLocator()->Position().y, hit->point.y);
}

TEST_F(CitySceneTest, ASiteGoesThroughTheWorksToItsFirstLevel) {
    EnterCity();
    EXPECT_THAT(Stages("infirmary"), ElementsAre("Open"));
    // The site's look stands at an offset within its building and unrotated. The works then take
    // their rotation from the Yard, and the finished level returns to the building's origin, so
    // each stage sets the place anew and nothing carries over from the last.
    EXPECT_EQ(Find("Infirmary/LevelView").LocalPosition(), Vec3(1, 0, 2));
    EXPECT_EQ(Find("Infirmary/LevelView").LocalRotation(), Quat(1, 0, 0, 0));

    House("infirmary").LevelUp();
    Skip(0);
    EXPECT_THAT(Stages("infirmary"), ElementsAre("Works"));
    EXPECT_EQ(Find("Infirmary/LevelView").LocalRotation(), Find("Yard").LocalRotation());
    EXPECT_EQ(View("infirmary").CameraOffsetOnFocusZoom(), Vec3(1, 0, 2));

    // Lets the building time run out, after which the works give way to the first level.
    Skip(60);
    EXPECT_THAT(Stages("infirmary"), ElementsAre("Level1"));
    EXPECT_EQ(Find("Infirmary/LevelView").LocalPosition(), Vec3(0));
    EXPECT_EQ(Find("Infirmary/LevelView").GetComponent<Animator>()->CurrentState().name, "Rising");
    EXPECT_EQ(View("infirmary").ZoomOnCameraFocus(), 20);
}

TEST_F(CitySceneTest, ALevelUpShowsScaffoldingAndTheLastLookServesForLaterLevels) {
    EnterCity();
    House("dwelling").LevelUp();
    House("train").LevelUp();
    Skip(0);
    EXPECT_THAT(Stages("dwelling"), ElementsAre("Level1", "Scaffold"));
    // The first city's last look at its camp leaves the scaffolding out, and only the scaffolding.
    const auto layers = [] {
        std::vector<Layer> found;
        for (const auto& view : View("dwelling").Owner().GetComponentsInChildren<BuildingLevelView>())
            found.push_back(view->Owner().Find("Body")->Child(0)->GetLayer());
        return found;
    };
    // The layers are kept before the tags are set, since hiding a look overwrites its layer and
    // the later check needs the earlier values to prove that they come back.
    const std::vector<Layer> shown = layers();
    auto& cutscenes = session::GameSession::GetManager<cutscenes::CutsceneManager>();
    const std::vector<std::string> scaffolding{"Scaffolding"};
    // The manager is given the address of a local list, and null ends the hiding. The list is
    // declared outside the call so that it lives until then.
    cutscenes.SetHiddenTags(&scaffolding);
    // The order is that of the stages above: the first entry is Level1, which keeps its layer, and
    // the second is the scaffold.
    EXPECT_EQ(layers(), (std::vector<Layer>{shown[0], Layer::CutsceneHidden}));
    cutscenes.SetHiddenTags(nullptr);
    EXPECT_EQ(layers(), shown);
    Skip(31);
    EXPECT_THAT(Stages("dwelling"), ElementsAre("Level2"));
    // The train has gained a level too but still shows "Engine", because it has no later look to
    // change to.
    EXPECT_THAT(Stages("train"), ElementsAre("Engine"));
}

TEST_F(CitySceneTest, ObjectsFollowTheirUpgradeAndFlashAtEachPurchase) {
    EnterCity();
    // The inbox is made before the purchase so that it catches the event which the purchase
    // raises.
    Inbox<BuildingUpgradingPropsChangedEvent> changes;
    Step();
    EXPECT_THAT(Looks("Saw1"), ElementsAre("Blunt"));
    EXPECT_THAT(Looks("Saw3"), IsEmpty());

    Upgrade("sawmill", 1);
    EXPECT_THAT(Looks("Saw1"), ElementsAre("Blunt", "Highlight"));
    EXPECT_THAT(Looks("Saw3"), IsEmpty());
    EXPECT_EQ(changes.Events.size(), 1u);
    EXPECT_EQ(View("sawmill").UpgradingPropsCameraOffset(), Vec3(3, 0, 2));
    // A second is enough for the flash to end, which takes the Highlight child away and leaves the
    // look.
    StepSeconds(1);
    EXPECT_THAT(Looks("Saw1"), ElementsAre("Blunt"));

    // These three purchases lead from level 2 to level 5. Saw1 has passed level 3, where its Sharp
    // look begins, and that look's range is open upwards, so it flashes. Saw2 flashes at level 2
    // alone and so shows Sharp without a highlight.
    Upgrade("sawmill", 3);
    EXPECT_THAT(Looks("Saw1"), UnorderedElementsAre("Sharp", "Highlight"));
    EXPECT_THAT(Looks("Saw2"), ElementsAre("Sharp"));
    EXPECT_THAT(Looks("Saw3"), UnorderedElementsAre("Sharp", "Highlight"));
    EXPECT_THAT(Looks("LogPile"), UnorderedElementsAre("Logs", "Highlight"));
    // The look is drawn on the indoor layer while the dressed part of its flashing copy is on the
    // default one, so the two have to be checked apart.
    EXPECT_EQ(Find("LogPile/Logs").GetLayer(), Layer::IndoorObjects);

    // The copy is dressed in the highlight wherever it has a material; a renderer without one stays as it was.
    const SceneObject& top = Find("LogPile/Highlight/Top");
    EXPECT_EQ(top.GetLayer(), Layer::Default);
    EXPECT_NE(top.GetComponent<MeshRenderer>()->GetMaterial(),
              Find("LogPile/Logs/Top").GetComponent<MeshRenderer>()->GetMaterial());
    EXPECT_TRUE(top.GetComponent<MeshRenderer>()->GetMaterial());
    const SceneObject& hidden = Find("LogPile/Highlight/Hidden");
    EXPECT_EQ(hidden.GetLayer(), Layer::IndoorObjects);
    EXPECT_FALSE(hidden.GetComponent<MeshRenderer>()->GetMaterial());
}

// A look is flashed at the upgrade levels of its range, except at the first level of both the upgrade and the building.
TEST_F(CitySceneTest, ALookFlashesWithinItsRangeUnlessTheBuildingIsNew) {
    EnterCity();
    const auto& saw = *Find("Saw1").GetComponent<InteractableObjectView>();
    const auto& sharp = *Find("Saw2").GetComponent<InteractableObjectView>();
    struct Case {
        const PropsObjectViewBase& object;
        int upgradeLevel, buildingLevel;
        std::string_view look;
    };
    // Only the first entry names its type, which settles the type of the whole list. Saw's Blunt
    // look flashes from level 0 to 2 and its Sharp look from 3 on, while Saw2's Sharp look flashes
    // at level 2 alone. At upgrade level 1 saw gives Blunt for building levels 0 and 2 but nothing
    // for 1, which is the exception for a new building.
    for (const auto& [object, upgradeLevel, buildingLevel, look] : {
             Case{saw, PropsObjectViewBase::NoLevel, 2, ""},
             {saw, 1, 1, ""},
             {saw, 1, 0, "Blunt"},
             {saw, 1, 2, "Blunt"},
             {saw, 2, 1, "Blunt"},
             {saw, 3, 1, "Sharp"},
             {sharp, 1, 2, ""},
             {sharp, 2, 2, "Sharp"},
             {sharp, 3, 2, ""},
         }) {
        // The look's name is what follows the '#' in the key. With no '#' in it, find returns
        // npos, and adding 1 wraps to 0, so the whole key is compared; an empty key thus stays
        // empty and matches the cases that expect no flash.
        const std::string highlight = object.DetectSuitableHighlightView(upgradeLevel, buildingLevel).Key();
        EXPECT_EQ(highlight.substr(highlight.find('#') + 1), look)
            << object.Owner().Name() << " " << upgradeLevel << " " << buildingLevel;
    }
}

// An object follows the upgrade that it names, and flashes only at the levels that its looks give.
TEST_F(CitySceneTest, AnObjectFollowsTheUpgradeItNamesAndFlashesWithinTheRangesWritten) {
    std::string sawmill = ReadFile("tests/content/Fixture/Sawmill.json");
    const auto insert = [&](std::string_view after, std::string_view text) {
        ASSERT_NE(sawmill.find(after), std::string::npos) << after;
        sawmill.insert(sawmill.find(after) + after.size(), text);
    };
    insert(R"("upgrades": ["#Blades")", R"(, "#Rollers")");
    // The second upgrade is defined beside the first and also listed after it, so Upgrades()[1] is
    // Rollers and front() is still Blades.
    insert(R"("$assets": {)", R"(
        "Rollers": {"$type": "BuildingUpgradeConfig", "guid": "rollers",
            "prices": {"segments": [{"resource": "Fixture/Resources#Wood", "startValue": 10, "valueMultiplier": 1}]},
            "stages": [{"nameId": "upgrade.blades", "icon": "Icons/Upgrades/Blades", "maxUpgradeLevel": 5, "requiredBuildingLevel": 1}]},)");
    AddContent("Fixture/Sawmill.json", sawmill);
    // A row gives the look, the lowest upgrade level, the lowest building level, and the first and
    // last level of its flash. The changes let Saw2 follow Rollers, strip the flash ranges from
    // Saw1's looks by using the short forms, and take the upgrade's name from LogPile, which is
    // then reported.
    ChangeScene({
        {R"("upgradeName": "Blades", "viewAssetRefs": [["#Sharp", 0, 0, 2, 2]])",
         R"("upgradeName": "Rollers", "viewAssetRefs": [["#Blunt", 0, 0, 2, 2], ["#Sharp", 3, 0, 4, 5]])"},
        {R"([["#Blunt", 0, 0, 0, 2], ["#Sharp", 3, 0, 3, 2147483647]])", R"(["#Blunt", ["#Sharp", 3]])"},
        {R"({"upgradeName": "Blades", "viewAssetRefs": [["#Logs")", R"({"viewAssetRefs": [["#Logs")"},
    });
    EnterCity();
    EXPECT_THAT(_log.TakeErrors(), ElementsAre("InteractableObjectView LogPile has no upgrade config!"));
    ASSERT_EQ(House("sawmill").Upgrades().size(), 2u);
    Step();
    EXPECT_THAT(Looks("Saw2"), ElementsAre("Blunt"));

    // Blades goes from level 1 to 4, past the 3 at which Saw1 turns Sharp. Rollers stays at 1, so
    // Saw2 must not move.
    Upgrade("sawmill", 3);
    EXPECT_THAT(Looks("Saw1"), ElementsAre("Sharp")) << "a look without a range does not flash";
    EXPECT_THAT(Looks("Saw2"), ElementsAre("Blunt")) << "it does not follow the first upgrade";

    SetStock("Wood", 10'000);
    const auto rollers = [this](int times) {
        while (times-- > 0)
            House("sawmill").Upgrades()[1]->LevelUp();
        Skip(0);
    };
    rollers(1);
    EXPECT_THAT(Looks("Saw2"), UnorderedElementsAre("Blunt", "Highlight"));
    // The flash of level 2 has to be over before the next purchase, or its Highlight would still
    // be there when level 3 is checked for having none.
    StepSeconds(1);
    rollers(1);
    EXPECT_THAT(Looks("Saw2"), ElementsAre("Sharp")) << "level 3 is in no range";
    // Level 4 opens the range 4 to 5 of the Sharp look, which has already been on show since level
    // 3.
    rollers(1);
    EXPECT_THAT(Looks("Saw2"), UnorderedElementsAre("Sharp", "Highlight"));
    EXPECT_TRUE(Find("Saw2").GetComponent<InteractableObjectView>()->IsUpgradingAtNow());
}

TEST_F(CitySceneTest, ALookThatIsStillLoadingLosesToALaterRequest) {
    AddContent("Slow.json", "{}");
    // Level 2 asks for the look from Slow.json and level 3 for Blunt again, so the two purchases
    // below make two requests for different looks.
    ChangeScene(R"([["#Blunt", 0, 0, 0, 2], ["#Sharp", 3, 0, 3, 2147483647]])",
                R"([["#Blunt", 0, 0, 0, 1], ["Slow", 2, 0, 2, 2], ["#Blunt", 3, 0, 3, 9]])");
    EnterCity();
    SetStock("Wood", 10'000);
    // No Step or Skip comes between the two rounds, so the second request is made right after the
    // first. The view model's tick is called by hand to pass on the new level, and the load is
    // started without waiting for it.
    for (int purchase = 0; purchase < 2; ++purchase) {
        House("sawmill").Upgrades().front()->LevelUp();
        Core()->ViewModel().BeforeSimulationTick();
        Find("Saw1").GetComponent<InteractableObjectView>()->LoadView().Forget();
    }
    // Gives both loads time to finish and the flash time to end. Whichever arrives last, Blunt
    // alone may be left, with no second look beside it.
    StepSeconds(1);
    EXPECT_THAT(Looks("Saw1"), ElementsAre("Blunt"));
}

// A flash's copy goes without the objects of its particles, which keep their emitters.
TEST_F(CitySceneTest, AFlashsCopyGoesWithoutItsParticlesObjects) {
    AddContent("Sparkling.json", R"({"children": [{"name": "Sparks", "ParticleEmitter": {}}]})");
    // The look on show and the look that flashes are chosen separately. At level 2 Blunt is shown,
    // as its own flash waits for level 9, while the sparkling look is shown only from level 5 but
    // flashes from 2 to 3, so the highlight is a copy of it.
    ChangeScene(R"([["#Blunt", 0, 0, 0, 2], ["#Sharp", 3, 0, 3, 2147483647]])",
                R"([["#Blunt", 0, 0, 9, 9], ["Sparkling", 5, 0, 2, 3]])");
    EnterCity();
    Upgrade("sawmill", 1);
    const Handle<SceneObject> sparks = View("sawmill").Owner().Find("Saw1")->FindBelow("Highlight/Sparks");
    ASSERT_TRUE(sparks);
    // The object is switched off, not its component: the emitter inside still counts as enabled.
    EXPECT_FALSE(sparks->IsActiveSelf());
    EXPECT_TRUE(sparks->GetComponent<ParticleEmitter>()->IsEnabled());
}

// Its animations' places are the city view's to set.
TEST_F(CitySceneTest, AnObjectsAnimationsAreAtTheFirstPlaceUntilTheCityViewSetsThem) {
    // This object is made outside any city, so nothing has set its animations: both indices are 0,
    // and 0 counts as having an animation. Saw1, which the city has set up, has none.
    const Handle<InteractableObjectView> object = SceneObject::Create("Bench")->AddComponent<InteractableObjectView>();
    EXPECT_EQ(object->CitizenProcessAnimationIndex(), 0);
    EXPECT_EQ(object->CitizenPreProcessAnimationIndex(), 0);
    EXPECT_TRUE(object->HasCitizenProcessAnimation());
    EnterCity();
    const auto& saw = *Find("Saw1").GetComponent<InteractableObjectView>();
    EXPECT_FALSE(saw.HasCitizenProcessAnimation()) << "it has none";
    EXPECT_FALSE(saw.HasCitizenPreProcessAnimation());
}

TEST_F(CitySceneTest, MistakesInAViewAreReportedAndTheCityRunsOn) {
    // A view written as "Rack" serves both Rack1 and Rack2. Under the name "Rack1" it fits only
    // that one, so Rack2 is reported as having no view, and the unknown upgrade is reported for
    // Rack1. Rake and Moose are the opposite mistake, views whose objects the building does not
    // have.
    ChangeScene(R"({"name": "Rack", "InteractableObjectView": {"upgradeName": "Snares"}})",
                R"({"name": "Rack1", "InteractableObjectView": {"upgradeName": "Nets"}},
                   {"name": "Rake", "InteractableObjectView": {}}, {"name": "Moose", "PropsObjectView": {}})");
    EnterCity();
    EXPECT_THAT(_log.TakeErrors(), ElementsAre("InteractableObjectView Rack1 has no upgrade config!",
                                               "InteractableObjectView for Rack2 (Fixture/Lodge#Rack2) not found",
                                               "InteractableObjectId for InteractableObjectView Rake not found",
                                               "PropsObjectId for PropsObjectView Moose not found"));
}

// In a building without upgrades its objects are reported, and choose the first look that the building's level allows.
TEST_F(CitySceneTest, AnObjectWithNoUpgradeToFollowIsReportedAndFollowsTheBuildingLevel) {
    std::string lodge = ReadFile("tests/content/Fixture/Lodge.json");
    const std::string_view upgrades = R"("upgrades": ["#Snares"],)";
    ASSERT_NE(lodge.find(upgrades), std::string::npos);
    AddContent("Fixture/Lodge.json", lodge.erase(lodge.find(upgrades), upgrades.size()));
    // The third value of each row is the lowest building level. At level 1 the Sharp row is ruled
    // out and both others fit, so Blunt wins by coming first; at level 2 Sharp fits and stands
    // before them.
    ChangeScene(R"({"name": "Rack", "InteractableObjectView": {"upgradeName": "Snares"}})",
                R"({"name": "Rack", "InteractableObjectView": {
                       "viewAssetRefs": [["#Sharp", 0, 2, 0, 9], ["#Blunt", 0, 1, 0, 9], ["#Logs", 0, 1, 0, 9]]}})");
    EnterCity();
    EXPECT_THAT(_log.TakeErrors(), ElementsAre("InteractableObjectView Rack1 has no upgrade config!",
                                               "InteractableObjectView Rack2 has no upgrade config!"));
    // The same filter as Looks, which searches only the sawmill.
    const auto looks = [] {
        std::vector<std::string> names;
        for (const auto& child : Find("Lodge/Rack1").Children()) {
            if (child->IsActiveSelf() && child->Name() != "LookAt" && child->Name() != "Widget")
                names.push_back(child->Name());
        }
        return names;
    };
    Step();
    EXPECT_THAT(looks(), ElementsAre("Blunt"));

    SetStock("Wood", 10'000);
    House("lodge").LevelUp();
    Skip(31);
    ASSERT_EQ(House("lodge").Level().Value(), 2);
    Step();
    EXPECT_THAT(looks(), ElementsAre("Sharp"));
    EXPECT_FALSE(Find("Lodge/Rack1").GetComponent<InteractableObjectView>()->IsUpgradingAtNow());
    // The earlier reports were taken out above, so this shows that levelling up reports nothing
    // again.
    EXPECT_THAT(_log.TakeErrors(), IsEmpty());
}

TEST_F(CitySceneTest, ABuildingWithNoViewIsReportedAndTheCityRunsOn) {
    // The null entry gives two reports: one for the entry itself, and one for the lodge, which
    // then finds no view among those that are left.
    ChangeScene(R"("LodgeView": {)", R"("LodgeView": {"BuildingView": null, )");
    EnterCity();
    StepSeconds(1);
    EXPECT_THAT(_log.TakeErrors(),
                ElementsAre("CityViewController has null BuildingView", "BuildingView for Lodge (lodge) not found"));
    EXPECT_FALSE(Core()->GetBuildingView("lodge"));
}

// The search for a resource starts from where the building's view stands, and needs that view.
TEST_F(CitySceneTest, AResourceIsSearchedForFromWhereTheBuildingIsSeen) {
    ChangeScene(R"("LodgeView": {)", R"("LodgeView": {"BuildingView": null, )");
    EnterCity();
    StepSeconds(1);
    // Takes out the reports of the lodge's missing view, which this test causes on purpose.
    _log.TakeErrors();
    Inbox<adventure::SearchResourceEvent> searches;
    House("sawmill").SearchResource(test::FixtureResource("Wood"));
    House("lodge").SearchResource(test::FixtureResource("Wood"));
    // Both buildings ask, but only the sawmill has a place to start from, so one event arrives.
    ASSERT_EQ(searches.Events.size(), 1u);
    EXPECT_EQ(searches.Events[0].WorldPosition, View("sawmill").WorldPosition());
    EXPECT_EQ(searches.Events[0].Reason, adventure::SearchReason::Building);
    // The cast is to a reference, so a price of another type throws and fails the test.
    EXPECT_EQ(dynamic_cast<const CityResourceCountPrice&>(*searches.Events[0].Price).Guid(),
              test::FixtureResource("Wood")->Guid());
}

// The second zone's buried part is drawn only once the zone rises, and the first zone not once it has sunk.
TEST_F(CitySceneTest, TheGroundThawsInTwoStagesAndStaysSo) {
    // Lists the heights of the zones that are active, Ice1 before Ice2. An inactive zone is left
    // out, so a list of one tells by its value which zone it is: 1 or -1 for the first, 2 or -2
    // for the second.
    const auto heights = [] {
        std::vector<float> shown;
        for (const char* zone : {"Ice1", "Ice2"}) {
            if (Find(zone).IsActiveSelf())
                shown.push_back(Find(zone).LocalPosition().y);
        }
        return shown;
    };
    const auto buried = [] { return !Find("Deep").IsActiveSelf(); };
    EnterCity();
    EXPECT_THAT(heights(), ElementsAre(1));

    Upgrade("train", 1);
    EXPECT_THAT(heights(), ElementsAre(1, 2));
    EXPECT_TRUE(buried());
    // After 3 seconds the first zone is still on its way down from 1; after 4.2 in all it has
    // reached -1 and is switched off. Find still reaches it then, which is how its final place can
    // be read.
    StepSeconds(3);
    EXPECT_THAT(heights(), ElementsAre(testing::Lt(1), 2));
    StepSeconds(1.2f);
    EXPECT_EQ(Find("Ice1").LocalPosition(), Vec3(3, -1, 4));
    EXPECT_THAT(heights(), ElementsAre(2));
    // No seconds are stepped after the return, so the finished state has to be set at once and not
    // played again.
    ReturnAfter(0);
    EXPECT_THAT(heights(), ElementsAre(2));
    EXPECT_TRUE(buried());
    EXPECT_TRUE(Find("BigDrift").IsActiveSelf());

    House("train").LevelUp();
    Skip(21);
    EXPECT_FALSE(Find("BigDrift").IsActiveSelf());
    EXPECT_FALSE(buried());
    StepSeconds(3.5f);
    // Unlike the first zone, the second one stays active at the end of its movement, at -2.
    EXPECT_THAT(heights(), ElementsAre(-2));
    ReturnAfter(0);
    EXPECT_THAT(heights(), ElementsAre(-2));
    EXPECT_FALSE(buried());
    EXPECT_TRUE(Find("SmallDrift").IsActiveSelf());
}

// The city's own land: the ring of the wide thaw that is left undrawn lies wholly under the snow until it rises.
class CityLandTest : public test::SessionTest {};

TEST_F(CityLandTest, TheThawsBuriedRingIsUnderTheSnowUntilTheZoneRises) {
    using State = DefrostZonesController::ZoneState;
    const Handle<SceneObject> land = AssetRef<Template>("City/Kit/Land").Load().Instantiate();
    DefrostZonesController& thaw = *land->GetComponentInChildren<DefrostZonesController>();
    const SceneObject& ring = *land->Find("Thaw/WideThaw/Second");
    const auto bounds = [&](const char* path) { return land->Find(path)->GetComponent<MeshRenderer>()->WorldBounds(); };
    // Taking the snow's lowest point makes the test strict: the ring's highest point has to be
    // below even that.
    const float snow = bounds("Snowfield").Min().y;

    thaw.SetStateImmediate(State::Defrosted1);
    EXPECT_FALSE(ring.IsActiveSelf());
    // The bounds can be read although the ring is inactive. WideThaw itself already shows above
    // the snow at this stage, so only its ring is held back.
    EXPECT_LT(bounds("Thaw/WideThaw/Second").Max().y, snow);
    EXPECT_GT(bounds("Thaw/WideThaw").Max().y, snow);

    thaw.SetStateImmediate(State::Defrosted2);
    EXPECT_TRUE(ring.IsActiveSelf());
    EXPECT_GT(bounds("Thaw/WideThaw/Second").Max().y, snow);
}

// The height of the highest of a scene's faces over each point of a grid a unit apart, which is the ground that a
// camera from above sees there, and shadows fall on.
std::map<std::pair<int, int>, float> SurfaceSeenFromAbove(const SceneObject& root) {
    std::map<std::pair<int, int>, float> top;
    // Inactive renderers count as well, so ground that appears only later is included.
    for (const Handle<MeshRenderer>& renderer : root.GetComponentsInChildren<MeshRenderer>(Inactive::Include)) {
        const MeshData& mesh = renderer->GetMesh()->Data();
        const Mat4& toWorld = renderer->Owner().LocalToWorld();
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const auto corner = [&](size_t k) { return TransformPoint(toWorld, mesh.positions[mesh.indices[i + k]]); };
            const Vec3 a = corner(0);
            const Vec3 b = corner(1);
            const Vec3 c = corner(2);
            // Twice the signed area of the triangle seen from above. It is near zero for an
            // upright or degenerate face, which covers no ground from there and would make the
            // divisions below blow up.
            const float area = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
            if (std::abs(area) < 1e-6f)
                continue;
            const Vec3 low = glm::min(a, glm::min(b, c));
            const Vec3 high = glm::max(a, glm::max(b, c));
            // Only whole coordinates inside the triangle's box are tried: from 0.3 to 2.7 these
            // are 1 and 2. A face that lies between grid points adds nothing.
            for (int x = static_cast<int>(std::ceil(low.x)); x <= high.x; ++x) {
                for (int z = static_cast<int>(std::ceil(low.z)); z <= high.z; ++z) {
                    // The weights of corners a and b at the point; c has the rest. For a (0, 0), b
                    // (4, 0) and c (0, 4) the area is 16, and point (1, 1) gives u = (9 - 1) / 16
                    // = 0.5 and v = (1 + 3) / 16 = 0.25. The sign of the area cancels out, so
                    // faces wound either way are counted.
                    const float u = ((b.x - x) * (c.z - z) - (c.x - x) * (b.z - z)) / area;
                    const float v = ((c.x - x) * (a.z - z) - (a.x - x) * (c.z - z)) / area;
                    if (u < 0 || v < 0 || u + v > 1)
                        continue;
                    const float y = u * a.y + v * b.y + (1 - u - v) * c.y;
                    // The first face over a point enters its height, and later ones can only raise
                    // it.
                    const auto [at, added] = top.try_emplace({x, z}, y);
                    at->second = std::max(at->second, y);
                }
            }
        }
    }
    return top;
}

// Either city ends its shadows' volumes at a floor of its own, above the default one, since nothing that it shows lies
// lower: neither its snow and all that stands on it, nor the battle fields far out, drawn while its scene is loaded.
TEST_F(CityLandTest, ShadowsEndUnderAllTheGroundThatTheyFallOn) {
    using rendering::MeshShadowsManager;
    const auto lowest = [](const SceneObject& root) {
        const auto top = SurfaceSeenFromAbove(root);
        // Demands enough points for the minimum to mean something, so that a root with hardly any
        // meshes does not pass by default.
        EXPECT_GT(top.size(), 1000u);
        // This is the least of the heights seen from above, not the lowest vertex: a face buried
        // under the snow does not pull it down.
        return std::ranges::min(top | std::views::values);
    };
    for (const char* scene : {"Scenes/City1", "Scenes/City2"}) {
        SCOPED_TRACE(scene);
        // Loading the scene comes first, because Floor() is read for the city that is loaded.
        const SceneObject& root = Scenes().Load(AssetRef<Template>(scene).Load())->Root();
        EXPECT_GT(MeshShadowsManager::Floor(), MeshShadowsManager::FloorHeight);
        EXPECT_LT(MeshShadowsManager::Floor(), lowest(root));
    }
    // No other city is loaded in between, so the fields are measured against the floor left by the
    // last one.
    for (const char* field : {"Scenes/Battle/Pines", "Scenes/Battle/Drifts"}) {
        SCOPED_TRACE(field);
        EXPECT_LT(MeshShadowsManager::Floor(), lowest(*AssetRef<Template>(field).Load().Instantiate()));
    }
}

// The snow is drawn after all that stands on it, which spares it the pixels that they hide, and the thaw and the
// trodden paths after the snow, for a blot of moss that meets the snow at one depth shows over it.
TEST_F(CityLandTest, TheSnowIsDrawnAfterWhatStandsOnItAndBeforeWhatLiesOnIt) {
    const Handle<SceneObject> land = AssetRef<Template>("City/Kit/Land").Load().Instantiate();
    const int snow = land->Find("Snowfield")->GetComponent<MeshRenderer>()->SortingOrder();
    int laid = 0;
    // The ring of the wide thaw can be inactive, so inactive renderers have to be included for it
    // to be counted.
    for (const Handle<MeshRenderer>& renderer : land->GetComponentsInChildren<MeshRenderer>(Inactive::Include)) {
        const SceneObject& object = renderer->Owner();
        if (&object == land->Find("Snowfield"))
            continue;
        if (object.IsChildOf(*land->Find("Thaw/FirstThaw")) || object.IsChildOf(*land->Find("Thaw/WideThaw"))) {
            ++laid;
            EXPECT_GT(renderer->SortingOrder(), snow) << object.Name();
        } else {
            EXPECT_LT(renderer->SortingOrder(), snow) << object.Name();
        }
    }
    // Shows that the branch for the thaws was taken for each of their three renderers, so that
    // renamed or lost parts do not leave the check empty.
    EXPECT_EQ(laid, 3);

    const Handle<SceneObject> city = AssetRef<Template>("City/Kit/Scene").Load().Instantiate();
    SceneObject& paths = *city->Find("City/Paths");
    paths.GetComponent<TroddenPaths>()->Draw({});
    EXPECT_GT(paths.GetComponent<MeshRenderer>()->SortingOrder(), snow);
}

TEST_F(CitySceneTest, AStormHidesTheSnowfallWhileItLasts) {
    // Gives the snowfall first and the storm second. The objects are looked up at each call, so
    // the lambda stays usable after ReturnAfter.
    const auto active = [] {
        return std::pair(Find("TestSnow").GetComponent<Animator>()->GetBool("Active"),
                         Find("TestStorm").GetComponent<Animator>()->GetBool("Active"));
    };
    EnterCity();
    Step();
    EXPECT_EQ(active(), std::pair(true, false));
    Core()->ViewModel().TriggerDisasters().front()->Start();
    Skip(0);
    EXPECT_EQ(active(), std::pair(false, true));
    // The storm has not been stopped, so the returned scene has to take up its state from the view
    // model and not start with the snowfall.
    ReturnAfter(0);
    Step();
    EXPECT_EQ(active(), std::pair(false, true));
    Core()->ViewModel().TriggerDisasters().front()->Stop();
    Skip(0);
    EXPECT_EQ(active(), std::pair(true, false));
}

TEST_F(CitySceneTest, TheTrainIsSeenAndHeardToBurn) {
    EnterCity();
    Skip(0);
    const Animator& furnace = *Find("Engine").GetComponent<Animator>();
    const AudioSource& sound = *View("train").GetComponent<AudioSource>();
    EXPECT_TRUE(furnace.GetBool("Activated"));
    EXPECT_EQ(furnace.CurrentState().name, "Activate");
    // The animator's parameter carries the number of the train's visual state, so the order of
    // that enum's values matters to the animation.
    EXPECT_EQ(furnace.GetInteger("HeatLevel"), static_cast<int>(Core()->ViewModel().GetTrain()->VisualState().Value()));
    EXPECT_EQ(sound.Clip()->Name(), "Furnace");

    Core()->ViewModel().GetTrain()->SwitchTurbo();
    Skip(0);
    EXPECT_EQ(sound.Clip()->Name(), "FurnaceTurbo");
    // With the wood gone the furnace burns out during the Skip, and its sound stops altogether
    // instead of changing clip.
    SetStock("Wood", 0);
    Skip(20);
    EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(CitySceneTest, AWorkshopIsHeardOnlyWhileSomebodyWorks) {
    EnterCity();
    const AudioSource& sound = *View("sawmill").GetComponent<AudioSource>();
    // Skips ahead in tens until the routine comes, or not at all if it is already on, then gives
    // the sound 1.3 seconds to settle. Only full volume counts as heard, so a fade that is still
    // under way gives false.
    const auto isHeardAt = [&](CitizenRoutine routine) {
        while (Town().CurrentRoutine() != routine)
            Skip(10);
        StepSeconds(1.3f);
        return !sound.IsMuted() && sound.Volume() == 1;
    };
    EXPECT_FALSE(isHeardAt(CitizenRoutine::Work));
    House("sawmill").AssignNewWorker();
    EXPECT_TRUE(isHeardAt(CitizenRoutine::Work));
    EXPECT_FALSE(isHeardAt(CitizenRoutine::Meal));
    // The routine is still Meal from the check before, so overtime is the only thing that has
    // changed when the workshop is heard again.
    House("sawmill").SetOvertime(true);
    EXPECT_TRUE(isHeardAt(CitizenRoutine::Meal));
}

} // namespace
} // namespace ember::city
