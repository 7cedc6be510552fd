#pragma once

#include "adventure/EntityMapState.h"
#include "adventure/entities/IEntity.h"
#include "engine/physics/Collider.h"

#include <optional>

namespace ember::inline engine {
class ParticleEmitter;
}

namespace ember::adventure {

// The entity that every object of the adventure map is, on the root of its view object. It joins its configuration's
// components, its placement's own (which win) and those of small scene components on its object.
// The map sets its place and cells, then initialises it; it may be destroyed while systems and routines still hold
// it, so they hold a `Handle<IEntity>` and ask `IsDestroyed`.
class MapEntity final : public city::BaseWorldEntity, public IEntity {
public:
    city::BaseWorldEntity& AsWorldEntity() override { return *this; }
    const city::BaseWorldEntity& AsWorldEntity() const override { return *this; }

    const std::string& Guid() const override { return BaseWorldEntity::Guid(); }
    int InstanceId() const override { return _instanceId; }
    void SetInstanceId(int instanceId) override { _instanceId = instanceId; }
    int Cost() const override { return _cost; }

    EntityVisibility Visibility() const override { return _visibility; }
    // Always at once.
    void SetVisibility(EntityVisibility visibility) { SetVisibility(visibility, true); }
    void SetVisibility(EntityVisibility visibility, bool immediate) override;
    EntityFlags Flags() const override { return _flags; }
    void SetFlags(EntityFlags flags) override { _flags = flags; }

    const std::shared_ptr<EntityRuntimeConfig>& RuntimeConfig() const override { return _runtimeConfig; }
    // Null before `Initialize` and after `Release`.
    const IAdventureContext* Context() const override { return _context.Get(); }
    const EntityMapState& DefaultState() const override { return _state; }
    const std::vector<std::string>& Tags() const override;

    // The placement's and the view's own components; the configuration's are looked up behind them. Scene components
    // are found through `TryGetProperty`.
    const ComponentMap& Components() const { return _overridenComponents; }
    using IComponentsProvider::GetComponent;
    using IComponentsProvider::HasComponent;
    using IComponentsProvider::TryGetComponent;
    const IComponent* FindComponent(ComponentType type) const override;

    Vec3 WorldPosition() const override;
    void SetWorldPosition(Vec3 position) override;
    adventure::AxialPosition AxialPosition() const override { return _axialPosition; }
    void SetAxialPosition(adventure::AxialPosition position) override { _axialPosition = position; }
    GridCell* CellPosition() const override { return _cellPosition; }
    void SetCellPosition(GridCell* cell) override { _cellPosition = cell; }
    const std::vector<GridCell*>& RestrictedMap() const override { return _restrictedMap; }
    void SetRestrictedMap(std::vector<GridCell*> cells) override { _restrictedMap = std::move(cells); }
    const std::vector<adventure::AxialPosition>& RestrictedAxialMap() const override { return _restrictedAxialMap; }
    void SetRestrictedAxialMap(std::vector<adventure::AxialPosition> positions) override;
    const std::vector<GridCell*>& AroundMap() const override { return _aroundMap; }
    void SetAroundMap(std::vector<GridCell*> cells) override { _aroundMap = std::move(cells); }
    const std::vector<adventure::AxialPosition>& AroundAxialMap() const override { return _aroundAxialMap; }
    void SetAroundAxialMap(std::vector<adventure::AxialPosition> positions) override;
    float RotationY() const override;
    // Drops any turn about x and z.
    void SetRotationY(float degrees) override;
    float Scale() const override { return _scale; }
    void SetScale(float scale) override;

    // Its pivots are wrapped from then on, so that an arrow pinned to one rises clear of the entity's open tooltip.
    city::PivotList Pivots() const override;

    void Initialize(const IAdventureContext& context, std::shared_ptr<EntityRuntimeConfig> config,
                    const EntityMapState& entityState) override;
    // Keeps its flags, caches and default state.
    void Release() override;
    bool IsInitialized() const { return _initialized; }
    bool IsDestroyed() const override { return _isDestroyed || Object::IsDestroyed(); }
    void Destroy() override;

private:
    // The wrapped pivots hold the entity through the view's own object: let them go with it.
    void OnDestroy() override;
    void InitializeComponents(const EntityMapState::ComponentList* overriding);
    void CollectParticleSystems();
    void SetParticleSystemsActive(bool active);
    void AddComponents(const EntityMapState::ComponentList& components);
    void AppendTags(const std::vector<std::string>& tags);

    float _scale = 1;
    DESCRIBE(MapEntity, city::BaseWorldEntity, _scale);

    int _instanceId = 0;
    std::shared_ptr<EntityRuntimeConfig> _runtimeConfig;
    Handle<const IAdventureContext> _context;
    EntityMapState _state;
    bool _initialized = false;
    std::optional<std::vector<std::string>> _runtimeTags;
    int _cost = -1;
    EntityVisibility _visibility = EntityVisibility::Visible;
    EntityFlags _flags = EntityFlags::None;
    ComponentMap _overridenComponents;
    // The emitters below the view that come and go with its visibility.
    std::vector<Handle<ParticleEmitter>> _particleSystems;
    std::optional<city::PivotList> _entityPivots;
    adventure::AxialPosition _axialPosition;
    GridCell* _cellPosition = nullptr;
    std::vector<GridCell*> _restrictedMap;
    std::vector<adventure::AxialPosition> _restrictedAxialMap;
    std::vector<GridCell*> _aroundMap;
    std::vector<adventure::AxialPosition> _aroundAxialMap;
    bool _isDestroyed = false;
};

// Components that a template gives its entities over their configuration's.
class EntityComponents final : public Component {
public:
    const EntityMapState::ComponentList& Components() const { return _components; }

private:
    EntityMapState::ComponentList _components;
    DESCRIBE(EntityComponents, Component, _components);
};

// The colliders that say whether the entity is in sight of the camera.
class EntityBoundsComponent final : public Component {
public:
    const std::vector<Handle<Collider>>& Colliders() const { return _colliders; }

private:
    std::vector<Handle<Collider>> _colliders;
    DESCRIBE(EntityBoundsComponent, Component, _colliders);
};

// How the camera frames the entity when it is brought to it.
class EntityFocusComponent final : public Component {
public:
    Vec3 CameraOffsetOnFocus() const { return _cameraOffsetOnFocus; }
    float ZoomOnCameraFocus() const { return _zoomOnCameraFocus; }

private:
    Vec3 _cameraOffsetOnFocus{-5, 0, 5};
    float _zoomOnCameraFocus = 20;
    DESCRIBE(EntityFocusComponent, Component, _cameraOffsetOnFocus, _zoomOnCameraFocus);
};

// On an emitter below the entity's root that the entity's visibility leaves alone, when `ignoreInVisibilityLogic`.
// The others are switched on while the entity shows, and off while it is hidden or, with an animation, half hidden.
class EntityVisibilityParticleSystem final : public Component {
public:
    bool IgnoreInVisibilityLogic() const { return _ignoreInVisibilityLogic; }
    void SetIgnoreInVisibilityLogic(bool ignore) { _ignoreInVisibilityLogic = ignore; }

private:
    bool _ignoreInVisibilityLogic = false;
    DESCRIBE(EntityVisibilityParticleSystem, Component, _ignoreInVisibilityLogic);
};

// Beside a collider below the entity's root: leads taps on it to the entity. Without an authored entity it takes
// the one on its own object or the nearest above.
class EntityInteractionComponent final : public Component, public city::IInteractableEntity {
public:
    Handle<city::IWorldEntity> Entity() const override;

private:
    Handle<MapEntity> _entity;
    DESCRIBE(EntityInteractionComponent, Component, _entity);
};

} // namespace ember::adventure
