/*
 * Turns a request to look at something on the adventure map into a camera move, an arrow marker
 * and a highlight. The overload with separate flags packs them into a FocusEntityContext, and the
 * overload that takes this context runs the three parts one after another, each on its own
 * condition. The shortcuts for the city, blockers and buildings first choose a target; those that
 * return bool tell whether they found one, so that callers can chain them as fallbacks. A
 * controller that the context does not have only skips the part that needs it.
 */
#include "adventure/AdventureFocus.h"
#include "adventure/AdventureManager.h"
#include "adventure/AdventureUtils.h"
#include "adventure/ecs/AdventureECSController.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/ecs/runtime/Entity.h"
#include "adventure/entities/EntityUtils.h"
#include "adventure/entities/IEntity.h"
#include "adventure/entities/MapEntity.h"
#include "adventure/map/AdventureMap.h"
#include "adventure/ui/effects/VfxEffectsController.h"
#include "adventure/ui/markers/MarkersController.h"
#include "adventure/ui/objectives/ObjectivesController.h"
#include "advisor/AdvisorActions.h"
#include "base/Log.h"
#include "city/root/CityCore.h"
#include "city/view/CameraController.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "foundation/AsyncTaskExtensions.h"

namespace ember::adventure {
namespace {

// Shared by the jumps to a fog zone, the city, a blocker or a building; the FocusOnEntity
// overloads take their duration from the caller.
constexpr float FocusSeconds = 0.5f;

// Its middle, or the centre of its cell.
Vec3 FocusPosition(const IEntity& entity, const MapGrid* grid) {
    // Both steps can come up empty: there may be no middle pivot, or the pivot may have no world
    // position at this moment. Either way the cell below decides.
    if (const auto pivot = EntityUtils::GetPivot(entity.AsWorldEntity(), city::PivotType::Middle))
        if (const std::optional<Vec3> position = pivot->TryGetWorldPosition())
            return *position;
    // Without a grid the entity's own world position is the last resort, so callers get a point in
    // every case.
    return grid ? grid->ToWorldPosition(entity.AxialPosition(), true) : entity.WorldPosition();
}

// True only when every given bit is set, not just one of them: state 0b101 holds 0b100, but not
// 0b110, because the masked value 0b100 differs from 0b110.
bool Has(city::BuildingState state, city::BuildingState bits) {
    return (uint32_t(state) & uint32_t(bits)) == uint32_t(bits);
}

} // namespace

// Moves the camera only, with the caller's zoom. The entity's EntityFocusComponent is not
// consulted here, unlike in MoveCameraTo.
void AdventureManager::FocusOnEntity(IEntity& entity, float zoom, float duration, Ease ease) {
    if (city::CameraController* camera = _context->CameraController())
        camera->Focus(FocusPosition(entity, _map ? &_map->Grid() : nullptr), zoom, duration, ease);
}

void AdventureManager::FocusOnEntity(IEntity& entity, bool arrow, bool highlight, bool offset, bool zoom,
                                     float duration, Ease ease, bool isPermanent) {
    // The camera move is part of every call of this overload; the flags only add to it.
    FocusParams params = FocusParams::Focus;
    if (arrow)
        params = params | FocusParams::Arrow;
    if (highlight)
        params = params | FocusParams::Highlight;
    if (offset)
        params = params | FocusParams::Offset;
    if (zoom)
        params = params | FocusParams::Zoom;
    // Sets both permanent bits, whichever of the two effects was asked for. They are read only
    // inside the arrow and highlight branches of the overload below, so they do not bring up an
    // effect by themselves.
    if (isPermanent)
        params = params | FocusParams::ArrowPermanent | FocusParams::HighlightPermanent;
    FocusOnEntity(FocusEntityContext(&entity, params, duration, ease));
}

void AdventureManager::FocusOnEntity(const FocusEntityContext& focus) {
    if (!focus.Target)
        return;
    IEntity& target = *focus.Target;
    // A missing camera skips just the move; the arrow and the highlight still follow.
    if (city::CameraController* camera = _context->CameraController(); camera && focus.Focus())
        MoveCameraTo(*camera, target, focus);
    if (focus.Arrow())
        ShowArrow(target, focus.ArrowPermanent(), focus.ArrowSortingOrder);
    if (focus.Highlight())
        Highlight(target, focus.HighlightPermanent());
}

void AdventureManager::MoveCameraTo(city::CameraController& camera, IEntity& target, const FocusEntityContext& focus) {
    const Vec3 position = FocusPosition(target, _map ? &_map->Grid() : nullptr);
    // The offset and the zoom value belong to the target's EntityFocusComponent, while the flags
    // in the context only say whether to use them.
    if (const Handle<EntityFocusComponent> framing = target.AsWorldEntity().TryGetProperty<EntityFocusComponent>()) {
        const Vec3 point = focus.Offset() ? position + framing->CameraOffsetOnFocus() : position;
        if (focus.Zoom())
            camera.Focus(point, framing->ZoomOnCameraFocus(), focus.Duration, focus.Ease);
        else
            camera.FocusNoSize(point, focus.Duration, focus.Ease);
    } else if (focus.Zoom()) {
        // Without the component there is no zoom value to aim for, so a zoom request goes through
        // Unfocus at the entity's position. The offset flag has no effect in this branch or the
        // next.
        camera.Unfocus(position, focus.Duration, focus.Ease);
    } else {
        camera.FocusNoSize(position, focus.Duration, focus.Ease);
    }
}

// Over its top, else its middle, and over its open tooltip; an entity with neither gets none.
void AdventureManager::ShowArrow(IEntity& target, bool permanent, std::optional<int> sortingOrder) {
    MarkersController* markers = _context->MarkersController();
    if (!markers)
        return;
    std::shared_ptr<const city::IPivot> pivot = EntityUtils::GetPivot(target.AsWorldEntity(), city::PivotType::Top);
    if (!pivot)
        pivot = EntityUtils::GetPivot(target.AsWorldEntity(), city::PivotType::Middle);
    if (!pivot)
        return;
    // The arrow is given the pivot itself rather than a position read from it. The pivot is moved
    // into the model, so it must not be used after this line.
    auto model = std::make_shared<WorldArrowModel>(*_context, target.InstanceId(), std::move(pivot), 0.f, permanent,
                                                   MarkerType::Arrow);
    // Has to be set before Show, which takes over the model.
    model->SortingOrder = sortingOrder;
    markers->Show(std::move(model));
}

// Its own colour pulses when it asks for that; otherwise circles lie under its meshes.
void AdventureManager::Highlight(IEntity& target, bool permanent) {
    VfxEffectsController* vfx = _context->VfxEffectsController();
    if (!vfx)
        return;
    // SelectionEffect sits on the ECS entity that shares the target's instance id, not on the
    // world entity. If the controller, that entity or the component is absent, the circles are
    // used.
    const IEcsController* ecs = _context->EcsController();
    const Entity* twin = ecs ? ecs->TryGetEntity(target.InstanceId()) : nullptr;
    const SelectionEffect* selection = twin ? twin->TryGet<SelectionEffect>() : nullptr;
    SceneObject& object = target.AsWorldEntity().Owner();
    // The permanent flag reaches only the circles; the material highlight is started without a
    // duration.
    if (selection && selection->Type == EntitySelectionType::Material)
        vfx->PlayMaterialHighlight(&object);
    else
        vfx->PlayCircleHighlight(object, permanent ? EffectDuration::Permanent : EffectDuration::Default);
}

void AdventureManager::FocusOnLowFogZone(uint8_t zoneId) {
    city::CameraController* camera = _context->CameraController();
    if (!camera || !_map)
        return;
    // The zone's centre is a cell, so it needs the grid to become a world point. That is why a
    // missing map ends the method early.
    camera->Focus(_map->Grid().ToWorldPosition(_map->GetLowFogZoneCenter(zoneId), true), camera->AvgZoom(),
                  FocusSeconds);
}

void AdventureManager::FocusOnCity() {
    // The plain city position is used only when no building was chosen.
    if (!FocusOnReadyCityBuilding())
        FocusOnCityPosition();
}

void AdventureManager::FocusOnCityPosition() {
    city::CameraController* camera = _context->CameraController();
    if (camera && _map)
        camera->Focus(_map->Grid().CityPosition(), camera->AvgZoom(), FocusSeconds);
}

void AdventureManager::FocusOnAdventure() {
    if (FocusOnAdventureReadyBlocker())
        return;
    if (ObjectivesController* objectives = _context->ObjectivesController())
        objectives->FocusOnObjective();
}

void AdventureManager::FocusToObjectives(bool adventure) {
    if (adventure)
        FocusOnAdventure();
    else
        FocusOnCity();
}

bool AdventureManager::FocusOnNearestReadyObject() {
    // The side that is on view is tried first and the other is the fallback. With the city visible
    // a ready building wins over a ready blocker; otherwise the blocker wins. The second call does
    // not run once the first has found something.
    if (_context->CityVisibility().Value())
        return FocusOnReadyCityBuilding() || FocusOnAdventureReadyBlocker();
    return FocusOnAdventureReadyBlocker() || FocusOnReadyCityBuilding();
}

bool AdventureManager::FocusOnAdventureReadyBlocker() {
    const IObservableList<int>& ready = _context->ReadyBlockers();
    if (ready.Count() == 0 || !_map)
        return false;
    // Only the first id in the list is looked up; when the map has no entity for it, the answer is
    // false and the caller's fallback takes over.
    IEntity* entity = _map->GetEntity(ready[0]);
    if (!entity)
        return false;
    FocusOnEntity(FocusEntityContext(entity, FocusParams::Default, FocusSeconds));
    // Means that a target was found, not that the camera has arrived or even moved.
    return true;
}

// One that can be built now before one that can be raised a level.
bool AdventureManager::FocusOnReadyCityBuilding() {
    const Handle<city::CityCore>& core = _context->CityCore();
    if (!core || !core->HasSimulation())
        return false;
    constexpr auto Ready = city::BuildingState::CanLevelUp;
    const city::CityViewModel::List<city::BuildingViewModel>& buildings = core->ViewModel().Buildings();
    const city::BuildingViewModel* chosen = nullptr;
    // The first pass wants CanLevelUp without Built. Given A with both bits and then B with
    // CanLevelUp alone, it passes over A and takes B.
    for (const auto& building : buildings)
        if (Has(building->State().Value(), Ready) && !Has(building->State().Value(), city::BuildingState::Built)) {
            chosen = building.get();
            break;
        }
    // Reached when the first pass found nothing, so whatever matches here has Built as well. With
    // A alone in the example above, A is taken now.
    if (!chosen)
        for (const auto& building : buildings)
            if (Has(building->State().Value(), Ready)) {
                chosen = building.get();
                break;
            }
    if (!chosen)
        return false;
    // The advisor step is started and not awaited, so true is returned without knowing its
    // outcome. An exception from it is rethrown inside Log::Guarded, since no caller is left to
    // receive it.
    AdventureUtils::ExecuteAdvisorAsync(
        std::make_shared<advisor::AdvisorFocusBuilding>(_context->CityId(), chosen->Id(), false, 0.0f, FocusSeconds,
                                                        Ease::Unset, true),
        {})
        .Forget([](std::exception_ptr error) { Log::Guarded([&] { std::rethrow_exception(error); }); });
    return true;
}

} // namespace ember::adventure
