#include "tutorial/scripts/MapTutorials.h"

#include "adventure/AdventureConfig.h"
#include "adventure/AdventureContextFixture.h"
#include "adventure/AdventureEvents.h"
#include "adventure/AdventureManager.h"
#include "adventure/AdventureState.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/entities/EntityConfigRepository.h"
#include "adventure/entities/MapEntity.h"
#include "adventure/tags/TagsController.h"
#include "city/root/CityCoreTest.h"
#include "city/view/CameraController.h"
#include "engine/scene/SceneObject.h"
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

} // namespace
} // namespace ember::tutorial
