#pragma once

#include "city/root/WorldEntity.h"

namespace ember::inline engine {
class Animator;
class Asset;
} // namespace ember::inline engine

namespace ember::city {

class BuildingView;

// One stage of a building on show: its site, its building works, a level, or the scaffolding round one. Every stage is
// the same template with another look put into it. The building's view owns it.
class BuildingLevelView final : public Component, public IWorldEntity, public IPivotProvider {
public:
    void Initialize(const Handle<BuildingView>& buildingView, const Asset& look, bool animate);

    const Handle<BuildingView>& GetBuildingView() const { return _buildingView; }
    const Handle<SceneObject>& WidgetLocator() const { return _widgetLocator; }

    SceneObject& GetSceneObject() const override { return Owner(); }
    Vec3 WorldPosition() const override { return Owner().Position(); }
    PivotList Pivots() const override;

private:
    void PlaceWidgetLocator(const SceneObject& look, const Bounds& bounds);
    void MakeTappable(const Bounds& bounds);

    // Holds the look, and is what the animator moves.
    Handle<SceneObject> _body;
    Handle<Animator> _animator;
    Handle<SceneObject> _widgetLocator;
    float _widgetClearance = 0.3f;
    DESCRIBE(BuildingLevelView, Component, _body, _animator, _widgetLocator, _widgetClearance);

    Handle<BuildingView> _buildingView;
};

// Leads a tap on a collider of a level view to the building.
class BuildingInteractionComponent final : public Component, public IInteractableEntity {
public:
    Handle<IWorldEntity> Entity() const override;

private:
    DESCRIBE(BuildingInteractionComponent, Component);
};

} // namespace ember::city
