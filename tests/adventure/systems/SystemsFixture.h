#pragma once

#include "adventure/AdventureContextFixture.h"
#include "adventure/ResourcesManager.h"
#include "adventure/ecs/AdventureECSController.h"
#include "adventure/ecs/AdventureSystems.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/EntityConfigRepository.h"
#include "adventure/entities/MapEntity.h"
#include "adventure/processes/EntityProcessController.h"
#include "adventure/tags/TagsController.h"
#include "city/RunningCityTest.h"
#include "engine/scene/SceneObject.h"

#include <functional>

namespace ember::adventure::test {

// What the last probe of a pass saw: each entity's one-frame markers before the clean-up.
using Probe = std::function<void(World&)>;

// The adventure's whole order of systems, and a probe after them, over a world of map entities in a running city.
// Each entity is made from a configuration given as a JSON list of components.
class SystemsTest : public ember::test::RunningCityTest {
protected:
    SystemsTest();
    ~SystemsTest() override;

    // The configuration "Entities/<name>" of these components; before `Start`.
    void Configure(const std::string& name, std::string_view components, std::string_view tags = "[]");
    // Starts the city, then the adventure.
    void Start();
    // A map entity of that configuration with its twin, reachable or not.
    MapEntity& Place(int id, const std::string& name, bool reachable = true);
    Entity& Twin(int id) const { return _controller->GetEntity(id); }
    // One pass; the probe sees the world before the clean-up.
    void Frame();
    // Leaves the tooltip requests that a pass made on their entities, where the pass would answer and clear them.
    void KeepTooltipRequests();

    static int Items(session::ItemId id) { return Progress().ItemsState.GetItemCount(id); }

    ContextFixture _fixture;
    AdventureContext& _context = *_fixture.context;
    EntityConfigRepository _repository;
    ProcessManager _processManager;
    std::unique_ptr<AdventureECSController> _controller;
    std::unique_ptr<EntityProcessController> _processes;
    std::unique_ptr<adventure::ResourcesManager> _resources;
    TagsController _tags;
    Probe _probe;
    std::vector<Handle<SceneObject>> _objects;
};

} // namespace ember::adventure::test
