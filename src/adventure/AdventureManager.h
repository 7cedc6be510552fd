#pragma once

#include "adventure/AdventureContext.h"
#include "adventure/AdventureEvents.h"
#include "adventure/EntityMapState.h"
#include "base/Task.h"
#include "foundation/GlobalEventManager.h"

#include <memory>
#include <span>
#include <vector>

namespace ember::inline engine {
class Template;
}

namespace ember::city {
struct AddCitizenEvent;
}

namespace ember::adventure {

class AdventureECSController;
class EntityChecker;
class EntityRuntimeConfig;
class WorldAttachSystem;
class WorldTooltipsController;

// What loading one placed entity gave: its configuration and view, each null when it could not be had.
struct LoadedEntity {
    EntityMapState State;
    std::shared_ptr<EntityRuntimeConfig> Config;
    const Template* View = nullptr;
};

// The adventure of one city: it makes the context and its services, keeps their order each frame, and ends them in
// an order that lets nothing outlive what it holds. There is at most one, which the rest of the game reaches through
// `Instance`.
class AdventureManager final : public Object, public ISubscriber<TapEvent, city::AddCitizenEvent> {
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

    IAdventureContext& Context() const { return *_context; }
    ember::CancellationToken CancellationToken() const;
    bool IsInitialized() const { return _initialized; }
    bool IsStarted() const { return _started; }

    // Makes the services, then the entities, and starts them. Released meanwhile, it ends cancelled.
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

private:
    void OnEvent(const TapEvent& event) override;
    void OnEvent(const city::AddCitizenEvent& event) override;

    // Without an interface, as in a test with no session, there is none.
    Task<> LoadWorldCanvasAsync();
    void InitializeContext();
    // Loads the configurations that this one upgrades into, each once, so that a chain that comes back ends.
    Task<> LoadUpgradesAsync(std::shared_ptr<EntityRuntimeConfig> config, ember::CancellationToken token);

    static inline AdventureManager* _instance = nullptr;
    std::optional<CancellationSource> _cancellationTokenSource;
    std::unique_ptr<AdventureContext> _context;
    bool _initialized = false;
    bool _started = false;
    bool _released = false;

    // The services, owned here and lent to the context.
    std::unique_ptr<city::ResourcesManager> _resourcesManager;
    std::unique_ptr<TagsController> _mapEntitiesTags;
    std::unique_ptr<adventure::VfxEffectsController> _vfxEffectsController;
    std::unique_ptr<adventure::MarkersController> _markersController;
    std::unique_ptr<adventure::NotificationsController> _notificationsController;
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
