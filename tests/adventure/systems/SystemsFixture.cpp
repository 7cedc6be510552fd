/*
 * Builds a running city with the adventure's systems over it, and tears it down again. `Configure`
 * puts entity configurations into the content, `Start` wires the controllers into the shared
 * context and starts the systems, `Place` makes an entity and its twin, and `Frame` runs one pass.
 * That is also the order of calls: `Place`, `Frame` and `KeepTooltipRequests` use the controller
 * that `Start` makes.
 */
#include "adventure/systems/SystemsFixture.h"

#include "adventure/entities/EntityConfig.h"
#include "adventure/systems/blockers/BlockerSystems.h"
#include "adventure/systems/generators/ResourceGeneratorSystems.h"
#include "adventure/systems/interaction/OutcomeSystems.h"
#include "adventure/systems/tooltips/TooltipSystems.h"
#include "session/requirements/RequirementCheckerManager.h"

namespace ember::adventure::test {
namespace {

// A global, because the order of systems takes a plain function pointer as its factory, which
// cannot carry the test along.
Probe* currentProbe = nullptr;

// Last of the pass: hands the world to the test before the clean-up.
class ProbeSystem final : public BaseAdventureSystem, public ICleanupSystem {
public:
    void Cleanup(World& world) override {
        if (currentProbe && *currentProbe)
            (*currentProbe)(world);
    }

private:
    Filter* GetFilter(World&) override { return nullptr; }
};

std::unique_ptr<BaseAdventureSystem> MakeProbe() {
    return std::make_unique<ProbeSystem>();
}

} // namespace

SystemsTest::SystemsTest() {
    // Rebuilt in place: `_context` is a reference already bound to this object, and has to refer
    // to the new one.
    _fixture.context.reset();
    _fixture.context.emplace(_fixture.state, _fixture.config, nullptr, nullptr, nullptr, _fixture.observer, "city1");
    // The address, not a copy, so a probe that a test assigns later is the one called.
    currentProbe = &_probe;
}

SystemsTest::~SystemsTest() {
    // Unhooked first, since the probe may refer to locals of a test body that has ended.
    currentProbe = nullptr;
    if (_controller)
        _controller->Dispose();
    _tags.Dispose();
    // An object may have gone already, with an entity removed during the test.
    for (const Handle<SceneObject>& object : _objects)
        if (object)
            object->Destroy();
}

void SystemsTest::Configure(const std::string& name, std::string_view components, std::string_view tags) {
    AddContent("Entities/" + name + ".json",
               fmt::format(R"({{"$type": "EntityConfig", "tags": {}, "components": {}}})", tags, components));
}

void SystemsTest::Start() {
    session::GameSession::GetManager<session::RequirementCheckerManager>().InstallLogicChecker();
    StartCity();
    _resources = std::make_unique<adventure::ResourcesManager>(*_city);
    _context.SetResourcesManager(_resources.get());
    _controller = std::make_unique<AdventureECSController>(_context);
    _processes = std::make_unique<EntityProcessController>(_context);
    _context.SetEntityProcessController(_processes.get());
    _context.SetEcsController(_controller.get());
    _context.SetMapEntitiesTags(&_tags);
    _context.SetEntityConfigRepository(&_repository);
    _context.SetProcessManager(&_processManager);
    _processes->Initialize();
    std::vector<AdventureSystemEntry> order(AdventureSystemsOrder().begin(), AdventureSystemsOrder().end());
    // Appended to a copy, so the adventure's own order stays as it is.
    order.push_back({"Probe", &MakeProbe});
    _controller->Initialize(order);
    // The flight of reward icons needs the city's camera, which these tests have not.
    _controller->DisableSystem<FlyRewardsSystem>();
    _controller->Start();
}

MapEntity& SystemsTest::Place(int id, const std::string& name, bool reachable) {
    EntityMapState state;
    state.InstanceId = id;
    state.AssetKey = "Entities/" + name;
    Handle<SceneObject> object = SceneObject::Create(name);
    _objects.push_back(object);
    Handle<MapEntity> entity = object->AddComponent<MapEntity>();
    entity->SetInstanceId(id);
    entity->Initialize(_context, Await(_repository.LoadConfigAsync("Entities/" + name)), state);
    // Set before the twin is added, so the systems first see the entity with its reach decided.
    entity->SetIsReachable(reachable);
    _tags.Register(*entity);
    _controller->AddEntity(*entity);
    return *entity;
}

void SystemsTest::Frame() {
    _processManager.Update();
    _controller->Update();
}

void SystemsTest::KeepTooltipRequests() {
    _controller->DisableSystem<ShowEntityTooltipSystem>();
    _controller->DisableSystem<ClearShowTooltipSystem>();
    _controller->DisableSystem<BlockerTooltipSystem>();
    _controller->DisableSystem<ResourceGeneratorTooltipSystem>();
}

} // namespace ember::adventure::test
