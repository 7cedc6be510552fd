#include "tutorial/scripts/MapTutorials.h"

#include "adventure/AdventureEvents.h"
#include "adventure/AdventureManager.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/entities/IEntity.h"
#include "adventure/heroes/HeroComponents.h"
#include "adventure/map/IAdventureMap.h"
#include "adventure/tags/TagsController.h"
#include "adventure/ui/effects/VfxEffectsController.h"
#include "adventure/ui/markers/MarkersController.h"
#include "adventure/ui/search/SearchManager.h"
#include "advisor/AdvisorActions.h"
#include "city/root/CityCore.h"
#include "city/root/Pivots.h"
#include "city/screens/main/CityMainUI.h"
#include "city/view/CameraUtils.h"
#include "engine/Waits.h"
#include "engine/canvas/RectTransform.h"
#include "foundation/Awaiters.h"
#include "tutorial/OpeningLoot.h"
#include "tutorial/Restrictions.h"
#include "tutorial/TutorCommands.h"
#include "tutorial/TutorialHelper.h"
#include "tutorial/TutorialsAnalyticsHelper.h"
#include "tutorial/ui/TutorUIBase.h"

#include <algorithm>
#include <span>

namespace ember::tutorial {
namespace {

using adventure::EntityEvent;

bool Is(const EntityEvent& event, EntityEvent::TypeId type) {
    return event.Type == type;
}

bool IsEntity(const EntityEvent& event, int instanceId) {
    return event.Entity && event.Entity->InstanceId() == instanceId;
}

bool HasTaskFor(std::span<const std::shared_ptr<adventure::IInteractionTask>> tasks, int instanceId) {
    return std::ranges::any_of(tasks,
                               [instanceId](const auto& task) { return task && task->EntityId() == instanceId; });
}

// Sends a hero to the map entity of one tag: the camera is brought to it, it is marked and is all that answers a
// tap, and the city is given back once a hero has worked it and the map has let go of it. Without the city,
// its adventure or the entity, nothing is taken and the tutorial waits for its next chance.
//
// The step asks until a hero is on his way: a task called off before any hero took it up (a window opened in that
// moment calls off the waiting ones) brings the words, the arrow and the mark back.
//
// The removal is listened for as soon as the work is, since the two may come in one frame, and it records the
// tutorial as complete at once: after a restart in the pause that follows, the entity would be gone for good.
template <class Window>
class CollectOnMapAction : public TutorialActionBase {
public:
    CollectOnMapAction(std::weak_ptr<TutorialBase> tutorial, std::string tag, float pause, void (*onWorked)())
        : TutorialActionBase(std::move(tutorial)), _tag(std::move(tag)), _pause(pause), _onWorked(onWorked) {}

private:
    Task<> DoExecute() override {
        const CancellationToken token = Cancellation();
        Restrict(std::make_shared<NoCityEntitiesTapRestriction>());
        co_await TutorialHelper::TryWaitForCutsceneFinished(token);
        Unrestrict();
        const Handle<city::CityCore> city = TutorialHelper::FirstCity();
        const adventure::IEntity* target = TutorialHelper::FirstTagged(_tag);
        if (!city || !adventure::AdventureManager::Instance() || !target)
            co_return;
        const std::vector<adventure::TagSelector> selectors{adventure::TagSelector({_tag})};
        const std::string targetId = target->Guid();
        const int targetKey = target->InstanceId();

        co_await LockCity(city);
        Restrict(std::make_shared<NoCityEntitiesTapRestriction>());
        co_await Delay(_pause, token);
        Restrict(std::make_shared<OneAdventureEntityTapRestriction>(targetId));
        Mark(*city, selectors);
        const Handle<Window> window = co_await this->template OpenWindow<Window>();

        // Heroes sent before the tutorial began may still be at work elsewhere on the land: only the work on the
        // target itself and its removal, known by its place on the map, bring its loot in.
        EventAwaiter<EntityEvent> worked([targetKey](const EntityEvent& event) {
            return Is(event, EntityEvent::TypeId::Interaction) && IsEntity(event, targetKey);
        });
        EventAwaiter<EntityEvent> gone([targetKey](const EntityEvent& event) {
            return Is(event, EntityEvent::TypeId::Destroyed) && IsEntity(event, targetKey);
        });
        window->ShowStep(0);
        for (;;) {
            EventAwaiter<adventure::EntitiesTasksChangeEvent> tasked(
                [targetKey](const adventure::EntitiesTasksChangeEvent& event) {
                    return HasTaskFor(event.Tasks, targetKey);
                });
            // Listened for at once: a window made as the task is may call it off in the same moment.
            EventAwaiter<adventure::EntitiesTasksCancelEvent> calledOff(
                [targetKey](const adventure::EntitiesTasksCancelEvent& event) {
                    return HasTaskFor(event.Tasks, targetKey);
                });
            co_await tasked.Wait(token);
            tasked.Dispose();
            if (calledOff.Received()) {
                calledOff.Dispose();
                continue;
            }
            window->HideStep(0);
            Unmark();
            co_await WaitUntil({this, [&] { return worked.Received() || calledOff.Received(); }}, token);
            calledOff.Dispose();
            if (worked.Received())
                break;
            window->ShowStep(0);
            Mark(*city, selectors);
        }
        worked.Dispose();
        _onWorked();
        Restrict(std::make_shared<NoCityEntitiesTapRestriction>());

        co_await gone.Wait(token);
        gone.Dispose();
        CompleteTutorCommand(std::string(Tutorial().ID())).TryExecute();
        co_await Delay(1, token);
        Unrestrict();
        UnlockCity();
        CloseWindow();
        CompleteTutor();
    }

    // The camera goes to the target, which keeps an arrow and a highlight until `Unmark`.
    static void Mark(const city::CityCore& city, const std::vector<adventure::TagSelector>& selectors) {
        session::GameSession::GetManager<advisor::AdvisorManager>()
            .Execute(std::make_shared<advisor::AdvisorFocusAdventureTag>(city.CityId(), selectors, true, true, 0, 0.5f,
                                                                         Ease::Unset, true))
            .Forget();
    }

    // Of the land that runs now, looked up after every wait: the one that ran before may have gone meanwhile.
    static void Unmark() {
        adventure::AdventureManager* adventure = adventure::AdventureManager::Instance();
        if (!adventure)
            return;
        if (adventure::VfxEffectsController* effects = adventure->Context().VfxEffectsController())
            effects->RemoveEffects(adventure::VfxEffectType::HighlightPermanent);
        if (adventure::MarkersController* markers = adventure->Context().MarkersController())
            markers->HideAll();
    }

    std::string _tag;
    float _pause;
    void (*_onWorked)();
};

class Tutorial01CollectIronAction final : public CollectOnMapAction<Tutorial01CollectIronUI> {
public:
    explicit Tutorial01CollectIronAction(std::weak_ptr<TutorialBase> tutorial)
        : CollectOnMapAction(std::move(tutorial), std::string(OpeningLoot::IronTag), 1.f,
                             &TutorialsAnalyticsHelper::OnTutorialDigIron) {}
};

class Tutorial4CollectAction final : public CollectOnMapAction<Tutorial4CollectUI> {
public:
    explicit Tutorial4CollectAction(std::weak_ptr<TutorialBase> tutorial)
        : CollectOnMapAction(std::move(tutorial), std::string(OpeningLoot::BoardsTag), 0.5f,
                             &TutorialsAnalyticsHelper::OnFirstAdventureCollect) {}
};

} // namespace

std::shared_ptr<TutorialActionBase> Tutorial01CollectIron::CreateTutorialAction() {
    return std::make_shared<Tutorial01CollectIronAction>(weak_from_this());
}

std::shared_ptr<TutorialActionBase> Tutorial4Collect::CreateTutorialAction() {
    return std::make_shared<Tutorial4CollectAction>(weak_from_this());
}

namespace {

// The running adventure's entity whose reachability starts the energy tutorial, while it can be reached.
adventure::IEntity* EnergyGate() {
    adventure::AdventureManager* adventure = adventure::AdventureManager::Instance();
    adventure::IAdventureMap* map = adventure ? adventure->Context().Map() : nullptr;
    adventure::IEntity* gate = map ? map->GetEntity(Tutorial6Energy::EntityId) : nullptr;
    return gate && gate->IsReachable() ? gate : nullptr;
}

class Tutorial6EnergyAction final : public TutorialActionBase {
public:
    using TutorialActionBase::TutorialActionBase;

    bool CheckPrecondition() override { return TutorialActionBase::CheckPrecondition() && EnergyGate(); }

    // A source that surely gives what is searched for, for nothing.
    static bool EntitiesFilter(const adventure::IEntity& entity, const city::ICityPrice& price) {
        return !entity.TryGetComponent<adventure::InteractionCost>() &&
               adventure::SearchManager::EntitiesFilterByResource(entity, price);
    }

private:
    // The land's own source of energy, else the nearest one to the middle of the screen that the filter takes.
    static adventure::IEntity* EnergySource(const adventure::IAdventureContext& context) {
        if (const adventure::TagsController* tags = context.MapEntitiesTags())
            if (const std::vector<adventure::IEntity*> tagged =
                    tags->Get<adventure::IEntity>(adventure::TagSelector({std::string(Tutorial6Energy::EnergyTag)}));
                !tagged.empty())
                return tagged.front();
        const adventure::SearchManager* search = context.SearchManager();
        if (!search)
            return nullptr;
        const Vec3 centre = context.CameraController()
                                ? city::CameraUtils::ScreenCenterToWorldPlane(*context.CameraController())
                                : Vec3(0);
        return search->FindEntity(session::ItemId::Energy, centre, &EntitiesFilter);
    }

    Task<> DoExecute() override {
        const CancellationToken token = Cancellation();
        ui::UiManager& ui = session::GameSession::GetUiManager();
        // As the quest book's way in: a screen that is still loading may load as none that closes.
        if (!ui.IsNoOpenedUI())
            co_await WaitUntil({this, [&ui] { return ui.IsNoOpenedUI(); }}, token);
        const Handle<city::CityCore> city = TutorialHelper::FirstCity();
        if (!city)
            co_return;
        co_await TutorialHelper::TryWaitForCutsceneFinished(token);
        co_await LockCity(city);
        const Handle<Tutorial6EnergyUI> window = co_await OpenWindow<Tutorial6EnergyUI>();
        window->ShowStep(0);

        adventure::AdventureManager* adventure = adventure::AdventureManager::Instance();
        adventure::IEntity* source = adventure ? EnergySource(adventure->Context()) : nullptr;
        const int marked = source ? source->InstanceId() : 0;
        if (source) {
            // Over the veil, which darkens all but the energy's counter.
            adventure::FocusEntityContext focus(source, adventure::FocusParams::ArrowPermanentWithHighlight, 0.5f);
            focus.ArrowSortingOrder = window->SortingOrder() + 1;
            adventure->FocusOnEntity(focus);
        }

        co_await WaitAsync(&window->TapAnyPlace, token);
        if (adventure::AdventureManager* now = adventure::AdventureManager::Instance(); marked != 0 && now)
            if (adventure::MarkersController* markers = now->Context().MarkersController())
                markers->Hide(marked);
        UnlockCity();
        CloseWindow();
        CompleteTutor();
    }
};

} // namespace

void Tutorial6Energy::OnEvent(const adventure::EntityBecomeReachableEvent& event) {
    if (event.Entity && event.Entity->InstanceId() == EntityId && event.Entity->IsReachable())
        TryStart();
}

std::shared_ptr<TutorialActionBase> Tutorial6Energy::CreateTutorialAction() {
    return std::make_shared<Tutorial6EnergyAction>(weak_from_this());
}

Task<> Tutorial6EnergyStep1::Enable(Handle<TutorUIBase> window) {
    WireTapAnyPlace(window);
    const Handle<city::CityMainUI> main = co_await session::GameSession::GetUiManager().GetUi<city::CityMainUI>();
    if (!main)
        throw InvalidOperationError("no main screen to point at");
    Handle<SceneObject> target = &main->GetEnergyPanel().Owner();
    if (const Handle<city::UiPivotsContainer> pivots = main->Owner().GetComponent<city::UiPivotsContainer>())
        if (const Handle<city::UiPivot> pivot = pivots->TryGet("energy_arrow"))
            target = &pivot->Owner();
    ShowPointer(target).Forget();
    co_await ShowMask(target, window->SortingOrder());
}

} // namespace ember::tutorial
