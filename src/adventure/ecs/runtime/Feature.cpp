/*
 * Sorts each added system into a list for every kind it implements, then runs those lists block by
 * block in Execute. Ownership stays in one list, while the lists by kind hold plain pointers into
 * it. Dispose reaches the systems through the lists by kind and frees them last.
 */
#include "adventure/ecs/runtime/Feature.h"

namespace ember::adventure {

Feature::~Feature() {
    Dispose();
}

Feature& Feature::AddSystem(std::unique_ptr<ISystem> system) {
    if (!system)
        throw ArgumentError("A feature was given no system.");
    ISystem& added = *system;
    _systems.push_back(std::move(system));
    // The casts are separate tests, not alternatives: a system that both updates and cleans up
    // lands in two lists and runs twice in a pass.
    if (auto* initialize = dynamic_cast<IInitializeSystem*>(&added))
        _initializeSystems.push_back(initialize);
    if (auto* update = dynamic_cast<IUpdateSystem*>(&added))
        _updateSystems.push_back(update);
    if (auto* reactive = dynamic_cast<IReactiveSystem*>(&added))
        _reactiveSystems.push_back(reactive);
    if (auto* cleanup = dynamic_cast<ICleanupSystem*>(&added))
        _cleanupSystems.push_back(cleanup);
    // The filter exists from here on, so it gathers changes made before the first pass.
    added.InitializeFilter(*_world);
    return *this;
}

void Feature::Execute() {
    if (!_initializeSystems.empty()) {
        // A failure leaves the list, so that all of them run again in the next pass.
        for (IInitializeSystem* system : _initializeSystems)
            system->Initialize(*_world);
        _initializeSystems.clear();
    }
    for (IUpdateSystem* system : _updateSystems) {
        if (IsEnabled(system))
            system->Update(*_world);
    }
    // Runs after the updates, so a component added by an update system reaches the reactive
    // systems in the same pass.
    for (IReactiveSystem* system : _reactiveSystems) {
        if (IsEnabled(system))
            system->Execute(*_world);
    }
    for (ICleanupSystem* system : _cleanupSystems) {
        if (IsEnabled(system))
            system->Cleanup(*_world);
    }
}

void Feature::Dispose() {
    const auto disposeAll = [](const auto& list) {
        for (auto* system : list)
            dynamic_cast<ISystem&>(*system).Dispose();
    };
    disposeAll(_initializeSystems);
    disposeAll(_updateSystems);
    disposeAll(_reactiveSystems);
    disposeAll(_cleanupSystems);
    _initializeSystems.clear();
    _updateSystems.clear();
    _reactiveSystems.clear();
    _cleanupSystems.clear();
    _disabledSystems.clear();
    // Destroyed last because the other lists point to these systems. A second call finds every
    // list empty and does nothing.
    _systems.clear();
}

} // namespace ember::adventure
