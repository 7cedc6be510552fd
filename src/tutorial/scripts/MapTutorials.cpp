#include "tutorial/scripts/MapTutorials.h"

#include "adventure/AdventureEvents.h"
#include "adventure/AdventureManager.h"
#include "adventure/entities/IEntity.h"
#include "adventure/tags/TagsController.h"
#include "adventure/ui/effects/VfxEffectsController.h"
#include "adventure/ui/markers/MarkersController.h"
#include "advisor/AdvisorActions.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "engine/Waits.h"
#include "foundation/Awaiters.h"
#include "tutorial/Restrictions.h"
#include "tutorial/TutorialHelper.h"
#include "tutorial/TutorialsAnalyticsHelper.h"
#include "tutorial/ui/TutorUIBase.h"

namespace ember::tutorial {
namespace {

using adventure::EntityEvent;

bool Is(const EntityEvent& event, EntityEvent::TypeId type) {
    return event.Type == type;
}

// Sends a hero to the map entity of one tag: the camera is brought to it, it is marked and is all that answers a
// tap, and the city is given back once a hero has worked something and the map has let go of it. Without the city,
// its adventure or the entity, nothing is taken and the tutorial waits for its next chance.
template <class Window>
class CollectOnMapAction final : public TutorialActionBase {
public:
    CollectOnMapAction(std::weak_ptr<TutorialBase> tutorial, std::string tag, float pause, void (*onWorked)())
        : TutorialActionBase(std::move(tutorial)), _tag(std::move(tag)), _pause(pause), _onWorked(onWorked) {}

private:
    Task<> DoExecute() override {
        const CancellationToken token = Cancellation();
        Restrict(std::make_shared<NoCityEntitiesTapRestriction>());
        co_await TutorialHelper::TryWaitForCutsceneFinished(token);
        Unrestrict();
        const Handle<city::CityCore> city = session::GameSession::GetManager<city::CityCoresManager>().TryGetFirst();
        adventure::AdventureManager* adventure = city ? adventure::AdventureManager::Instance() : nullptr;
        if (!adventure || !adventure->Context().MapEntitiesTags())
            co_return;
        const std::vector<adventure::TagSelector> selectors{adventure::TagSelector({_tag})};
        const std::vector<adventure::IEntity*> found =
            adventure->Context().MapEntitiesTags()->Get<adventure::IEntity>(selectors.front());
        if (found.empty())
            co_return;
        const std::string targetId = found.front()->Guid();

        co_await LockCity(city);
        Restrict(std::make_shared<NoCityEntitiesTapRestriction>());
        co_await Delay(_pause, token);
        Restrict(std::make_shared<OneAdventureEntityTapRestriction>(targetId));
        session::GameSession::GetManager<advisor::AdvisorManager>()
            .Execute(std::make_shared<advisor::AdvisorFocusAdventureTag>(city->CityId(), selectors, true, true, 0, 0.5f,
                                                                         Ease::Unset, true))
            .Forget();
        const Handle<Window> window = co_await this->template OpenWindow<Window>();
        window->ShowStep(0);

        EventAwaiter<adventure::EntitiesTasksChangeEvent> tasked;
        co_await tasked.Wait(token);
        tasked.Dispose();
        window->HideStep(0);
        if (adventure::VfxEffectsController* effects = adventure->Context().VfxEffectsController())
            effects->RemoveEffects(adventure::VfxEffectType::HighlightPermanent);
        if (adventure::MarkersController* markers = adventure->Context().MarkersController())
            markers->HideAll();

        EventAwaiter<EntityEvent> worked(
            [](const EntityEvent& event) { return Is(event, EntityEvent::TypeId::Interaction); });
        co_await worked.Wait(token);
        worked.Dispose();
        _onWorked();
        Restrict(std::make_shared<NoCityEntitiesTapRestriction>());

        EventAwaiter<EntityEvent> gone(
            [](const EntityEvent& event) { return Is(event, EntityEvent::TypeId::Destroyed); });
        co_await gone.Wait(token);
        gone.Dispose();
        co_await Delay(1, token);
        Unrestrict();
        UnlockCity();
        CloseWindow();
        CompleteTutor();
    }

    std::string _tag;
    float _pause;
    void (*_onWorked)();
};

} // namespace

std::shared_ptr<TutorialActionBase> Tutorial01CollectIron::CreateTutorialAction() {
    return std::make_shared<CollectOnMapAction<Tutorial01CollectIronUI>>(weak_from_this(), "TAG_start_metal", 1.f,
                                                                         &TutorialsAnalyticsHelper::OnTutorialDigIron);
}

std::shared_ptr<TutorialActionBase> Tutorial4Collect::CreateTutorialAction() {
    return std::make_shared<CollectOnMapAction<Tutorial4CollectUI>>(weak_from_this(), "start_board", 0.5f,
                                                                    &TutorialsAnalyticsHelper::OnFirstAdventureCollect);
}

} // namespace ember::tutorial
