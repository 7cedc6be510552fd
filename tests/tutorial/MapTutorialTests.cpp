#include "tutorial/scripts/MapTutorials.h"

#include "adventure/AdventureEvents.h"
#include "adventure/heroes/HeroComponents.h"
#include "adventure/ui/markers/MarkersController.h"
#include "city/root/Pivots.h"
#include "tutorial/MapTutorialFixture.h"
#include "tutorial/TutorialHelper.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/ui/TutorUIBase.h"
#include "ui/UiManager.h"

namespace ember::tutorial {
namespace {

using adventure::EntityEvent;

// A hero's task on one entity, as the heroes' task list announces it.
class TaskOn final : public adventure::IInteractionTask {
public:
    explicit TaskOn(int entityId) : _entityId(entityId) {}

    std::shared_ptr<adventure::IHeroEntry> Hero() const override { return nullptr; }
    int EntityId() const override { return _entityId; }
    Task<std::shared_ptr<adventure::IHeroEntry>> WaitHeroAsync(CancellationToken /*token*/) override {
        return FromResult(std::shared_ptr<adventure::IHeroEntry>());
    }
    void Complete() override {}

private:
    int _entityId;
};

std::vector<std::shared_ptr<adventure::IInteractionTask>> TasksOn(int entityId) {
    return {std::make_shared<TaskOn>(entityId)};
}

struct Collect {
    std::string_view tutorial;
    std::string tag;
    std::function<TutorialBase*()> listed;
    std::function<bool()> windowShown;
    // The words that ask for the tap.
    std::function<bool()> asks;
    // A work that takes no time: the entity goes in the frame of the interaction.
    bool isGoneAtOnce;
};

template <class Tutorial, class Window>
Collect For(std::string tag, bool isGoneAtOnce) {
    return {Tutorial().ID(),
            std::move(tag),
            [] { return session::GameSession::GetManager<TutorialManager>().GetTutorial<Tutorial>(); },
            [] { return session::GameSession::GetUiManager().TryGetUi<Window>() != nullptr; },
            [] {
                const Handle<Window> window = session::GameSession::GetUiManager().TryGetUi<Window>();
                return window && window->Steps().at(0)->Owner().IsActiveSelf();
            },
            isGoneAtOnce};
}

TEST_F(MapTutorials, AHeroIsSentToTheMarkedEntityAndTheCityIsGivenBackOnceTheMapLetsGoOfWhatWasWorked) {
    for (const Collect& collect : {For<Tutorial01CollectIron, Tutorial01CollectIronUI>("TAG_start_metal", false),
                                   For<Tutorial4Collect, Tutorial4CollectUI>("start_board", true)}) {
        SCOPED_TRACE(collect.tutorial);
        // The one whose turn it is, with all before it done.
        PassTutorials({collect.tutorial});
        TutorialBase* tutorial = collect.listed();
        ASSERT_TRUE(tutorial);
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

        // A task on the target moves the script on, not one elsewhere; only the target's own work and removal do
        // then.
        EXPECT_TRUE(collect.asks());
        GlobalEventManager::Publish(adventure::EntitiesTasksChangeEvent(TasksOn(1)));
        StepSeconds(0.2f);
        EXPECT_TRUE(collect.asks()) << "a task elsewhere on the land";
        GlobalEventManager::Publish(adventure::EntitiesTasksChangeEvent(TasksOn(2)));
        StepSeconds(0.2f);
        EXPECT_FALSE(collect.asks()) << "a hero is sent";

        // A window that calls the waiting tasks off before a hero took this one up: the step asks again, and only a
        // task on the target, not the call-off's own word of the list, moves it on.
        GlobalEventManager::Publish(adventure::EntitiesTasksCancelEvent(nullptr, TasksOn(1)));
        StepSeconds(0.2f);
        EXPECT_FALSE(collect.asks()) << "another task was called off";
        GlobalEventManager::Publish(adventure::EntitiesTasksCancelEvent(nullptr, TasksOn(2)));
        GlobalEventManager::Publish(adventure::EntitiesTasksChangeEvent(TasksOn(2)));
        StepSeconds(0.2f);
        EXPECT_TRUE(collect.asks()) << "the hero's task was called off";
        EXPECT_TRUE(Restricted<OneAdventureEntityTapRestriction>());
        GlobalEventManager::Publish(adventure::EntitiesTasksChangeEvent(TasksOn(2)));
        GlobalEventManager::Publish(adventure::EntitiesTasksCancelEvent(nullptr, TasksOn(2)));
        StepSeconds(0.2f);
        EXPECT_TRUE(collect.asks()) << "called off in the moment it was made";
        GlobalEventManager::Publish(adventure::EntitiesTasksChangeEvent(TasksOn(2)));
        StepSeconds(0.2f);
        EXPECT_FALSE(collect.asks()) << "sent again";

        GlobalEventManager::Publish(EntityEvent{EntityEvent::TypeId::Destroyed, _entities[0]});
        StepSeconds(0.2f);
        EXPECT_TRUE(Restricted<OneAdventureEntityTapRestriction>()) << "no interaction yet";
        GlobalEventManager::Publish(EntityEvent{EntityEvent::TypeId::Interaction, _entities[0]});
        GlobalEventManager::Publish(EntityEvent{EntityEvent::TypeId::Destroyed, _entities[0]});
        StepSeconds(0.6f);
        EXPECT_TRUE(Restricted<OneAdventureEntityTapRestriction>()) << "another entity worked brings nothing in";
        EXPECT_FALSE(Progress().TutorialState.IsTutorComplete(collect.tutorial));
        GlobalEventManager::Publish(EntityEvent{EntityEvent::TypeId::Interaction, _entities[1]});
        if (!collect.isGoneAtOnce) {
            StepSeconds(0.2f);
            EXPECT_FALSE(Restricted<OneAdventureEntityTapRestriction>());
            EXPECT_TRUE(Restricted<NoCityEntitiesTapRestriction>()) << "nothing answers while the hero works";
        }

        // The removal is recorded at once, since a restart would not find the entity again; the city comes back a
        // second later.
        GlobalEventManager::Publish(EntityEvent{EntityEvent::TypeId::Destroyed, _entities[1]});
        StepSeconds(0.6f);
        EXPECT_TRUE(Progress().TutorialState.IsTutorComplete(collect.tutorial));
        EXPECT_FALSE(CameraFree());
        EXPECT_TRUE(collect.windowShown());
        StepSeconds(0.6f);
        EXPECT_TRUE(tutorial->IsComplete());
        EXPECT_FALSE(Restricted<IRestriction>());
        EXPECT_TRUE(CameraFree());
        EXPECT_FALSE(collect.windowShown());
        _entities.clear();
        _adventure.reset();
    }
}

// The land may go while the step waits for a hero to be sent, and come back: the step then takes what runs now.
TEST_F(MapTutorials, TheLandGoingWhileAHeroIsAwaitedIsHarmless) {
    const Collect collect = For<Tutorial01CollectIron, Tutorial01CollectIronUI>("TAG_start_metal", false);
    PassTutorials({collect.tutorial});
    TutorialBase* tutorial = collect.listed();
    ASSERT_TRUE(tutorial);
    EnterCity();
    StartAdventure();
    Place(2, collect.tag);
    tutorial->TryStart();
    StepSeconds(1.5f);
    ASSERT_TRUE(collect.asks());

    _entities.clear();
    _adventure.reset();
    GlobalEventManager::Publish(adventure::EntitiesTasksChangeEvent(TasksOn(2)));
    StepSeconds(0.2f);
    EXPECT_FALSE(collect.asks()) << "a hero is sent, with no land to unmark";
    StartAdventure();
    GlobalEventManager::Publish(adventure::EntitiesTasksCancelEvent(nullptr, TasksOn(2)));
    StepSeconds(0.2f);
    EXPECT_TRUE(collect.asks()) << "called off";
    GlobalEventManager::Publish(adventure::EntitiesTasksChangeEvent(TasksOn(2)));
    StepSeconds(0.2f);
    EXPECT_FALSE(collect.asks()) << "sent again";
    _adventure.reset();
}

TEST_F(MapTutorials, EnergyIsShownOnceItsWayIsInReachAndATapAnywhereEndsIt) {
    StartAdventureOnLand();
    PassTutorials({Tutorial6Energy().ID()});
    Tutorial6Energy* energy = session::GameSession::GetManager<TutorialManager>().GetTutorial<Tutorial6Energy>();
    ASSERT_TRUE(energy);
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

TEST_F(MapTutorials, ABuildingsArrowIsKeptUnderItsIdUntilHiddenAndNeedsTheLand) {
    EnterCity();
    TutorialHelper::ShowBuildingArrow("lodge", true, city::PivotType::Top, adventure::MarkerType::Arrow);
    TutorialHelper::HideWorldTutorialArrow("lodge");
    Step();

    StartAdventure();
    adventure::MarkersController& markers = Required(_adventure->Context().MarkersController());
    TutorialHelper::ShowBuildingArrow("lodge", true, city::PivotType::Top, adventure::MarkerType::Arrow);
    TutorialHelper::ShowBuildingArrow("lodge", false, city::PivotType::Middle, adventure::MarkerType::Finger);
    StepSeconds(1);
    EXPECT_TRUE(markers.IsShown(std::string("lodge")));
    StepSeconds(10);
    EXPECT_TRUE(markers.IsShown(std::string("lodge"))) << "the first one stays until hidden";
    TutorialHelper::HideWorldTutorialArrow("dwelling");
    TutorialHelper::HideWorldTutorialArrow("lodge");
    StepSeconds(1);
    EXPECT_FALSE(markers.IsShown(std::string("lodge")));
    _adventure.reset();
}

} // namespace
} // namespace ember::tutorial
