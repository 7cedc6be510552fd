#include "adventure/ui/objectives/ObjectivesController.h"

#include "adventure/AdventureContextFixture.h"
#include "adventure/AdventureEvents.h"
#include "adventure/entities/EntityConfigRepository.h"
#include "adventure/entities/MapEntity.h"
#include "adventure/tags/TagsController.h"
#include "base/TypeOf.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/scene/SceneObject.h"
#include "support/EngineTest.h"

#include <fmt/ranges.h>
#include <gmock/gmock.h>

namespace ember::adventure {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The authored form of a goal met by destroying what carries the tags; no tags, no selector.
std::string Goal(std::string_view id, std::vector<std::string> tags, bool checkOnStart = false) {
    std::string selector;
    for (const std::string& tag : tags)
        selector += fmt::format("{}\"{}\"", selector.empty() ? "" : ", ", tag);
    return fmt::format(R"({{"$type": "TagEntityObjective", "id": "{}", "checkCompleteOnStart": {}{}}})", id,
                       checkOnStart,
                       tags.empty() ? "" : fmt::format(R"(, "tagSelector": {{"include": [{}]}})", selector));
}

// Any other kind of goal, which nothing watches.
class UnknownObjective final : public Objective {
    DESCRIBE(UnknownObjective, Objective);
};
constexpr std::string_view Unknown = R"({"$type": "UnknownObjective", "id": "unknown"})";

// Tagged entities of a map, found through the tag index, and a controller of the goals given.
class ObjectivesTest : public test::EngineTest {
protected:
    ObjectivesTest() {
        [[maybe_unused]] static const bool registered = (RegisterTypes<UnknownObjective>(), true);
        AddContent("Entities/Rock.json", R"({"$type": "EntityConfig", "tags": ["TAG_rock"], "components": []})");
        AddContent("Entities/Pine.json", R"({"$type": "EntityConfig", "tags": ["TAG_pine"], "components": []})");
        _fixture.context->SetMapEntitiesTags(&_tags);
        _fixture.context->SetEntityConfigRepository(&_repository);
    }
    ~ObjectivesTest() override {
        if (_objectives)
            _objectives->Dispose();
    }

    MapEntity& Place(std::string config) {
        const Handle<MapEntity> entity = SceneObject::Create("Entity")->AddComponent<MapEntity>();
        entity->Initialize(*_fixture.context, Await(_repository.LoadConfigAsync(config)), {});
        entity->SetInstanceId(int(_entities.size()) + 1);
        _tags.Register(*entity);
        _entities.push_back(entity);
        return *entity;
    }

    // As the map does: the index lets go of it, and then the bus hears of it.
    void Destroy(MapEntity& entity) {
        _tags.Unregister(entity);
        GlobalEventManager::Publish(EntityEvent{EntityEvent::TypeId::Destroyed, &entity});
    }

    // The goals in this order. Authoring restarts the engine, so it comes before anything is placed.
    void Author(const std::vector<std::string>& objectives) {
        AddContent("Objectives.json",
                   fmt::format(R"({{"$type": "ObjectivesConfig", "objectives": [{}]}})", fmt::join(objectives, ", ")));
    }

    // A fresh start of the adventure with the goals authored.
    ObjectivesController& Start() {
        _objectives.emplace(*_fixture.context, ObjectivesRuntimeConfig(Assets().Load<ObjectivesConfig>("Objectives")));
        _objectives->Initialize();
        return *_objectives;
    }

    std::string Current() const {
        IObjectiveController* current = nullptr;
        return _objectives->TryGetCurrentObjective(current) ? current->Objective().Id() : "";
    }

    std::vector<std::string> Completed() const {
        const auto& done = _fixture.state.CompletedObjectives();
        return {done.begin(), done.end()};
    }

    ContextFixture _fixture;
    TagsController _tags;
    EntityConfigRepository _repository;
    std::optional<ObjectivesController> _objectives;
    std::vector<Handle<MapEntity>> _entities;
};

TEST_F(ObjectivesTest, TheStartSkipsWhatIsDoneAndRecordsWhatWasMetWhileNobodyWatched) {
    Author({Goal("a", {"TAG_pine"}), std::string(Unknown), Goal("b", {"TAG_rock"}), Goal("c", {"TAG_pine"})});
    _fixture.state.CompleteObjective("a");
    Place("Entities/Pine");
    Start();
    EXPECT_EQ(Current(), "c") << "a is done, nothing watches the unknown kind, and b has no rock left";
    EXPECT_THAT(Completed(), ElementsAre("a", "b"));
}

TEST_F(ObjectivesTest, TheLastMatchingEntityDestroyedCompletesItAndTheNextComesUp) {
    Author({Goal("rocks", {"TAG_rock"}), Goal("gone", {"TAG_wreck"}), Goal("pines", {"TAG_pine"}, true)});
    MapEntity& first = Place("Entities/Rock");
    MapEntity& second = Place("Entities/Rock");
    MapEntity& pine = Place("Entities/Pine");
    Start();

    Destroy(pine);
    Destroy(first);
    EXPECT_EQ(Current(), "rocks") << "a pine is no rock, and a rock is left";
    EXPECT_THAT(Completed(), IsEmpty());

    Destroy(second);
    EXPECT_THAT(Completed(), ElementsAre("rocks"));
    EXPECT_EQ(Current(), "gone") << "it comes up untested, since it does not ask to be";

    // Nothing it matches is left to be destroyed: only the next start's test completes it, and then the pines,
    // which ask to be tested as they come up.
    _objectives->Dispose();
    Start();
    EXPECT_THAT(Completed(), ElementsAre("rocks", "gone", "pines"));
    EXPECT_EQ(Current(), "");
}

TEST_F(ObjectivesTest, WithoutASelectorTheFirstDestructionOfAKnownEntityCompletesIt) {
    Author({Goal("rocks", {"TAG_rock"}), Goal("any", {}), Goal("pines", {"TAG_pine"})});
    MapEntity& rock = Place("Entities/Rock");
    MapEntity& pine = Place("Entities/Pine");
    Place("Entities/Pine");
    Start();
    Destroy(rock);
    EXPECT_EQ(Current(), "any") << "met already, but tested only at a start or when it asks";
    GlobalEventManager::Publish(EntityEvent{EntityEvent::TypeId::Destroyed, nullptr});
    GlobalEventManager::Publish(EntityEvent{EntityEvent::TypeId::Destroying, &pine});
    EXPECT_THAT(Completed(), ElementsAre("rocks")) << "one with no entity left to judge, and one not destroyed yet";
    Destroy(pine);
    EXPECT_THAT(Completed(), ElementsAre("rocks", "any"));
    EXPECT_EQ(Current(), "pines");
}

TEST_F(ObjectivesTest, ADisposedControllerCountsNothingThatHappensAfter) {
    Author({Goal("rocks", {"TAG_rock"})});
    MapEntity& rock = Place("Entities/Rock");
    Start();
    _objectives->Dispose();
    Destroy(rock);
    EXPECT_THAT(Completed(), IsEmpty()) << "releasing the map destroys every entity, which is no play";
}

} // namespace
} // namespace ember::adventure
