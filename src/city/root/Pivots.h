#pragma once

#include "base/Delegate.h"
#include "base/OrderedMap.h"
#include "engine/scene/Component.h"

#include <optional>

// Anchor points that arrows, tooltips, pinned widgets and the camera aim at.
namespace ember::city {

enum class PivotType { Top, Middle, Marker };
DESCRIBE_ENUM(PivotType, Top, Middle, Marker);

class IPivot {
public:
    virtual ~IPivot() = default;

    virtual PivotType GetPivotType() const = 0;
    // Nothing while the position is not known.
    virtual std::optional<Vec3> TryGetWorldPosition() const = 0;
    // Zero while it is not known.
    virtual Vec3 WorldPosition() const { return TryGetWorldPosition().value_or(Vec3(0)); }
};

using PivotList = std::vector<std::shared_ptr<const IPivot>>;

class IPivotOffset {
public:
    virtual Vec3 Offset() const = 0;

protected:
    ~IPivotOffset() = default;
};

class IChangeablePivot : public IPivot {
public:
    virtual void SetWorldPosition(Vec3 position) = 0;
};

class IPivotProvider {
public:
    virtual PivotList Pivots() const = 0;
    virtual Vec3 WorldPosition() const = 0;

    // The first of that type; null when there is none.
    std::shared_ptr<const IPivot> FindPivot(PivotType type) const;

protected:
    ~IPivotProvider() = default;
};

// Follows an object at an offset in world space. Authored inside components.
class Pivot final : public IChangeablePivot {
public:
    Pivot() = default;
    Pivot(PivotType type, Handle<SceneObject> root, Vec3 offset = Vec3(0))
        : _pivotType(type), _rootTransform(std::move(root)), _offset(offset) {}

    PivotType GetPivotType() const override { return _pivotType; }
    std::optional<Vec3> TryGetWorldPosition() const override;
    // Changes the offset. Does nothing without a root.
    void SetWorldPosition(Vec3 position) override;

    const Handle<SceneObject>& RootTransform() const { return _rootTransform; }
    Vec3 Offset() const { return _offset; }
    void SetOffset(Vec3 offset) { _offset = offset; }

private:
    PivotType _pivotType = PivotType::Top;
    Handle<SceneObject> _rootTransform;
    Vec3 _offset{0};
    DESCRIBE(Pivot, void, _pivotType, _rootTransform, _offset);
};

// Frozen at one position.
class FallbackPivot final : public IPivot {
public:
    FallbackPivot(PivotType type, Vec3 worldPosition) : _pivotType(type), _worldPosition(worldPosition) {}

    PivotType GetPivotType() const override { return _pivotType; }
    std::optional<Vec3> TryGetWorldPosition() const override { return _worldPosition; }

private:
    PivotType _pivotType;
    Vec3 _worldPosition;
};

// Stands for a pivot that may not exist yet. Only `TryGetWorldPosition` looks for it, and keeps the first one found.
class FallbackGetterPivot final : public IPivot {
public:
    // Gives null while there is none.
    using Getter = Delegate<std::shared_ptr<const IPivot>()>;

    FallbackGetterPivot(PivotType type, Getter pivotGetter) : _pivotType(type), _pivotGetter(std::move(pivotGetter)) {}

    PivotType GetPivotType() const override { return _pivotType; }
    std::optional<Vec3> TryGetWorldPosition() const override;
    Vec3 WorldPosition() const override { return _pivot ? _pivot->WorldPosition() : Vec3(0); }

private:
    PivotType _pivotType;
    Getter _pivotGetter;
    mutable std::shared_ptr<const IPivot> _pivot;
};

// Marks a point of a screen.
class UiPivot final : public Component {
    DESCRIBE(UiPivot, Component);
};

using UiPivotsDictionary = OrderedMap<std::string, Handle<UiPivot>>;

// The points of a screen that can be asked for by name.
class UiPivotsContainer final : public Component {
public:
    // Empty for an unknown id.
    Handle<UiPivot> TryGet(const std::string& pivotId) const;

private:
    UiPivotsDictionary _pivots;
    DESCRIBE(UiPivotsContainer, Component, _pivots);
};

} // namespace ember::city
