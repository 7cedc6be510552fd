#pragma once

#include "adventure/AdventureConfig.h"
#include "adventure/AdventureContextFixture.h"
#include "adventure/AdventureManager.h"
#include "adventure/AdventureState.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/entities/EntityConfigRepository.h"
#include "adventure/entities/MapEntity.h"
#include "adventure/map/AdventureMap.h"
#include "adventure/tags/TagsController.h"
#include "city/root/CityCoreTest.h"
#include "city/view/CameraController.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "tutorial/Restrictions.h"

namespace ember::tutorial {

// The first city with its adventure running, where the test lays out the tagged entities.
class MapTutorials : public city::CityCoreTest {
protected:
    MapTutorials() { AddContent("Entities/Heap.json", R"({"$type": "EntityConfig", "components": []})"); }

    // With the land of a map: the city on the left, a rock in its reach and a cache of energy beyond it.
    void StartAdventureOnLand() {
        AddContent("Land.map", R"(size 6 3
origin -3 0 -1
city -2.5 0 0.5 radius 1 far 2
safe 0 1
ground . 0
entity R 1380 Entities/Rock
entity C 1381 Entities/Heap tags TAG_energy_3
land
......
...RRC
......
)");
        AddContent("Map.json", R"({"AdventureMap": {"grid": "Land", "entitiesContainer": "Entities"},
            "children": [{"name": "Entities"}]})");
        AddContent("Views/Heap.json", R"({"name": "Heap", "MapEntity": {}})");
        AddContent("Entities/Rock.json", R"({"$type": "EntityConfig", "components": [
            {"$type": "EntityViewReference", "reference": "Views/Heap"}, {"$type": "IsObstacle"}]})");
        AddContent("Entities/Heap.json", R"({"$type": "EntityConfig", "components": [
            {"$type": "EntityViewReference", "reference": "Views/Heap"}]})");
    }
    void EnterLand() {
        _map = Assets().Load<Template>("Map").Instantiate<adventure::AdventureMap>();
        StartAdventure();
    }

    void StartAdventure() {
        _adventure.emplace(_state, _config, Core()->GetCamera().Get(), nullptr, _observer, "city1");
        Await(_adventure->InitializeAsync());
        _log.TakeErrors();
    }

    adventure::MapEntity& Place(int id, std::string tag, std::string config = "Entities/Heap", Vec3 position = {}) {
        const Handle<adventure::MapEntity> entity = SceneObject::Create("Heap")->AddComponent<adventure::MapEntity>();
        adventure::EntityMapState state;
        auto tagged = std::make_shared<adventure::TagsComponent>();
        tagged->Tags = {std::move(tag)};
        state.Components = {tagged};
        entity->Initialize(EntityContext(), Await(_repository.LoadConfigAsync(config)), state);
        entity->SetInstanceId(id);
        entity->Owner().SetPosition(position);
        _adventure->Context().MapEntitiesTags()->Register(*entity);
        _entities.push_back(entity);
        return *entity;
    }

    template <class T>
    static bool Restricted(Delegate<bool(const T&)> matches = {}) {
        return RestrictUtils::Manager().Has<T>(matches);
    }
    static bool CameraFree() { return Core()->GetCamera()->IsInputEnabled(); }

    adventure::AdventureState _state;
    adventure::AdventureRuntimeConfig _config;
    adventure::CitizensObserver _observer;
    std::optional<adventure::AdventureManager> _adventure;
    adventure::EntityConfigRepository _repository;
    // The adventure that the entities made here belong to, with the repository their configurations come from.
    adventure::ContextFixture _entityContext;
    const adventure::IAdventureContext& EntityContext() {
        _entityContext.context->SetEntityConfigRepository(&_repository);
        return *_entityContext.context;
    }
    std::vector<Handle<adventure::MapEntity>> _entities;
    Handle<adventure::AdventureMap> _map;
};

} // namespace ember::tutorial
