#include "tutorial/scripts/MapTutorials.h"

#include "adventure/AdventureConfig.h"
#include "adventure/AdventureContextFixture.h"
#include "adventure/AdventureEvents.h"
#include "adventure/AdventureManager.h"
#include "adventure/AdventureState.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/entities/EntityConfigRepository.h"
#include "adventure/entities/MapEntity.h"
#include "adventure/map/AdventureMap.h"
#include "adventure/tags/TagsController.h"
#include "city/root/CityCoreTest.h"
#include "city/view/CameraController.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "tutorial/Restrictions.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/ui/TutorUIBase.h"
#include "ui/UiManager.h"

namespace ember::tutorial {
namespace {

using adventure::EntityEvent;

// The first city with its adventure running, where the test lays out the tagged entities.
class MapTutorials : public city::CityCoreTest {
protected:
    MapTutorials() { AddContent("Entities/Heap.json", R"({"$type": "EntityConfig", "components": []})"); }

    // With the land of a map: the city on the left, a rock in its reach and a cache of energy beyond it.
    void StartAdventureOnLand() {
        AddContent("Land.map", R"(size 6 3
origin -3 0 -1
city -2.5 0 0.5 radius 1 far 2
safe 0 1
ground . 0
entity R 1380 Entities/Rock
entity C 1381 Entities/Heap tags TAG_energy_3
land
......
...RRC
......
)");
        AddContent("Map.json", R"({"AdventureMap": {"grid": "Land", "entitiesContainer": "Entities"},
            "children": [{"name": "Entities"}]})");
        AddContent("Views/Heap.json", R"({"name": "Heap", "MapEntity": {}})");
        AddContent("Entities/Rock.json", R"({"$type": "EntityConfig", "components": [
            {"$type": "EntityViewReference", "reference": "Views/Heap"}, {"$type": "IsObstacle"}]})");
        AddContent("Entities/Heap.json", R"({"$type": "EntityConfig", "components": [
            {"$type": "EntityViewReference", "reference": "Views/Heap"}]})");
    }
    void EnterLand() {
        _map = Assets().Load<Template>("Map").Instantiate<adventure::AdventureMap>();
        StartAdventure();
    }

    void StartAdventure() {
        _adventure.emplace(_state, _config, Core()->GetCamera().Get(), nullptr, _observer, "city1");
        Await(_adventure->InitializeAsync());
        _log.TakeErrors();
    }

    adventure::MapEntity& Place(int id, std::string tag) {
        const Handle<adventure::MapEntity> entity = SceneObject::Create("Heap")->AddComponent<adventure::MapEntity>();
        adventure::EntityMapState state;
        auto tagged = std::make_shared<adventure::TagsComponent>();
        tagged->Tags = {std::move(tag)};
        state.Components = {tagged};
        entity->Initialize(Await(_repository.LoadConfigAsync("Entities/Heap")), state, _repository);
        entity->SetInstanceId(id);
        _adventure->Context().MapEntitiesTags()->Register(*entity);
        _entities.push_back(entity);
        return *entity;
    }

    template <class T>
    static bool Restricted(Delegate<bool(const T&)> matches = {}) {
        return RestrictUtils::Manager().Has<T>(matches);
    }
    static bool CameraFree() { return Core()->GetCamera()->IsInputEnabled(); }

    adventure::AdventureState _state;
    adventure::AdventureRuntimeConfig _config;
    adventure::CitizensObserver _observer;
    std::optional<adventure::AdventureManager> _adventure;
    adventure::EntityConfigRepository _repository;
    std::vector<Handle<adventure::MapEntity>> _entities;
    Handle<adventure::AdventureMap> _map;
};

struct Collect {
    std::string_view tutorial;
    std::string tag;
    std::function<std::shared_ptr<TutorialBase>()> make;
    std::function<bool()> windowShown;
};

template <class Tutorial, class Window>
Collect For(std::string tag) {
    return {Tutorial().ID(), std::move(tag), [] { return std::make_shared<Tutorial>(); },
            [] { return session::GameSession::GetUiManager().TryGetUi<Window>() != nullptr; }};
}

TEST_F(MapTutorials, AHeroIsSentToTheMarkedEntityAndTheCityIsGivenBackOnceTheMapLetsGoOfWhatWasWorked) {
    for (const Collect& collect : {For<Tutorial01CollectIron, Tutorial01CollectIronUI>("TAG_start_metal"),
                                   For<Tutorial4Collect, Tutorial4CollectUI>("start_board")}) {
        SCOPED_TRACE(collect.tutorial);
        RestartGame();
        const std::shared_ptr<TutorialBase> tutorial = collect.make();
        session::GameSession::GetManager<TutorialManager>().AddTutorial(tutorial, nullptr);
        EnterCity();
        StepSeconds(0.5f);
        EXPECT_FALSE(collect.windowShown()) << "without the land round the city there is nothing to show";
        EXPECT_FALSE(tutorial->IsComplete());
        EXPECT_FALSE(Restricted<IRestriction>());
        EXPECT_TRUE(CameraFree());

        StartAdventure();
        Place(1, "TAG_other");
        const adventure::MapEntity& target = Place(2, collect.tag);
        tutorial->TryStart();
        StepSeconds(1.5f);
        ASSERT_TRUE(collect.windowShown());
        EXPECT_TRUE(Restricted<OneAdventureEntityTapRestriction>(
            [&](const OneAdventureEntityTapRestriction& only) { return only.EntityId() == target.Guid(); }));
        EXPECT_FALSE(CameraFree());

        // Any change of the heroes' tasks, any interaction and any removal moves the script on.
        GlobalEventManager::Publish(adventure::EntitiesTasksChangeEvent({}));
        GlobalEventManager::Publish(EntityEvent{EntityEvent::TypeId::Destroyed, _entities[0]});
        StepSeconds(0.2f);
        EXPECT_TRUE(Restricted<OneAdventureEntityTapRestriction>()) << "no interaction yet";
        GlobalEventManager::Publish(EntityEvent{EntityEvent::TypeId::Interaction, _entities[0]});
        StepSeconds(0.2f);
        EXPECT_FALSE(Restricted<OneAdventureEntityTapRestriction>());
        EXPECT_TRUE(Restricted<NoCityEntitiesTapRestriction>()) << "nothing answers while the hero works";

        GlobalEventManager::Publish(EntityEvent{EntityEvent::TypeId::Destroyed, _entities[0]});
        StepSeconds(0.6f);
        EXPECT_FALSE(tutorial->IsComplete()) << "a second passes first";
        StepSeconds(0.6f);
        EXPECT_TRUE(tutorial->IsComplete());
        EXPECT_FALSE(Restricted<IRestriction>());
        EXPECT_TRUE(CameraFree());
        EXPECT_FALSE(collect.windowShown());
        _entities.clear();
        _adventure.reset();
    }
}

TEST_F(MapTutorials, EnergyIsShownOnceItsWayIsInReachAndATapAnywhereEndsIt) {
    StartAdventureOnLand();
    const auto energy = std::make_shared<Tutorial6Energy>();
    session::GameSession::GetManager<TutorialManager>().AddTutorial(energy, nullptr);
    EnterCity();
    EnterLand();
    adventure::IEntity& gate = Required(_map->GetEntity(Tutorial6Energy::EntityId));
    adventure::IEntity& cache = Required(_map->GetEntity(1381));
    const auto shown = [] { return session::GameSession::GetUiManager().TryGetUi<Tutorial6EnergyUI>(); };

    GlobalEventManager::Publish(adventure::EntityBecomeReachableEvent{&cache});
    gate.SetIsReachable(false);
    GlobalEventManager::Publish(adventure::EntityBecomeReachableEvent{&gate});
    StepSeconds(0.5f);
    EXPECT_FALSE(shown()) << "neither another entity nor the way while out of reach starts it";

    gate.SetIsReachable(true);
    GlobalEventManager::Publish(adventure::EntityBecomeReachableEvent{&gate});
    StepSeconds(1);
    ASSERT_TRUE(shown());
    EXPECT_FALSE(CameraFree());
    StepSeconds(1);
    EXPECT_FALSE(energy->IsComplete()) << "it waits for the tap";
    shown()->TapAnyPlace();
    StepSeconds(0.5f);
    EXPECT_TRUE(energy->IsComplete());
    EXPECT_TRUE(CameraFree());
    EXPECT_FALSE(shown());
    _adventure.reset();
}

} // namespace
} // namespace ember::tutorial
