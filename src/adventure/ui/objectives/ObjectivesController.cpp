/*
 * Works down a list of goals, watching one at a time. A watcher is made for the first goal whose
 * id the adventure state has not recorded; it listens for destroyed entities and reports back
 * through its completion event, upon which the id is recorded and the search for the next goal
 * starts again from the state. Progress is kept in that state alone, so a controller made anew
 * picks up where the last one stopped.
 */
#include "adventure/ui/objectives/ObjectivesController.h"

#include "adventure/AdventureContext.h"
#include "adventure/AdventureEvents.h"
#include "adventure/AdventureManager.h"
#include "adventure/AdventureState.h"
#include "adventure/AdventureUtils.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/entities/EntityUtils.h"
#include "adventure/entities/IEntity.h"
#include "adventure/map/grid/MapGrid.h"
#include "adventure/tags/TagsController.h"
#include "city/view/CameraController.h"

namespace ember::adventure {
namespace {

constexpr float FocusSeconds = 0.5f;

} // namespace

bool TagEntityObjectiveController::CheckComplete() const {
    const std::optional<TagSelector>& selector = Authored().TagSelector();
    if (!selector)
        return true;
    // Looks at what is left now instead of counting destructions, so a matching entity that
    // appears later keeps the goal open. Without a tags controller the goal counts as met.
    const TagsController* tags = Context.MapEntitiesTags();
    return !tags || !tags->Any(*selector);
}

void TagEntityObjectiveController::OnEvent(const EntityEvent& event) {
    // An entity that is gone already has no tags left to judge by; the next destruction may complete it.
    if (event.Type != EntityEvent::TypeId::Destroyed || !event.Entity)
        return;
    // Only a filter, since Complete asks CheckComplete again. With two matching entities on the
    // map, the loss of one gets through here, but Any still finds the other and the goal stays
    // open.
    const std::optional<TagSelector>& selector = Authored().TagSelector();
    if (selector && !selector->Match(event.Entity->Tags()))
        return;
    Complete();
}

bool TagEntityObjectiveController::TryFocus() {
    const std::optional<TagSelector>& selector = Authored().TagSelector();
    const TagsController* tags = Context.MapEntitiesTags();
    if (!selector || !tags)
        return false;
    std::vector<IEntity*> entities;
    tags->GetAll(*selector, entities);
    if (entities.empty())
        return false;
    if (const MapGrid* grid = Context.Grid(); grid && entities.size() > 1)
        EntityUtils::SortByDistanceToWorldPosition(entities, grid->CityPosition());
    if (AdventureManager* manager = Context.Manager())
        manager->FocusOnEntity(*entities.front(), true, true, false, true, FocusSeconds, Ease::Unset, false);
    // True once there is a match, even if no manager was there to move the camera, so
    // FocusOnObjective does not go on to its other targets.
    return true;
}

ObjectivesController::ObjectivesController(IAdventureContext& context, ObjectivesRuntimeConfig config)
    : _context(context), _config(std::move(config)) {}

ObjectivesController::~ObjectivesController() {
    Dispose();
}

void ObjectivesController::Initialize() {
    StartNextObjective(true);
}

std::unique_ptr<IObjectiveController>
ObjectivesController::CreateController(const std::shared_ptr<const Objective>& objective) {
    if (auto tagged = std::dynamic_pointer_cast<const TagEntityObjective>(objective))
        return std::make_unique<TagEntityObjectiveController>(std::move(tagged), _context);
    return nullptr;
}

void ObjectivesController::StartNextObjective(bool forceCheck) {
    AdventureState& state = _context.State();
    std::vector<std::shared_ptr<const Objective>> pending;
    for (const std::shared_ptr<const Objective>& objective : _config.Objectives)
        if (objective && !state.CompletedObjectives().contains(objective->Id()))
            pending.push_back(objective);
    for (const std::shared_ptr<const Objective>& objective : pending) {
        std::unique_ptr<IObjectiveController> controller = CreateController(objective);
        // A goal that cannot be watched is passed over without being recorded, so it stays pending
        // and does not hold up those behind it.
        if (!controller)
            continue;
        // At the start, with goals 1 and 2 met and 3 open, 1 and 2 are recorded and 3 is watched.
        // When 3 completes the check is no longer forced, so goal 4 is tested here only if its own
        // flag asks for it.
        if ((forceCheck || objective->CheckCompleteOnStart()) && controller->CheckComplete()) {
            state.CompleteObjective(objective->Id());
            continue;
        }
        // Stored and bound before Initialize subscribes to the bus, so that a completion finds its
        // listener and is recognised as the current objective.
        _objective = std::move(controller);
        _objective->CompleteEvent += Bind<&ObjectivesController::OnObjectiveComplete>(this);
        _objective->Initialize();
        return;
    }
}

void ObjectivesController::OnObjectiveComplete(IObjectiveController& controller) {
    // Freed only at the next completion: the bus is still delivering the event that brought us here to it.
    if (_objective.get() == &controller)
        _finished = std::move(_objective);
    controller.Dispose();
    // Must come before the next search, which would otherwise find this id still pending and start
    // the same goal again.
    _context.State().CompleteObjective(controller.Objective().Id());
    StartNextObjective(false);
}

bool ObjectivesController::TryGetCurrentObjective(IObjectiveController*& controller) const {
    controller = _objective.get();
    return controller != nullptr;
}

void ObjectivesController::FocusOnObjective() {
    if (_objective && _objective->TryFocus())
        return;
    const MapGrid* map = _context.Grid();
    if (!map)
        return;
    AdventureState& state = _context.State();
    const MapGrid& grid = *map;
    if (!grid.GetCell(state.LastWorkPosition()))
        return;
    // The heroes' nearest work in the open, with an arrow to tap it by.
    IEntity* nearest = AdventureUtils::FindNearestEntity(_context, state.LastWorkPosition(), [](const IEntity& entity) {
        return entity.HasComponent<HeroesRequirement>() && entity.IsReachable() && !entity.InFog();
    });
    if (nearest) {
        if (AdventureManager* manager = _context.Manager())
            manager->FocusOnEntity(*nearest, true, true, false, true, FocusSeconds, Ease::Unset, false);
        return;
    }
    // With no work to show, the next search for the nearest work starts from the city.
    state.SetLastWorkPosition(grid.ToAxialPosition(grid.CityPosition()));
    if (city::CameraController* camera = _context.CameraController())
        camera->Focus(grid.CityPosition(), camera->AvgZoom(), FocusSeconds);
}

void ObjectivesController::Dispose() {
    // Taken out of the field first, so a second call, such as the destructor's, finds nothing to
    // dispose. The finished one was disposed when it completed and only has to be freed.
    if (std::unique_ptr<IObjectiveController> current = std::move(_objective))
        current->Dispose();
    _finished.reset();
}

} // namespace ember::adventure
