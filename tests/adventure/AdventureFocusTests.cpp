/*
 * Runs an initialized adventure with a camera and an interface, and checks where it draws the
 * player's eye: to an entity by arrow and highlight, to the current goal, or to the city when no
 * work is left. It also runs the advisor's steps. The constructor writes content, loads it into
 * the scene and only then sets up the manager. The tests act through the manager or its context
 * and read back the marker, the highlight count or the saved state.
 */
#include "adventure/AdventureConfig.h"
#include "adventure/AdventureContextFixture.h"
#include "adventure/AdventureManager.h"
#include "adventure/AdventureState.h"
#include "adventure/entities/IEntity.h"
#include "adventure/map/AdventureMap.h"
#include "adventure/ui/effects/VfxEffectsController.h"
#include "adventure/ui/markers/MarkersController.h"
#include "adventure/ui/objectives/ObjectivesController.h"
#include "city/view/CameraController.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "support/UiTest.h"

#include <gmock/gmock.h>

namespace ember::adventure {
namespace {

using testing::ElementsAre;

// The city on the left; a cache that heroes work on, lit by its own colour, stands on the right.
constexpr std::string_view Land = R"(size 6 3
origin -3 0 -1
city -2.5 0 0.5 radius 1 far 2
safe 0 1
ground . 0
entity C 21 Entities/Cache tags TAG_cache
land
......
....C.
......
)";

// An adventure in a session, with its interface over the map seen straight down, and the cache as its one goal.
class AdventureFocusTest : public test::UiTest {
protected:
    AdventureFocusTest() {
        AddContent("Stage.json", R"({"children": [
            {"name": "Rig", "CameraController": {"camera": "Camera"}, "children": [
                {"name": "Camera", "position": [0, 20, 0], "rotation": [90, 0, 0], "Camera": {}}]}]})");
        AddContent("Land.map", Land);
        AddContent("Map.json", R"({"AdventureMap": {"grid": "Land", "entitiesContainer": "Entities"},
            "children": [{"name": "Entities"}]})");
        AddContent("Views/Cache.json", R"({"name": "Cache", "MapEntity": {}})");
        AddContent("Entities/Cache.json", R"({"$type": "EntityConfig", "components": [
            {"$type": "EntityViewReference", "reference": "Views/Cache"}, {"$type": "IsObstacle"},
            {"$type": "HeroesRequirement"}, {"$type": "SelectionEffect", "type": "Material"}]})");
        AddContent("Objectives.json", R"({"$type": "ObjectivesConfig", "objectives": [
            {"$type": "TagEntityObjective", "id": "caches", "tagSelector": {"include": ["TAG_cache"]}}]})");
        // The goals go into the configuration before the manager exists, and the map into the
        // scene before the set-up, which looks for it there.
        _config.CityAdventureConfig.ObjectivesConfig =
            ObjectivesRuntimeConfig(Assets().Load<ObjectivesConfig>("Objectives"));
        _rig = Assets().Load<Template>("Stage").Instantiate()->GetComponentInChildren<city::CameraController>();
        _rig->Initialize(Vec3(0));
        _map = Assets().Load<Template>("Map").Instantiate<AdventureMap>();
        _manager.emplace(_state, _config, &*_rig, nullptr, _observer, "city_test");
        Await(_manager->InitializeAsync());
    }
    // Releases while the rig, the map and the state are still there: this body runs before any
    // member is destroyed.
    ~AdventureFocusTest() override { _manager->Release(); }

    IAdventureContext& Context() const { return _manager->Context(); }
    // Dereferences without a check, so it holds only while entity 21 is on the map.
    IEntity& Cache() const { return *_map->GetEntity(21); }
    bool Arrow() const { return Context().MarkersController()->IsShown(21); }
    size_t Highlights() const { return Context().VfxEffectsController()->HighlightCount(); }

    AdventureState _state;
    AdventureRuntimeConfig _config;
    CitizensObserver _observer;
    Handle<city::CameraController> _rig;
    Handle<AdventureMap> _map;
    std::optional<AdventureManager> _manager;
};

TEST_F(AdventureFocusTest, AnArrowAndAHighlightFollowTheirFlagsAndAPermanentArrowStays) {
    // The arrow, permanent, zoomed, and no highlight, since a permanent highlight counts only with one.
    _manager->FocusOnEntity(Cache(), true, false, false, true, 1, Ease::Unset, true);
    // Longer than an arrow lasts by default. The same wait at the end sees the arrow that is not
    // permanent go.
    StepSeconds(5);
    EXPECT_TRUE(Arrow()) << "a permanent arrow outlives the default lifetime";
    EXPECT_EQ(Highlights(), 0u);

    Context().MarkersController()->Hide(21);
    Step();
    // HighlightPermanent does not ask for a highlight by itself, so the count stays 0. Nor is an
    // arrow asked for, so none comes back after the hiding.
    _manager->FocusOnEntity(FocusEntityContext(&Cache(), FocusParams::Focus | FocusParams::HighlightPermanent, 0.5f));
    EXPECT_FALSE(Arrow());
    EXPECT_EQ(Highlights(), 0u);

    _manager->FocusOnEntity(FocusEntityContext(&Cache(), FocusParams::Default, 0.5f));
    Step();
    EXPECT_TRUE(Arrow());
    EXPECT_EQ(Highlights(), 1u) << "its own colour pulses, as its selection asks";
    StepSeconds(5);
    EXPECT_FALSE(Arrow()) << "an arrow that is not permanent goes by itself";
}

TEST_F(AdventureFocusTest, TheWayOutShowsTheGoalThenTheNearestWorkThenTheCity) {
    IObjectiveController* current = nullptr;
    ASSERT_TRUE(Context().ObjectivesController()->TryGetCurrentObjective(current));
    Context().FocusToObjectives(true);
    Step();
    EXPECT_TRUE(Arrow()) << "nothing is ready to be paid, so the goal's entity is shown";

    // Met once its last entity goes, and saved as met.
    Await(_manager->DestroyEntityAsync(&Cache(), true, {}));
    Step();
    EXPECT_THAT(_state.CompletedObjectives(), ElementsAre("caches"));
    EXPECT_FALSE(Context().ObjectivesController()->TryGetCurrentObjective(current));

    // The set-up puts the city's cell here when the place of work is unset, so another cell goes
    // in first. Otherwise the check below would pass even if the call did nothing.
    _state.SetLastWorkPosition({5, 2});
    Context().FocusToObjectives(true);
    // The city's x of -2.5 and z of 0.5 lie 0.5 and 1.5 past the origin, which is column 0, row 1.
    EXPECT_EQ(_state.LastWorkPosition(), (AxialPosition{0, 1})) << "with no work left, the city's cell";
}

// A step of the advisor that notes its turn, and is done or not.
class NotedStep final : public advisor::AdvisorActionBase {
public:
    NotedStep(std::vector<int>& ran, int turn, bool done) : _ran(ran), _turn(turn), _done(done) {}
    // The turn is noted before the result is given, so a step that is not done still shows in the
    // list.
    Task<bool> Execute(CancellationToken) override {
        _ran.push_back(_turn);
        co_return _done;
    }

private:
    std::vector<int>& _ran;
    int _turn;
    bool _done;
};

// The context reads the grid through its map, and runs the advisor's steps in turn on the session's advisor, until one
// is not done.
TEST_F(AdventureFocusTest, TheContextGivesTheMapsGridAndRunsTheAdvisorsStepsInTurn) {
    EXPECT_EQ(Context().Grid(), &_map->Grid());
    std::vector<int> ran;
    // Gives a factory, not a step: the step is made when the factory is called. The list is held
    // by reference and must outlive the steps.
    const auto step = [&ran](int turn, bool done) {
        return [&ran, turn, done] { return std::make_shared<NotedStep>(ran, turn, done); };
    };
    EXPECT_TRUE(Await(Context().ExecuteAdvisorAsync({step(1, true), step(2, true)}, {})));
    EXPECT_THAT(ran, ElementsAre(1, 2));
    ran.clear();
    // The first step notes 1 and is not done, so the run gives false and turn 2 is never noted.
    EXPECT_FALSE(Await(Context().ExecuteAdvisorAsync({step(1, false), step(2, true)}, {})));
    EXPECT_THAT(ran, ElementsAre(1));
}

} // namespace
} // namespace ember::adventure
