/*
 * Implements the map entity as a scene object that answers component lookups from two layers: its
 * own overrides first, then the shared configuration. Initialisation fills the overrides, gathers
 * tags and emitters, wraps the pivots and last computes the path cost from the joined result.
 * Visibility changes drive the object and its emitters, directly or through an animated reaction.
 * Because holders may still ask after the object is gone, the transform methods check for that
 * before they touch it.
 */
#include "adventure/entities/MapEntity.h"

#include "adventure/AdventureContext.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/entities/EntityConfig.h"
#include "adventure/entities/EntityPivot.h"
#include "adventure/entities/EntityReactions.h"
#include "adventure/entities/EntityUtils.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"

#include <limits>

namespace ember::adventure {

const std::vector<std::string>& MapEntity::Tags() const {
    static const std::vector<std::string> none;
    return _runtimeTags ? *_runtimeTags : none;
}

// An override hides the configuration's component of the same class entirely; the two are not
// merged. Once released, only the overrides are still found.
const IComponent* MapEntity::FindComponent(ComponentType type) const {
    if (const auto own = _overridenComponents.find(type); own != _overridenComponents.end())
        return own->second.get();
    return _runtimeConfig ? _runtimeConfig->FindComponent(type) : nullptr;
}

city::PivotList MapEntity::Pivots() const {
    return _entityPivots ? *_entityPivots : BaseWorldEntity::Pivots();
}

void MapEntity::Initialize(const IAdventureContext& context, std::shared_ptr<EntityRuntimeConfig> config,
                           const EntityMapState& entityState) {
    if (_initialized)
        return;
    _context = &context;
    // The state is copied first, so the component list passed on below belongs to the entity and
    // not to the caller.
    _state = entityState;
    _runtimeConfig = std::move(config);
    InitializeComponents(&_state.Components);
    city::PivotList pivots;
    for (std::shared_ptr<const city::IPivot>& pivot : BaseWorldEntity::Pivots())
        pivots.push_back(
            std::make_shared<EntityPivot>(Handle<IEntity>(this), std::move(pivot), context.TooltipsController()));
    // Built from the base class's pivots, since this class's own list would return wrappers once
    // it is set.
    _entityPivots = std::move(pivots);
    // Reads the components that were just joined.
    _cost = EntityUtils::CalculateCost(*this, Required(context.EntityConfigRepository()));
    _initialized = true;
}

void MapEntity::OnDestroy() {
    _entityPivots.reset();
}

void MapEntity::InitializeComponents(const EntityMapState::ComponentList* overriding) {
    if (overriding)
        AddComponents(*overriding);
    if (const auto view = TryGetProperty<EntityComponents>())
        AddComponents(view->Components());
    if (_runtimeConfig && !_runtimeConfig->Tags().empty())
        AppendTags(_runtimeConfig->Tags());
    // Stores the joined tags as a component too, so that a lookup by class finds the same list as
    // `Tags`, not just the configuration's part.
    if (_runtimeTags) {
        auto tags = std::make_shared<TagsComponent>();
        tags->Tags = *_runtimeTags;
        _overridenComponents.insert_or_assign(ComponentTypeOf<TagsComponent>(), std::move(tags));
    }
    CollectParticleSystems();
}

void MapEntity::CollectParticleSystems() {
    std::vector<Handle<ParticleEmitter>> emitters = Owner().GetComponentsInChildren<ParticleEmitter>(Inactive::Include);
    // One on the entity's own object would take the whole entity with it.
    std::erase_if(emitters, [this](const Handle<ParticleEmitter>& emitter) {
        if (&emitter->Owner() == &Owner())
            return true;
        const auto mark = emitter->GetComponent<EntityVisibilityParticleSystem>();
        return mark && mark->IgnoreInVisibilityLogic();
    });
    if (!emitters.empty())
        _particleSystems = std::move(emitters);
}

void MapEntity::SetParticleSystemsActive(bool active) {
    for (const Handle<ParticleEmitter>& emitter : _particleSystems) {
        if (emitter)
            emitter->Owner().SetActive(active);
    }
}

// Keyed by the exact class behind the pointer, so a later component of one class replaces an
// earlier one. Tags are the exception and add up, duplicates included.
void MapEntity::AddComponents(const EntityMapState::ComponentList& components) {
    for (const auto& component : components) {
        if (!component)
            continue;
        const ISerializableComponent& given = *component;
        if (const auto* tags = dynamic_cast<const TagsComponent*>(&given))
            AppendTags(tags->Tags);
        else
            _overridenComponents.insert_or_assign(typeid(given), component);
    }
}

void MapEntity::AppendTags(const std::vector<std::string>& tags) {
    if (!_runtimeTags)
        _runtimeTags.emplace();
    _runtimeTags->insert(_runtimeTags->end(), tags.begin(), tags.end());
}

// The overrides, the cost and the cells stay as they were; only the tags, the configuration and
// the context are let go.
void MapEntity::Release() {
    if (!_initialized)
        return;
    _initialized = false;
    _runtimeTags.reset();
    _runtimeConfig.reset();
    _context = nullptr;
}

void MapEntity::Destroy() {
    // Set before the base call, so that `IsDestroyed` is already true for whatever runs during it.
    _isDestroyed = true;
    BaseWorldEntity::Destroy();
}

void MapEntity::SetVisibility(EntityVisibility visibility, bool immediate) {
    // An entity starts as `Visible`, so a first call with that value changes nothing, not even the
    // emitters.
    if (visibility == _visibility)
        return;
    _visibility = visibility;
    const auto reaction = TryGetProperty<EntitySetVisibilityReactionComponent>();
    const bool shown = visibility != EntityVisibility::Invisible;
    SetParticleSystemsActive(shown);
    // Without an animation, `Partial` counts as shown: object and emitters are both on. With one,
    // the emitters switch at once while the object is left to the reaction.
    if (immediate || !reaction) {
        Owner().SetActive(shown);
        return;
    }
    // Half hidden by an animation, the entity keeps nothing that flies about it.
    if (visibility == EntityVisibility::Partial)
        SetParticleSystemsActive(false);
    // The reaction switches the object itself when its animation allows; it stops when the entity goes.
    static_cast<void>(reaction->SetVisibilityAsync(this, visibility, DestroyToken()));
}

Vec3 MapEntity::WorldPosition() const {
    // Asks the object itself, not the entity's `IsDestroyed`: between the call to `Destroy` and
    // the object's end the real position is still returned. Infinity gives an infinite squared
    // distance, which sorts after every finite one.
    if (Object::IsDestroyed())
        return Vec3(std::numeric_limits<float>::infinity());
    return BaseWorldEntity::WorldPosition();
}

void MapEntity::SetWorldPosition(Vec3 position) {
    if (!Object::IsDestroyed())
        BaseWorldEntity::SetWorldPosition(position);
}

void MapEntity::SetRestrictedAxialMap(std::vector<adventure::AxialPosition> positions) {
    _restrictedAxialMap = std::move(positions);
}

void MapEntity::SetAroundAxialMap(std::vector<adventure::AxialPosition> positions) {
    _aroundAxialMap = std::move(positions);
}

float MapEntity::RotationY() const {
    // Zero stands for a lost object as well as for no turn, so callers that care must ask
    // `IsDestroyed`.
    return Object::IsDestroyed() ? 0.f : ToEuler(Owner().Rotation()).y;
}

void MapEntity::SetRotationY(float degrees) {
    if (!Object::IsDestroyed())
        Owner().SetRotation(FromEuler({0, degrees, 0}));
}

void MapEntity::SetScale(float scale) {
    // The value is kept even when the object is gone, so `Scale` returns the last one set.
    _scale = scale;
    if (!Object::IsDestroyed())
        Owner().SetLocalScale(Vec3(scale));
}

Handle<city::IWorldEntity> EntityInteractionComponent::Entity() const {
    // The authored entity wins; the search through the parents runs anew on each call, as its
    // result is not stored.
    if (_entity)
        return _entity;
    return Owner().GetComponentInParent<MapEntity>();
}

} // namespace ember::adventure
