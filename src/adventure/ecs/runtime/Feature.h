#pragma once

#include "adventure/ecs/runtime/Systems.h"

#include <typeindex>
#include <unordered_set>

namespace ember::adventure {

// An ordered group of systems over one world. A pass runs the initialize systems once, then every update system,
// every reactive system and every cleanup system, each block in the order the systems were added.
// Exceptions from a system stop the pass and reach the caller.
class Feature {
public:
    explicit Feature(World& world) : _world(&world) {}
    Feature(const Feature&) = delete;
    Feature& operator=(const Feature&) = delete;
    ~Feature();

    // Before the first pass. The feature owns the system.
    Feature& AddSystem(std::unique_ptr<ISystem> system);

    // A disabled system is skipped by its exact class; disabling a base disables none of its heirs. It still
    // collects its dirty entities.
    void EnableSystem(const std::type_info& type) { _disabledSystems.erase(type); }
    void DisableSystem(const std::type_info& type) { _disabledSystems.insert(type); }
    template <class T>
    void EnableSystem() {
        EnableSystem(typeid(T));
    }
    template <class T>
    void DisableSystem() {
        DisableSystem(typeid(T));
    }

    void Execute();
    void Dispose();

private:
    // The game disables none, and a lookup hashes the class's name: a pass over every system each frame asks only
    // when there is something to find.
    template <class Kind>
    bool IsEnabled(Kind* system) const {
        return _disabledSystems.empty() || !_disabledSystems.contains(typeid(*system));
    }

    std::vector<std::unique_ptr<ISystem>> _systems;
    std::vector<IInitializeSystem*> _initializeSystems;
    std::vector<IUpdateSystem*> _updateSystems;
    std::vector<IReactiveSystem*> _reactiveSystems;
    std::vector<ICleanupSystem*> _cleanupSystems;
    // Only looked up, never walked.
    std::unordered_set<std::type_index> _disabledSystems;
    World* _world;
};

} // namespace ember::adventure
