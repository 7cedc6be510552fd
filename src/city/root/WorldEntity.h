#pragma once

#include "adventure/ui/tooltips/ITooltipTarget.h"
#include "city/root/Pivots.h"

#include <typeindex>
#include <unordered_map>

namespace ember::city {

// Something that stands in the world and can be tapped or pointed at. Every one is a component.
class IWorldEntity {
public:
    virtual SceneObject& GetSceneObject() const = 0;
    virtual Vec3 WorldPosition() const = 0;

    // The `T` on the entity's own object; empty when there is none.
    template <class T>
    Handle<T> TryGetProperty() const {
        return dynamic_cast<T*>(FindProperty(
            typeid(T), [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; }));
    }

protected:
    using ComponentTest = bool (*)(const Component&);

    ~IWorldEntity() = default;
    virtual Component* FindProperty(const std::type_info& type, ComponentTest isOfType) const;
};

// Stands beside a collider, and leads a tap on it to its entity.
class IInteractableEntity {
public:
    // Empty when it belongs to none.
    virtual Handle<IWorldEntity> Entity() const = 0;

protected:
    ~IInteractableEntity() = default;
};

// An entity with authored pivots. It looks for each property once: a component added later is not seen.
class BaseWorldEntity : public Component, public IWorldEntity, public IPivotProvider {
public:
    const std::string& Guid() const { return _guid; }
    SceneObject& GetSceneObject() const override { return Owner(); }
    PivotList Pivots() const override;

    Vec3 WorldPosition() const override { return Owner().Position(); }
    virtual void SetWorldPosition(Vec3 position) { Owner().SetPosition(position); }
    virtual Quat Rotation() const { return Owner().Rotation(); }
    virtual void SetRotation(Quat rotation) { Owner().SetRotation(rotation); }

    // With its object, at the end of the frame. Harmless when that has happened already.
    void Destroy();

protected:
    Component* FindProperty(const std::type_info& type, ComponentTest isOfType) const override;

private:
    std::string _guid;
    std::vector<Pivot> _pivots;
    DESCRIBE(BaseWorldEntity, Component, _guid, _pivots);

    mutable std::unordered_map<std::type_index, Handle<Component>> _dataComponents;
};

// The place that a city's quests lead to. A quest can stand the goal's tooltip over it, at its middle pivot.
class LocationGoalEntity final : public BaseWorldEntity, public adventure::ITooltipTarget {
    DESCRIBE(LocationGoalEntity, BaseWorldEntity);
};

} // namespace ember::city
