#pragma once

#include "adventure/AdventureContext.h"
#include "adventure/AdventureEvents.h"
#include "adventure/AdventureFocus.h"
#include "adventure/EntityMapState.h"
#include "base/Task.h"
#include "foundation/GlobalEventManager.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace ember::inline engine {
class Template;
}

namespace ember::city {
struct AddCitizenEvent;
}

namespace ember::ui {
struct UIStartedCreating;
}

namespace ember::adventure {

class AdventureECSController;
class EntityChecker;
class AdventureMap;
class Entity;
class EntityRuntimeConfig;
class WorldAttachSystem;
class WorldTooltipsController;
class IEntity;
class MapEntity;
class EntitiesPathController;
class NavigationManager;

// What loading one placed entity gave: its configuration and view, each null when it could not be had.
struct LoadedEntity {
    EntityMapState State;
    std::shared_ptr<EntityRuntimeConfig> Config;
    const Template* View = nullptr;
};

// The adventure of one city: it makes the context and its services, keeps their order each frame, and ends them in
// an order that lets nothing outlive what it holds. There is at most one, which the rest of the game reaches through
// `Instance`.
class AdventureManager final : public Object,
                               public ISubscriber<TapEvent, city::AddCitizenEvent, ui::UIStartedCreating> {
public:
    // The state, configuration and observer outlive the manager.
    AdventureManager(AdventureState& state, const AdventureRuntimeConfig& config,
                     city::CameraController* cameraController, city::InputController* inputController,
                     const city::ISimulationObserver& simulationObserver, std::string cityId);
    AdventureManager(const AdventureManager&) = delete;
    AdventureManager& operator=(const AdventureManager&) = delete;
    ~AdventureManager() override;

    // Null when no adventure runs.
    static AdventureManager* Instance() { return _instance; }
    // The adventure of that city; null when it does not run.
    static AdventureManager* Of(std::string_view cityId);

    IAdventureContext& Context() const { return *_context; }
    ember::CancellationToken CancellationToken() const;
    bool IsInitialized() const { return _initialized; }
    bool IsStarted() const { return _started; }

    // Makes the services, finds the map in the active scene, makes its entities from the map's placements and the
    // saved state, starts the map and the entities. Released meanwhile, it ends cancelled.
    Task<> InitializeAsync();
    // Only the systems' pass waits for this; processes and tasks go on from the end of the set-up.
    void Start();
    void Stop();
    void Update();
    void LateUpdate();
    // Calls everything off first and frees it only after. Once released, it does nothing.
    void Release();

    // The placements to make, in order: the authored ones that were not removed, then those made in play, each on
    // the cells of the authored entity at the root of its upgrade chain. One whose root is gone is left out.
    static std::vector<EntityMapState> EntitiesToLoad(std::span<const EntityMapState> authored,
                                                      const AdventureState& state);
    // A configuration that cannot be loaded, or a view that is not there, is logged and leaves that part null.
    Task<LoadedEntity> LoadEntityAsync(EntityMapState state, ember::CancellationToken token);

    // Makes one entity in play, with a new id when the state has none, on the map and in the world, and runs its
    // start. Its object stays inactive until its maker shows it. Throws when its configuration or view is missing.
    Task<std::pair<Handle<Entity>, Handle<MapEntity>>> CreateEntityAsync(EntityMapState state,
                                                                         ember::CancellationToken token);
    // Takes the entity off the map, opening fog behind it only if it could be reached, and destroys it.
    Task<> DestroyEntityAsync(Handle<IEntity> entity, bool updateCells, ember::CancellationToken token);

    // Null before the set-up has found it and after release.
    AdventureMap* Map() const;

    // The camera to the entity's middle, or to its cell without one, at that zoom.
    void FocusOnEntity(IEntity& entity, float zoom, float duration, Ease ease = Ease::Unset);
    // Always moves the camera; a permanent focus keeps its arrow and highlight.
    void FocusOnEntity(IEntity& entity, bool arrow, bool highlight, bool offset, bool zoom, float duration, Ease ease,
                       bool isPermanent);
    // The entity's own framing, when it has one, decides the offset and zoom; without one a zoomed focus gives back
    // the zoom from before the last focus.
    void FocusOnEntity(const FocusEntityContext& focus);
    void FocusOnLowFogZone(uint8_t zoneId);
    // A city building that is ready, else the city itself.
    void FocusOnCity();
    // Where the grid holds the city, at the camera's average zoom.
    void FocusOnCityPosition();
    // An obstacle that is ready, else the current objective.
    void FocusOnAdventure();
    void FocusToObjectives(bool adventure);
    // The ready city building first while the city is in view, else the ready obstacle first.
    bool FocusOnNearestReadyObject();
    // The first obstacle that heroes can clear now, with an arrow over it.
    bool FocusOnAdventureReadyBlocker();
    // One that can be built now before one that can be raised a level, through the advisor, with an arrow.
    bool FocusOnReadyCityBuilding();

private:
    void OnEvent(const TapEvent& event) override;
    void OnEvent(const city::AddCitizenEvent& event) override;
    // The building, construction and quest book screens hide the way shown to an entity.
    void OnEvent(const ui::UIStartedCreating& event) override;

    // Whether the city's ground is in the camera's view, each frame.
    void UpdateCityVisibility();
    void MoveCameraTo(city::CameraController& camera, IEntity& target, const FocusEntityContext& focus);
    void ShowArrow(IEntity& target, bool permanent, std::optional<int> sortingOrder);
    void Highlight(IEntity& target, bool permanent);

    // Without an interface, as in a test with no session, there is none.
    Task<> LoadWorldCanvasAsync();
    void InitializeContext();
    void InitializeMap();
    Task<> CreateEntitiesAsync(ember::CancellationToken token);
    Task<> StartEntitiesAsync(ember::CancellationToken token);
    // Loads the configurations that this one upgrades into, each once, so that a chain that comes back ends.
    Task<> LoadUpgradesTask(std::shared_ptr<EntityRuntimeConfig> config, ember::CancellationToken token);

    static inline AdventureManager* _instance = nullptr;
    std::optional<CancellationSource> _cancellationTokenSource;
    std::unique_ptr<AdventureContext> _context;
    Handle<AdventureMap> _map;
    bool _initialized = false;
    bool _started = false;
    bool _released = false;

    // The services, owned here and lent to the context.
    std::unique_ptr<adventure::NavigationManager> _navigationManager;
    std::unique_ptr<adventure::EntitiesPathController> _entitiesPathController;
    std::unique_ptr<ResourcesManager> _resourcesManager;
    std::unique_ptr<TagsController> _mapEntitiesTags;
    std::unique_ptr<adventure::VfxEffectsController> _vfxEffectsController;
    std::unique_ptr<adventure::MarkersController> _markersController;
    std::unique_ptr<adventure::NotificationsController> _notificationsController;
    std::unique_ptr<adventure::ObjectivesController> _objectivesController;
    std::unique_ptr<adventure::SearchManager> _searchManager;
    std::unique_ptr<EntityChecker> _entityChecker;
    std::unique_ptr<EntityConfigRepository> _entityConfigRepository;
    std::unique_ptr<adventure::ProcessManager> _processManager;
    std::unique_ptr<AdventureECSController> _ecsController;
    std::unique_ptr<adventure::EntityProcessController> _entityProcessController;
    std::unique_ptr<adventure::TasksManager> _tasksManager;
    std::unique_ptr<adventure::WorldAttachSystem> _worldAttachSystem;
    std::unique_ptr<WorldTooltipsController> _tooltipsController;
};

} // namespace ember::adventure
