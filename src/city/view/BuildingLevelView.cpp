/*
 * Builds one stage of a building from a template and a look. Initialize puts the look into the
 * body, prepares its fittings, roofs and shadow casters, and then measures it. The bounds place
 * the widget locator and size the tap box, so the look has to be in place before them. A tap on a
 * collider is led back up through the level view to the building's view.
 */
#include "city/view/BuildingLevelView.h"

#include "city/view/BuildingView.h"
#include "city/view/Looks.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "rendering/shadows/MeshShadowsBaker.h"

namespace ember::city {
namespace {

// The camera stops drawing this layer when it is near.
void MarkRoofs(SceneObject& look) {
    for (const Handle<SceneObject>& node : Looks::Nodes(look)) {
        if (Looks::KindOf(node->Name()) == "Roof") {
            node->SetLayerRecursively(Layer::Roof);
            node->SetActive(true);
        }
    }
}

} // namespace

void BuildingLevelView::Initialize(const Handle<BuildingView>& buildingView, const Asset& look, bool animate) {
    _buildingView = buildingView;
    SceneObject& shown = *Looks::Instantiate(look, _body);
    Looks::AddFittings(shown);
    MarkRoofs(shown);
    rendering::MeshShadowsBaker::AddCasters(shown);

    const Bounds bounds = Looks::LocalBounds(Owner());
    PlaceWidgetLocator(shown, bounds);
    MakeTappable(bounds);
    if (_animator) {
        _animator->SetTrigger(animate ? "Show" : "ShowImmediate");
        // Evaluating here makes the trigger take effect within this call instead of at the
        // animator's next turn.
        _animator->Evaluate();
    }
}

PivotList BuildingLevelView::Pivots() const {
    return {std::make_shared<FallbackPivot>(PivotType::Middle, WorldPosition()),
            std::make_shared<FallbackPivot>(PivotType::Top, WorldPosition())};
}

void BuildingLevelView::PlaceWidgetLocator(const SceneObject& look, const Bounds& bounds) {
    // A node named Widget in the look decides the place. Otherwise it is above the middle of the
    // bounds: with a top at 2 and the default clearance of 0.3, the height is 2.3.
    if (const Handle<SceneObject> node = look.FindBelow("Widget"))
        _widgetLocator->SetPosition(node->Position());
    else
        _widgetLocator->SetLocalPosition({bounds.center.x, bounds.Max().y + _widgetClearance, bounds.center.z});
}

void BuildingLevelView::MakeTappable(const Bounds& bounds) {
    // Inactive colliders count too, so a look that brings its own, even switched off, gets no box
    // around the whole.
    if (!Owner().GetComponentInChildren<Collider>(Inactive::Include))
        Owner().AddComponent<BoxCollider>()->SetBox(bounds);
    for (const Handle<Collider>& collider : Owner().GetComponentsInChildren<Collider>(Inactive::Include)) {
        // A collider whose object already answers taps keeps its own answer, so an object inside
        // the building is not taken for the building.
        if (!collider->GetComponent<IInteractableEntity>())
            collider->Owner().AddComponent<BuildingInteractionComponent>();
    }
}

Handle<IWorldEntity> BuildingInteractionComponent::Entity() const {
    const auto levelView = Owner().GetComponentInParent<BuildingLevelView>(Inactive::Include);
    return levelView ? levelView->GetBuildingView() : nullptr;
}

} // namespace ember::city
