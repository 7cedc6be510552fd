#pragma once

#include "advisor/AdvisorManager.h"
#include "base/Cancellation.h"
#include "base/Handle.h"
#include "reactive/ObservableList.h"
#include "reactive/ObservableProperty.h"

#include <span>
#include <string>

namespace ember::city {
class CameraController;
class CityCore;
class EnergyManager;
class InputController;
class ISimulationObserver;
} // namespace ember::city

namespace ember::session {
class RequirementCheckerManager;
}

namespace ember::ui {
class UiManager;
}

namespace ember::inline engine {
class Canvas;
}

namespace ember::adventure {

class AdventureManager;
class AdventureRuntimeConfig;
class EntitiesPathController;
class AdventureState;
class EntityConfigRepository;
class EntityProcessController;
class IAdventureMap;
class IEcsController;
class MapGrid;
class NavigationManager;
class ProcessManager;
class ResourcesManager;
class MarkersController;
class NotificationsController;
class ObjectivesController;
class SearchManager;
class TagsController;
class TasksManager;
class VfxEffectsController;
class WorldAttachSystem;
class WorldTooltipsController;

// How every part of a running adventure reaches its services. A service that the adventure has not made yet, or has
// released, is null. A routine that waits holds it by handle, since the manager frees it with the land.
class IAdventureContext : public Object {
public:
    IAdventureContext(const IAdventureContext&) = delete;
    IAdventureContext& operator=(const IAdventureContext&) = delete;

    virtual const std::string& CityId() const = 0;
    // Empty when the city is not listed.
    virtual const Handle<city::CityCore>& CityCore() const = 0;
    virtual const city::ISimulationObserver& SimulationObserver() const = 0;
    // Now, in whole seconds since the epoch, read anew each time.
    virtual int64_t Timestamp() const = 0;
    virtual AdventureState& State() const = 0;
    virtual const AdventureRuntimeConfig& AdventureConfig() const = 0;
    virtual city::InputController* InputController() const = 0;
    virtual ui::UiManager* UiManager() const = 0;
    virtual city::CameraController* CameraController() const = 0;
    virtual IEcsController* EcsController() const = 0;
    virtual IAdventureMap* Map() const = 0;
    // The map's grid, read through the map each time; null without a map.
    virtual MapGrid* Grid() const = 0;
    virtual adventure::NavigationManager* NavigationManager() const = 0;
    virtual adventure::EntitiesPathController* EntitiesPathController() const = 0;
    virtual AdventureManager* Manager() const = 0;
    virtual adventure::TasksManager* TasksManager() const = 0;
    virtual adventure::EntityConfigRepository* EntityConfigRepository() const = 0;
    virtual adventure::ProcessManager* ProcessManager() const = 0;
    virtual adventure::EntityProcessController* EntityProcessController() const = 0;
    // The index through which everybody finds map entities by their tags.
    virtual TagsController* MapEntitiesTags() const = 0;
    virtual adventure::VfxEffectsController* VfxEffectsController() const = 0;
    virtual adventure::MarkersController* MarkersController() const = 0;
    virtual adventure::NotificationsController* NotificationsController() const = 0;
    virtual adventure::ObjectivesController* ObjectivesController() const = 0;
    virtual adventure::SearchManager* SearchManager() const = 0;
    virtual adventure::ResourcesManager* ResourcesManager() const = 0;
    // The session's; throws while it has none.
    virtual session::RequirementCheckerManager& Checker() const = 0;
    virtual city::EnergyManager* EnergyManager() const = 0;
    // The interface canvas over the map, on which world-pinned pieces lie. Empty without an interface.
    virtual const Handle<Canvas>& WorldCanvas() const = 0;
    virtual adventure::WorldAttachSystem* WorldAttachSystem() const = 0;
    virtual WorldTooltipsController* TooltipsController() const = 0;
    // Cancelled when the context goes; everything that the adventure starts links its own cancellation to it.
    virtual ember::CancellationToken CancellationToken() const = 0;

    // Whether the city itself is on screen.
    virtual const IObservableProperty<bool>& CityVisibility() const = 0;
    virtual const IObservableProperty<int>& Citizens() const = 0;
    // The city's citizen limit when the adventure began.
    virtual int CitizensCapacity() const = 0;
    // Instance ids of the obstacles that can be worked now.
    virtual const IObservableList<int>& ReadyBlockers() const = 0;

    virtual void UpdateReadyBlockers(std::span<const int> blockers) = 0;
    // The camera to what waits in the adventure, or in the city.
    virtual void FocusToObjectives(bool adventure) = 0;
    // Hides the way shown to an entity, as a screen over the city opens.
    virtual void CancelTasksAndPath() = 0;
    // Runs the steps one after another on the session's advisor; true when every one was done, false without an
    // advisor.
    virtual Task<bool> ExecuteAdvisorAsync(advisor::AdvisorSequence actions, ember::CancellationToken token) = 0;

protected:
    IAdventureContext() = default;
    ~IAdventureContext() override = default;
};

// The context of one city's adventure. The adventure's manager makes it first and then hands it each service as it
// makes them.
class AdventureContext final : public IAdventureContext {
public:
    // The state, configuration and observer outlive the context; the controllers may be null.
    AdventureContext(AdventureState& state, const AdventureRuntimeConfig& config,
                     city::InputController* inputController, city::CameraController* cameraController,
                     ui::UiManager* uiManager, const city::ISimulationObserver& simulationObserver, std::string cityId);
    ~AdventureContext();

    const std::string& CityId() const override { return _cityId; }
    const Handle<city::CityCore>& CityCore() const override { return _cityCore; }
    const city::ISimulationObserver& SimulationObserver() const override { return *_simulationObserver; }
    int64_t Timestamp() const override;
    AdventureState& State() const override { return *_state; }
    const AdventureRuntimeConfig& AdventureConfig() const override { return *_adventureConfig; }
    city::InputController* InputController() const override { return _inputController; }
    ui::UiManager* UiManager() const override { return _uiManager; }
    city::CameraController* CameraController() const override { return _cameraController; }
    IEcsController* EcsController() const override { return _ecsController; }
    IAdventureMap* Map() const override { return _map; }
    MapGrid* Grid() const override;
    adventure::NavigationManager* NavigationManager() const override { return _navigationManager; }
    adventure::EntitiesPathController* EntitiesPathController() const override { return _entitiesPathController; }
    AdventureManager* Manager() const override { return _manager; }
    adventure::TasksManager* TasksManager() const override { return _tasksManager; }
    adventure::EntityConfigRepository* EntityConfigRepository() const override { return _entityConfigRepository; }
    adventure::ProcessManager* ProcessManager() const override { return _processManager; }
    adventure::EntityProcessController* EntityProcessController() const override { return _entityProcessController; }
    TagsController* MapEntitiesTags() const override { return _mapEntitiesTags; }
    adventure::VfxEffectsController* VfxEffectsController() const override { return _vfxEffectsController; }
    adventure::MarkersController* MarkersController() const override { return _markersController; }
    adventure::NotificationsController* NotificationsController() const override { return _notificationsController; }
    adventure::ObjectivesController* ObjectivesController() const override { return _objectivesController; }
    adventure::SearchManager* SearchManager() const override { return _searchManager; }
    adventure::ResourcesManager* ResourcesManager() const override { return _resourcesManager; }
    session::RequirementCheckerManager& Checker() const override;
    city::EnergyManager* EnergyManager() const override { return _energyManager; }
    const Handle<Canvas>& WorldCanvas() const override { return _worldCanvas; }
    adventure::WorldAttachSystem* WorldAttachSystem() const override { return _worldAttachSystem; }
    WorldTooltipsController* TooltipsController() const override { return _tooltipsController; }
    ember::CancellationToken CancellationToken() const override { return _cancellationTokenSource.Token(); }

    const IObservableProperty<bool>& CityVisibility() const override { return _cityVisibility; }
    const IObservableProperty<int>& Citizens() const override { return _citizens; }
    int CitizensCapacity() const override { return _citizensCapacity; }
    const IObservableList<int>& ReadyBlockers() const override { return _readyBlockers; }
    // True exactly while some obstacle is ready.
    const IObservableProperty<bool>& HasReadyBlockers() const { return _hasReadyBlockers; }

    void UpdateReadyBlockers(std::span<const int> blockers) override { _readyBlockers.UpdateList(blockers); }
    void FocusToObjectives(bool adventure) override;
    void CancelTasksAndPath() override;
    Task<bool> ExecuteAdvisorAsync(advisor::AdvisorSequence actions, ember::CancellationToken token) override;
    // The session's, looked up each time; null while it has none.
    advisor::AdvisorManager* AdvisorManager() const;

    // For the manager, which owns the services.
    void SetEcsController(IEcsController* controller) { _ecsController = controller; }
    void SetMap(IAdventureMap* map) { _map = map; }
    void SetNavigationManager(adventure::NavigationManager* manager) { _navigationManager = manager; }
    void SetEntitiesPathController(adventure::EntitiesPathController* controller) {
        _entitiesPathController = controller;
    }
    void SetManager(AdventureManager* manager) { _manager = manager; }
    void SetTasksManager(adventure::TasksManager* manager) { _tasksManager = manager; }
    void SetEntityConfigRepository(adventure::EntityConfigRepository* repository) {
        _entityConfigRepository = repository;
    }
    void SetProcessManager(adventure::ProcessManager* manager) { _processManager = manager; }
    void SetEntityProcessController(adventure::EntityProcessController* controller) {
        _entityProcessController = controller;
    }
    void SetResourcesManager(adventure::ResourcesManager* manager) { _resourcesManager = manager; }
    void SetMapEntitiesTags(TagsController* tags) { _mapEntitiesTags = tags; }
    void SetVfxEffectsController(adventure::VfxEffectsController* controller) { _vfxEffectsController = controller; }
    void SetMarkersController(adventure::MarkersController* controller) { _markersController = controller; }
    void SetNotificationsController(adventure::NotificationsController* controller) {
        _notificationsController = controller;
    }
    void SetObjectivesController(adventure::ObjectivesController* controller) { _objectivesController = controller; }
    void SetSearchManager(adventure::SearchManager* manager) { _searchManager = manager; }
    void SetEnergyManager(city::EnergyManager* manager) { _energyManager = manager; }
    void SetWorldCanvas(Handle<Canvas> canvas) { _worldCanvas = std::move(canvas); }
    void SetWorldAttachSystem(adventure::WorldAttachSystem* system) { _worldAttachSystem = system; }
    void SetTooltipsController(WorldTooltipsController* controller) { _tooltipsController = controller; }
    ObservableProperty<bool>& WritableCityVisibility() { return _cityVisibility; }
    ObservableProperty<int>& WritableCitizens() { return _citizens; }
    // Drops the subscribers of the observables; the values stay.
    void Release();

private:
    CancellationSource _cancellationTokenSource;
    int _citizensCapacity = 0;
    AdventureState* _state;
    city::InputController* _inputController;
    city::CameraController* _cameraController;
    ui::UiManager* _uiManager;
    const city::ISimulationObserver* _simulationObserver;
    std::string _cityId;
    Handle<city::CityCore> _cityCore;
    const AdventureRuntimeConfig* _adventureConfig;
    adventure::EntityConfigRepository* _entityConfigRepository = nullptr;
    IEcsController* _ecsController = nullptr;
    IAdventureMap* _map = nullptr;
    adventure::NavigationManager* _navigationManager = nullptr;
    adventure::EntitiesPathController* _entitiesPathController = nullptr;
    AdventureManager* _manager = nullptr;
    adventure::TasksManager* _tasksManager = nullptr;
    adventure::ProcessManager* _processManager = nullptr;
    adventure::EntityProcessController* _entityProcessController = nullptr;
    adventure::ResourcesManager* _resourcesManager = nullptr;
    TagsController* _mapEntitiesTags = nullptr;
    adventure::VfxEffectsController* _vfxEffectsController = nullptr;
    adventure::MarkersController* _markersController = nullptr;
    adventure::NotificationsController* _notificationsController = nullptr;
    adventure::ObjectivesController* _objectivesController = nullptr;
    adventure::SearchManager* _searchManager = nullptr;
    city::EnergyManager* _energyManager = nullptr;
    Handle<Canvas> _worldCanvas;
    adventure::WorldAttachSystem* _worldAttachSystem = nullptr;
    WorldTooltipsController* _tooltipsController = nullptr;
    ObservableProperty<bool> _cityVisibility;
    ObservableProperty<int> _citizens;
    ObservableList<int> _readyBlockers;
    ObservableProperty<bool> _hasReadyBlockers;
};

} // namespace ember::adventure
