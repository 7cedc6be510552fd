/*
 * Builds one city's adventure, drives it frame by frame and takes it down again. InitializeAsync
 * loads the canvas, makes the services and lends them to the shared context, then finds the map,
 * fills it with entities and starts them, and last of all subscribes to the bus and sets the flag
 * that lets Update and LateUpdate work. A placement passes through LoadEntityAsync to get its
 * configuration and view, becomes a MapEntity on the map, and gets a twin in the ECS world under
 * the same instance id, which is how taps and starts find one from the other. Release runs the
 * other way: cancel, remove the map, dispose the services, clear the context's pointers, then
 * free.
 */
#include "adventure/AdventureManager.h"

#include "adventure/AdventureCommands.h"
#include "adventure/AdventureConfig.h"
#include "adventure/AdventureState.h"
#include "adventure/ResourcesManager.h"
#include "adventure/ecs/AdventureECSController.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/EntityConfig.h"
#include "adventure/entities/EntityConfigRepository.h"
#include "adventure/entities/EntityReactions.h"
#include "adventure/entities/EntityUtils.h"
#include "adventure/entities/IEntity.h"
#include "adventure/entities/MapEntity.h"
#include "adventure/heroes/TasksManager.h"
#include "adventure/map/AdventureMap.h"
#include "adventure/map/EntitiesPathController.h"
#include "adventure/map/navigation/NavigationManager.h"
#include "adventure/processes/EntityProcessController.h"
#include "adventure/requirements/EntityChecker.h"
#include "adventure/tags/TagsController.h"
#include "adventure/ui/effects/VfxEffectsController.h"
#include "adventure/ui/markers/MarkersController.h"
#include "adventure/ui/notifications/NotificationsController.h"
#include "adventure/ui/objectives/ObjectivesController.h"
#include "adventure/ui/popup/BlockerUI.h"
#include "adventure/ui/search/SearchManager.h"
#include "adventure/ui/tooltips/WorldTooltipsController.h"
#include "adventure/ui/world/WorldAttachSystem.h"
#include "base/Log.h"
#include "city/economy/EnergyManager.h"
#include "city/root/CityCore.h"
#include "city/view/CameraController.h"
#include "city/viewmodels/SimulationEvents.h"
#include "engine/canvas/Canvas.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "foundation/GeometryUtils.h"
#include "foundation/SceneExtensions.h"
#include "session/AssetHelper.h"
#include "session/GameSession.h"
#include "ui/UIConstants.h"
#include "ui/UiEvents.h"
#include "ui/UiManager.h"

#include <unordered_set>

namespace ember::adventure {
namespace {

// Null while no session is started, so the adventure can run without an interface. Release asks
// here again instead of keeping the answer from construction, since the session may have ended in
// between.
ui::UiManager* SessionUiManager() {
    return session::GameSession::Started() ? &session::GameSession::GetUiManager() : nullptr;
}

} // namespace

AdventureManager::AdventureManager(AdventureState& state, const AdventureRuntimeConfig& config,
                                   city::CameraController* cameraController, city::InputController* inputController,
                                   const city::ISimulationObserver& simulationObserver, std::string cityId)
    : _context(std::make_unique<AdventureContext>(state, config, inputController, cameraController, SessionUiManager(),
                                                  simulationObserver, std::move(cityId))) {
    // The context learns its manager before any service is built, because InitializeContext hands
    // this same context to their constructors.
    _context->SetManager(this);
    // The newest manager becomes the one that Instance and Of return, already before
    // InitializeAsync has run. Callers that need the services should look at IsInitialized too.
    _instance = this;
}

AdventureManager::~AdventureManager() {
    // Does nothing more if the owner has already called Release.
    Release();
}

AdventureManager* AdventureManager::Of(std::string_view cityId) {
    // An adventure that runs for another city counts as none, so a caller cannot act on the wrong
    // city's land.
    return _instance && _instance->Context().CityId() == cityId ? _instance : nullptr;
}

ember::CancellationToken AdventureManager::CancellationToken() const {
    // Before InitializeAsync, and again once Release has dropped the source, this is a default
    // token tied to no source. Code that must notice a release across a suspension has to keep a
    // token it took earlier.
    return _cancellationTokenSource ? _cancellationTokenSource->Token() : ember::CancellationToken();
}

Task<> AdventureManager::InitializeAsync() {
    // Linked to the context's token, so the set-up ends when either the context or Release
    // cancels.
    _cancellationTokenSource = CancellationSource::Linked({_context->CancellationToken()});
    // Kept as a local copy because Release resets the source. After a suspension this copy still
    // reports the cancellation, while CancellationToken() would by then return a default token
    // that reports nothing.
    const ember::CancellationToken token = _cancellationTokenSource->Token();
    // Entities that were on their way out when the game stopped go before anything is built from the state.
    _context->State().ApplyPendingRemovedEntities();
    co_await LoadWorldCanvasAsync();
    // Comes after the canvas, so that services find it in the context when they are built, and
    // before the map, whose Initialize receives the context with the services in place.
    InitializeContext();
    co_await _vfxEffectsController->InitializeAsync(CancellationToken());
    InitializeMap();
    // Without a map the entity steps are skipped, but the tasks, the objectives and the
    // subscription still go ahead and the manager still ends up initialized. Code that runs later
    // must therefore test _map for itself.
    if (_map) {
        AdventureState& state = _context->State();
        // The cell 0, 0 stands for a position that was never set, and is replaced by the city's
        // cell. A real last position of 0, 0 is treated the same way.
        if (state.LastWorkPosition() == AxialPosition{0, 0})
            state.SetLastWorkPosition(_map->Grid().ToAxialPosition(_map->Grid().CityPosition()));
        co_await CreateEntitiesAsync(token);
        // Release may have run during the wait and set _map to null, so this check has to stand
        // before the map is used again.
        token.ThrowIfCancellationRequested();
        // The map starts only once its entities are on it, and before they get their twins and run
        // their own starts.
        _map->StartMap();
        std::vector<MapEntity*> entities;
        for (IEntity* entity : _map->Entities())
            if (auto* mapEntity = dynamic_cast<MapEntity*>(entity))
                entities.push_back(mapEntity);
        // The twins must exist before StartEntitiesAsync, which looks them up by instance id and
        // passes over an entity that has none.
        _ecsController->AddEntities(entities);
        co_await StartEntitiesAsync(token);
        token.ThrowIfCancellationRequested();
    }
    // The heroes' root entities, which their systems bring to life in the first pass.
    co_await _tasksManager->InitializeAsync(CancellationToken());
    if (_map)
        _entitiesPathController->Initialize();
    _objectivesController->Initialize();
    if (_map) {
        const city::CameraController* camera = _context->CameraController();
        // A manager built without a camera passes an empty handle on to navigation.
        _navigationManager->Initialize(*_map, camera ? Handle<Camera>(&camera->GetCamera()) : Handle<Camera>());
    }
    _entityProcessController->Initialize();
    // Subscribing comes near the end so that no tap or interface event reaches the handlers while
    // the services are half built.
    GlobalEventManager::Subscribe(*this);
    // Update and LateUpdate return at once until this is set, so frames that pass during the
    // awaits above do not touch the services.
    _initialized = true;
}

void AdventureManager::InitializeMap() {
    const Handle<Scene> scene = Scenes().FindActiveScene();
    if (!scene) {
        Log::Error("[AdventureManager] Active scene not found!");
        return;
    }
    _map = SceneExtensions::TryFindComponent<AdventureMap>(*scene);
    if (!_map) {
        Log::Error("[AdventureManager] Not found AdventureMap!");
        return;
    }
    // The map is initialized before the context offers it, so nobody gets a map from the context
    // that is not ready. On the failures above, _map stays null and the context is left as it was.
    _map->Initialize(*_context);
    _context->SetMap(_map.Get());
}

AdventureMap* AdventureManager::Map() const {
    return _map.Get();
}

Task<> AdventureManager::CreateEntitiesAsync(ember::CancellationToken token) {
    const std::vector<EntityMapState> placements = EntitiesToLoad(_map->EntitiesData(), _context->State());
    // All the loads are gathered before the first is awaited, so one slow asset need not hold back
    // the request for the next.
    std::vector<Task<LoadedEntity>> loads;
    loads.reserve(placements.size());
    for (const EntityMapState& placement : placements)
        loads.push_back(LoadEntityAsync(placement, token));
    // Made in the order the loads began, however they finish.
    for (Task<LoadedEntity>& load : loads) {
        LoadedEntity loaded = co_await std::move(load);
        // One entity that lacks its configuration or view is left out, and the rest of the land is
        // still made. CreateEntityAsync is stricter and throws in the same case.
        if (!loaded.Config || !loaded.View)
            continue;
        MapEntity& entity = _map->InstantiateEntity(loaded.State, loaded.Config, *loaded.View);
        _map->AddEntity(entity);
        entity.SetVisibility(EntityVisibility::Invisible);
    }
}

Task<> AdventureManager::StartEntitiesAsync(ember::CancellationToken token) {
    std::vector<Task<>> starts;
    for (IEntity* entity : _map->Entities()) {
        const Handle<EntityStartComponent> start = entity->AsWorldEntity().TryGetProperty<EntityStartComponent>();
        Entity* twin = _ecsController->TryGetEntity(entity->InstanceId());
        // A start needs both halves, the component on the map side and the twin in the ECS world.
        // An entity without either is passed over silently.
        if (start && twin)
            starts.push_back(start->StartAsync(dynamic_cast<MapEntity*>(entity), twin, token));
    }
    // Awaited only after the loop over the map's entities has ended, so this method never suspends
    // in the middle of walking that list.
    for (Task<>& started : starts)
        co_await std::move(started);
}

Task<std::pair<Handle<Entity>, Handle<MapEntity>>> AdventureManager::CreateEntityAsync(EntityMapState state,
                                                                                       ember::CancellationToken token) {
    AdventureMap& map = Required(_map.Get());
    // Zero means that the caller has no id to give. The id is settled before the load, so it goes
    // through LoadEntityAsync with the state and names the entity in the error below.
    if (state.InstanceId == 0)
        state.InstanceId = map.GetNewEntityInstanceId();
    LoadedEntity loaded = co_await LoadEntityAsync(std::move(state), token);
    // The state was moved into the load, so from here on only loaded.State may be read.
    // LoadEntityAsync gives it back even when it fails, which lets the message name the entity.
    if (!loaded.Config || !loaded.View)
        throw InvalidDataError("Entity {} of '{}' can't be made", loaded.State.InstanceId, loaded.State.AssetKey);
    MapEntity& entity = map.InstantiateEntity(loaded.State, loaded.Config, *loaded.View);
    // Hidden before it joins the map and before the start suspends, so the entity is not seen half
    // set up.
    entity.Owner().SetActive(false);
    map.AddEntity(entity);
    const Handle<MapEntity> handle = &entity;
    // The twin is added before the start, which takes it as an argument.
    const Handle<Entity> twin = &_ecsController->AddEntity(entity);
    if (const Handle<EntityStartComponent> start = entity.TryGetProperty<EntityStartComponent>())
        co_await start->StartAsync(handle.Get(), twin, token);
    co_return std::pair{twin, handle};
}

Task<> AdventureManager::DestroyEntityAsync(Handle<IEntity> entity, bool updateCells, ember::CancellationToken) {
    if (!entity)
        co_return;
    // Reachability is read while the entity is still on the map, and only then is it removed.
    // Destroy comes last, because both the map's removal and this question need a living entity.
    if (_map)
        _map->RemoveEntity(*entity, updateCells, entity->IsReachable());
    entity->Destroy();
}

Task<> AdventureManager::LoadWorldCanvasAsync() {
    // The interface may go while the canvas loads: then the land has no canvas of its own.
    const Handle<ui::UiManager> uiManager = _context->UiManager();
    if (!uiManager)
        co_return;
    const Template* source =
        co_await session::AssetHelper::LoadAssetAsync<Template>(WorldUiKey("WorldCanvas"), CancellationToken());
    // Asked a second time because the handle may have emptied during the load. Without this check
    // GetCamera below would be called on an interface that is gone.
    if (!uiManager)
        co_return;
    const Handle<SceneObject> copy = source->Instantiate();
    // The copy would otherwise go with the scene that was active when it was made. Since a change
    // of scene does not take it away, Release destroys it explicitly.
    Scenes().KeepAcrossLoads(*copy);
    const Handle<Canvas> canvas = copy->GetComponent<Canvas>();
    canvas->SetCameraSpace(uiManager->GetCamera(), ui::UIConstants::UiCameraDistance);
    _context->SetWorldCanvas(canvas);
}

void AdventureManager::InitializeContext() {
    // Here and below a service is made and then lent to the context as a plain pointer, while
    // ownership stays in the manager. The order matters: a constructor that reaches through the
    // context finds only what was set above it. A service added here also needs its pointer
    // cleared in Release.
    _navigationManager = std::make_unique<adventure::NavigationManager>();
    _context->SetNavigationManager(_navigationManager.get());
    _worldAttachSystem = std::make_unique<adventure::WorldAttachSystem>(*_context);
    _context->SetWorldAttachSystem(_worldAttachSystem.get());
    _tooltipsController = std::make_unique<WorldTooltipsController>(*_context);
    _context->SetTooltipsController(_tooltipsController.get());
    _markersController = std::make_unique<adventure::MarkersController>(*_context);
    _context->SetMarkersController(_markersController.get());
    _notificationsController = std::make_unique<adventure::NotificationsController>(*_context);
    _context->SetNotificationsController(_notificationsController.get());
    const Handle<city::CityCore>& cityCore = _context->CityCore();
    // A city without a running simulation leaves the context with no resources manager, so its
    // users must be ready for null.
    if (cityCore && cityCore->HasSimulation()) {
        _resourcesManager = std::make_unique<ResourcesManager>(cityCore->GetCity());
        _context->SetResourcesManager(_resourcesManager.get());
    }
    _entityConfigRepository = std::make_unique<EntityConfigRepository>();
    _context->SetEntityConfigRepository(_entityConfigRepository.get());
    _mapEntitiesTags = std::make_unique<TagsController>();
    _context->SetMapEntitiesTags(_mapEntitiesTags.get());
    _processManager = std::make_unique<adventure::ProcessManager>();
    _context->SetProcessManager(_processManager.get());
    _searchManager = std::make_unique<adventure::SearchManager>(*_context);
    _context->SetSearchManager(_searchManager.get());
    _entityProcessController = std::make_unique<adventure::EntityProcessController>(*_context);
    _context->SetEntityProcessController(_entityProcessController.get());
    // Only made here. Its loading is asynchronous and is awaited by InitializeAsync straight after
    // this method.
    _vfxEffectsController = std::make_unique<VfxEffectsController>(_context->AdventureConfig().VfxConfig);
    _context->SetVfxEffectsController(_vfxEffectsController.get());
    _tasksManager = std::make_unique<adventure::TasksManager>(*_context);
    _context->SetTasksManager(_tasksManager.get());
    _objectivesController = std::make_unique<adventure::ObjectivesController>(
        *_context, _context->AdventureConfig().CityAdventureConfig.ObjectivesConfig);
    _context->SetObjectivesController(_objectivesController.get());
    _entitiesPathController = std::make_unique<adventure::EntitiesPathController>(*_context);
    _context->SetEntitiesPathController(_entitiesPathController.get());
    // Held back until the services above are lent, so that these two can find them through the
    // context, which their constructors could not yet do.
    _tooltipsController->Initialize();
    _markersController->Initialize();
    _ecsController = std::make_unique<AdventureECSController>(*_context);
    // The context does not offer the ECS controller until its Initialize has returned, so code
    // that runs inside that call cannot reach it through the context. The entity checker below is
    // treated the same way.
    _ecsController->Initialize();
    _context->SetEcsController(_ecsController.get());
    // This manager belongs to the session, not to the adventure. Release clears the pointer but
    // does not dispose or free it.
    if (session::GameSession::HasManager<city::EnergyManager>())
        _context->SetEnergyManager(&session::GameSession::GetManager<city::EnergyManager>());
    _entityChecker = std::make_unique<EntityChecker>(*_context);
    _entityChecker->Initialize();
    _context->SetEntityChecker(_entityChecker.get());
}

std::vector<EntityMapState> AdventureManager::EntitiesToLoad(std::span<const EntityMapState> authored,
                                                             const AdventureState& state) {
    std::vector<EntityMapState> entities;
    for (const EntityMapState& entity : authored)
        if (!state.RemovedEntities().contains(entity.InstanceId))
            entities.push_back(entity);
    for (const auto& [id, added] : state.AddedEntities()) {
        // The root is sought among all the authored placements, including those that were removed,
        // since an upgraded entity usually stands where its removed root stood. With authored 1
        // and 2, removed 2, and an added 10 whose root is 2, the result is 1 followed by 10, with
        // 10 on the cells of 2. Searching the filtered list would lose 10.
        const auto root = std::ranges::find(authored, added.RootInstanceId, &EntityMapState::InstanceId);
        if (root == authored.end())
            continue;
        EntityMapState entity = root->Clone(added.AssetKey);
        entity.AssetKey = added.AssetKey;
        // The clone still carries its root's id. It takes the saved one, so that later lookups and
        // the removed list refer to this entity and not to the authored one.
        entity.InstanceId = id;
        entity.RootInstanceId = added.RootInstanceId != 0 ? std::optional<int>(added.RootInstanceId) : std::nullopt;
        entities.push_back(std::move(entity));
    }
    return entities;
}

Task<LoadedEntity> AdventureManager::LoadEntityAsync(EntityMapState state, ember::CancellationToken token) {
    LoadedEntity loaded{std::move(state)};
    const std::string key = loaded.State.AssetKey;
    // A configuration that the repository already holds is used as it is. Only one that is loaded
    // here goes on to load its upgrade chain.
    loaded.Config = _entityConfigRepository->TryGet(key);
    if (!loaded.Config) {
        try {
            loaded.Config = co_await _entityConfigRepository->LoadConfigAsync(key, token);
        } catch (const CancelledError&) {
            // Cancellation has to pass through. The handler below would log it as a broken
            // configuration and let the load carry on.
            throw;
        } catch (const std::exception& error) {
            // A configuration that has gone from the content takes only its own entities with it.
            Log::Error("Can't load entity config '{}'! Exception: {}", key, error.what());
        }
        if (loaded.Config)
            co_await LoadUpgradesTask(loaded.Config, token);
    }
    if (!loaded.Config) {
        Log::Error("Entity config of '{}[{}]' invalid!", loaded.State.InstanceId, key);
        co_return loaded;
    }
    // A spawner's configuration names no view of its own and stands in the map's.
    const AssetRef<Template>& view =
        loaded.Config->ViewReference || !_map ? loaded.Config->ViewReference : _map->SpawnerViewReference();
    if (!view) {
        Log::Error("View reference of '{}[{}]' invalid!", loaded.Config->Name, loaded.Config->Guid());
        co_return loaded;
    }
    loaded.View = co_await view.LoadAsync(token);
    co_return loaded;
}

Task<> AdventureManager::LoadUpgradesTask(std::shared_ptr<EntityRuntimeConfig> config, ember::CancellationToken token) {
    // Starts with the first configuration's own id, so a chain that returns to its beginning is
    // caught. For A to B to C to A, B and C are loaded, then A fails to insert, the loop is logged
    // and the walk ends.
    std::unordered_set<std::string> visited{config->Guid()};
    while (const Upgradable* upgradable = config->TryGetComponent<Upgradable>()) {
        if (!upgradable->NextEntity)
            co_return;
        if (!visited.insert(upgradable->NextEntity.Key()).second) {
            Log::Error("Entity config '{}' upgrades back into '{}'!", config->Guid(), upgradable->NextEntity.Key());
            co_return;
        }
        // The parameter is replaced by the next link, which is then asked for its own upgrade.
        // Being a shared pointer held by value, it keeps the current link, and the reference read
        // from it, alive during the wait.
        config = co_await _entityConfigRepository->LoadConfigAsync(upgradable->NextEntity, token);
    }
}

void AdventureManager::Start() {
    _started = true;
    if (_ecsController)
        _ecsController->Start();
}

void AdventureManager::Stop() {
    _started = false;
    if (_ecsController)
        _ecsController->Stop();
}

void AdventureManager::Update() {
    // Covers both ends of the manager's life, since Release clears the flag again. The services
    // are then advanced in a fixed order: effects, processes, systems, map, tasks, so tasks see
    // what the systems and the map did in this same frame.
    if (!_initialized)
        return;
    if (_vfxEffectsController)
        _vfxEffectsController->Update();
    if (_processManager)
        _processManager->Update();
    if (_ecsController)
        _ecsController->Update();
    if (_map)
        _map->UpdateMap();
    if (_tasksManager)
        _tasksManager->Update();
    UpdateCityVisibility();
}

// Whether any of the city's ground is in the camera's widened view. The ground is taken flat and tested as a box:
// a box as tall as it is wide, or the ball round it, would stand in view from anywhere on the land.
void AdventureManager::UpdateCityVisibility() {
    const city::CameraController* camera = _context->CameraController();
    if (!camera || !_map)
        return;
    const MapGrid& grid = _map->Grid();
    // The city's full width: a radius of 12 gives a box 24 wide, 24 deep and 0 high, centred on
    // the city.
    const float across = grid.CityRadius() * 2;
    Frustum view = camera->GetCamera().GetFrustum();
    // Only this local copy of the frustum is widened, the camera's own view stays as it is. The
    // city therefore counts as visible a little before its ground enters the picture and a little
    // after it leaves.
    BoundsUtils::AddPaddingToFrustum(view.planes, Vec2(0.4f, 0.3f));
    _context->WritableCityVisibility().SetValue(view.Intersects(Bounds{grid.CityPosition(), Vec3(across, 0, across)}));
}

void AdventureManager::LateUpdate() {
    if (!_initialized)
        return;
    if (_worldAttachSystem)
        _worldAttachSystem->LateUpdate();
    // Looked at once a frame, after the updates, so several changes to the state within one frame
    // lead to a single save command.
    if (AdventureStateElement::Dirty())
        SaveAdventureStateCommand().Execute();
}

void AdventureManager::OnEvent(const TapEvent& event) {
    if (event.Type != TapEvent::TypeId::Entity || !event.Entity || !_ecsController)
        return;
    Entity* twin = _ecsController->TryGetEntity(event.Entity->InstanceId());
    if (!twin)
        return;
    // Remembered even when the entity cannot be interacted with at the moment. Only the tap target
    // below depends on that test.
    _context->State().SetLastWorkPosition(event.Entity->AxialPosition());
    // The tap is not handled here. The component marks the twin, and acting on it is left to the
    // systems that look for it.
    if (EntityUtils::CanInteract(*twin))
        twin->Add(TapTarget(event.UserInput));
}

void AdventureManager::OnEvent(const city::AddCitizenEvent&) {
    // The count is read afresh from the simulation instead of being raised by one, so it stays
    // right even if an event was missed or several citizens came at once.
    _context->WritableCitizens().SetValue(_context->SimulationObserver().GetCitizenCount());
}

void AdventureManager::OnEvent(const ui::UIStartedCreating& event) {
    // The names are compared exactly, so a screen that is renamed has to be renamed here too.
    // Other screens leave the tasks and the path alone.
    if (event.Ui == "BuildingUI" || event.Ui == "ConstructionUI" || event.Ui == "QuestBookUI")
        _context->CancelTasksAndPath();
}

void AdventureManager::Release() {
    // Set before any other work, so a second call returns at once, whether it comes from the
    // destructor or from something that the release itself sets off.
    if (_released)
        return;
    _released = true;
    _initialized = false;
    _started = false;
    // First of all, so that waiting set-ups and loads are told to stop before the things they use
    // are taken apart.
    if (_cancellationTokenSource)
        _cancellationTokenSource->Cancel();
    // An obstacle's popup asks the land and the city for its answers, so it goes while both are whole.
    if (const ui::UiManager* ui = SessionUiManager())
        if (const Handle<BlockerUI> popup = ui->TryGetUi<BlockerUI>())
            popup->CloseWithLand();
    // The member is emptied first, so Map() already returns null while the map is stopping. The
    // context keeps its pointer until the map has released itself, for whatever still reaches the
    // land that way.
    if (const Handle<AdventureMap> map = std::exchange(_map, nullptr)) {
        map->StopMap();
        map->Release();
        _context->SetMap(nullptr);
        map->Owner().Destroy();
    }
    if (const Handle<Canvas> canvas = _context->WorldCanvas())
        canvas->Owner().Destroy();
    // The canvas is destroyed through the context, so its handle must be read before it is cleared
    // here.
    _context->SetWorldCanvas(nullptr);
    _context->Release();
    GlobalEventManager::Unsubscribe(*this);
    if (_tooltipsController)
        GlobalEventManager::Unsubscribe(*_tooltipsController);
    // The services are disposed while their objects still exist and most of the context's pointers
    // still stand, so one that calls another as it ends does not meet a freed object. Only then
    // are the pointers cleared, and only after that does the freeing begin.
    if (_entitiesPathController)
        _entitiesPathController->Dispose();
    if (_ecsController)
        _ecsController->Dispose();
    if (_navigationManager)
        _navigationManager->Dispose();
    if (_worldAttachSystem)
        _worldAttachSystem->Dispose();
    if (_tooltipsController)
        _tooltipsController->Dispose();
    if (_markersController)
        _markersController->Dispose();
    if (_notificationsController)
        _notificationsController->Dispose();
    if (_entityConfigRepository)
        _entityConfigRepository->Dispose();
    if (_mapEntitiesTags)
        _mapEntitiesTags->Dispose();
    if (_processManager)
        _processManager->Dispose();
    if (_searchManager)
        _searchManager->Dispose();
    if (_vfxEffectsController)
        _vfxEffectsController->Dispose();
    if (_tasksManager)
        _tasksManager->Dispose();
    if (_objectivesController)
        _objectivesController->Dispose();
    _context->SetObjectivesController(nullptr);
    if (_entityChecker)
        _entityChecker->Dispose();
    _context->SetEcsController(nullptr);
    _context->SetTasksManager(nullptr);
    _context->SetWorldAttachSystem(nullptr);
    _context->SetTooltipsController(nullptr);
    _context->SetMarkersController(nullptr);
    _context->SetNotificationsController(nullptr);
    _context->SetNavigationManager(nullptr);
    _context->SetEntitiesPathController(nullptr);
    _context->SetSearchManager(nullptr);
    _context->SetEntityProcessController(nullptr);
    _context->SetProcessManager(nullptr);
    _context->SetEntityConfigRepository(nullptr);
    _context->SetEntityChecker(nullptr);
    _context->SetResourcesManager(nullptr);
    _context->SetMapEntitiesTags(nullptr);
    _context->SetVfxEffectsController(nullptr);
    _context->SetEnergyManager(nullptr);
    // By now the context no longer lends out these services, so a destructor that looks for
    // another one there finds null and not a dangling pointer.
    _entityProcessController.reset();
    _tasksManager.reset();
    _ecsController.reset();
    _tooltipsController.reset();
    _markersController.reset();
    _notificationsController.reset();
    _searchManager.reset();
    _worldAttachSystem.reset();
    _processManager.reset();
    _entityConfigRepository.reset();
    _entitiesPathController.reset();
    _navigationManager.reset();
    _resourcesManager.reset();
    _mapEntitiesTags.reset();
    _vfxEffectsController.reset();
    _entityChecker.reset();
    _cancellationTokenSource.reset();
    // A newer manager may already have taken the place, and its registration must not be wiped by
    // an older one that goes late.
    if (_instance == this)
        _instance = nullptr;
}

} // namespace ember::adventure
