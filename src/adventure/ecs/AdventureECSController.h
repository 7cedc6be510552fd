#pragma once

#include "adventure/ecs/runtime/Feature.h"

#include <memory>
#include <span>
#include <string_view>

namespace ember::adventure {

class BaseAdventureSystem;
class IAdventureContext;
class MapEntity;

// The adventure's one world of ECS twins, and the pass of its systems each frame.
class IEcsController {
public:
    virtual ~IEcsController() = default;

    // Throws when there is none.
    virtual Entity& GetEntity(int id) const = 0;
    virtual Entity* TryGetEntity(int id) const = 0;
    virtual void AddEntities(std::span<MapEntity* const> entities) = 0;
    virtual Entity& AddEntity(MapEntity& entity) = 0;
    // Each component under its own class, in the order given.
    virtual Entity& CreateEntity(std::span<const std::shared_ptr<IComponent>> components) = 0;
    // The same with an id below zero: a hero's root.
    virtual Entity& CreateRootEntity(std::span<const std::shared_ptr<IComponent>> components) = 0;
    virtual void DeleteEntity(const Entity& entity) = 0;
    template <class System>
    void EnableSystem() {
        EnableSystem(typeid(System));
    }
    template <class System>
    void DisableSystem() {
        DisableSystem(typeid(System));
    }
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void Update() = 0;
    virtual void Dispose() = 0;

protected:
    virtual void EnableSystem(const std::type_info& system) = 0;
    virtual void DisableSystem(const std::type_info& system) = 0;
};

// One place in the order of the adventure's systems.
struct AdventureSystemEntry {
    std::string_view Name;
    // Null for a system that the adventure does not run yet; its place is kept.
    std::unique_ptr<BaseAdventureSystem> (*Create)();
};

// Every system of the adventure in the order of one pass: a tap becomes a request, which is verified, paid, worked
// and rewarded by the systems further down, within the same frame.
std::span<const AdventureSystemEntry> AdventureSystemsOrder();

// Mirrors the map's entities into the world and runs the systems once a frame while started, then the world's
// end-of-frame clean-up.
class AdventureECSController final : public IEcsController {
public:
    // The context outlives the controller. The world is there at once; the systems come with `Initialize`.
    explicit AdventureECSController(IAdventureContext& context);
    ~AdventureECSController() override;

    // Makes the systems of the order that exist, in that order.
    void Initialize(std::span<const AdventureSystemEntry> systems = AdventureSystemsOrder());

    World& GetWorld() const { return *_world; }
    Entity& GetEntity(int id) const override { return _world->GetEntity(id); }
    Entity* TryGetEntity(int id) const override { return _world ? _world->TryGetEntity(id) : nullptr; }
    void AddEntities(std::span<MapEntity* const> entities) override;
    // A twin with the entity's id, its configuration's components and then its own, the process mark when a process
    // of it runs, and the link to it. One that is not reachable yet also waits for it.
    Entity& AddEntity(MapEntity& entity) override;
    Entity& CreateEntity(std::span<const std::shared_ptr<IComponent>> components) override;
    Entity& CreateRootEntity(std::span<const std::shared_ptr<IComponent>> components) override;
    void DeleteEntity(const Entity& entity) override;
    using IEcsController::DisableSystem;
    using IEcsController::EnableSystem;
    void Start() override { _ready = true; }
    void Stop() override { _ready = false; }
    void Update() override;
    // Calls the systems off first, then empties the world, and frees both only after.
    void Dispose() override;

private:
    void EnableSystem(const std::type_info& system) override;
    void DisableSystem(const std::type_info& system) override;

    IAdventureContext* _context;
    std::unique_ptr<World> _world;
    std::unique_ptr<Feature> _interactionFeature;
    bool _ready = false;
};

} // namespace ember::adventure
