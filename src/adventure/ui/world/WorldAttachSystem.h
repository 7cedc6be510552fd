#pragma once

#include "base/Handle.h"
#include "city/root/Pivots.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace ember::adventure {

class IAdventureContext;
class ITooltip;
class UIComponent;

// The part of a world-pinned piece that knows where in the world the piece belongs, and moves it on the world canvas.
// Positions on the canvas are measured from its centre.
class WorldAttachTarget : public Component {
public:
    virtual Vec3 WorldPosition() const = 0;
    virtual void SetWorldPosition(Vec3 position) = 0;
    virtual Vec3 LocalPosition() const = 0;
    virtual void SetLocalPosition(Vec3 position) = 0;
    // Null while the piece follows nothing.
    virtual std::shared_ptr<const city::IPivot> Pivot() const = 0;
    // Whether the pivot's vertical offset lifts the piece too, as it lifts an arrow over an open tooltip.
    virtual bool IsLiftedByPivotOffset() const { return false; }
    // Where the piece goes when its pivot is seen at `local`; only called while the pivot is on screen.
    virtual Vec3 Confine(Vec3 local, Vec2 /*canvasSize*/) const { return local; }
    // Whether the piece is not seen while any of it would stand under a control of the screen, as it is not while
    // its pivot is out of view. The world canvas is drawn under the screen, so there it would be hidden in part.
    virtual bool KeepsClearOfScreen() const { return false; }
    // Whether, under a control along the bottom, it rises above it rather than go unseen.
    virtual bool RisesAboveScreen() const { return false; }
    // What the piece takes up on the canvas with its pivot at `local`.
    Rect TakenAt(Vec3 local) const;

protected:
    // The object whose rectangle the piece is.
    virtual SceneObject& Piece() const { return Owner(); }

private:
    DESCRIBE(WorldAttachTarget, Component);
};

// The target of a tooltip, which keeps its own pivot and positions: the piece of its own object unless another is
// named.
class TooltipWorldAttachTarget final : public WorldAttachTarget {
public:
    // Throws when the piece is not a tooltip.
    ITooltip& Tooltip() const;

    Vec3 WorldPosition() const override;
    void SetWorldPosition(Vec3 position) override;
    Vec3 LocalPosition() const override;
    void SetLocalPosition(Vec3 position) override;
    std::shared_ptr<const city::IPivot> Pivot() const override;
    // Kept whole within the canvas, clear of its margins, so that it never slides under the main screen's panels.
    Vec3 Confine(Vec3 local, Vec2 canvasSize) const override;
    bool KeepsClearOfScreen() const override { return true; }
    bool RisesAboveScreen() const override { return true; }

private:
    SceneObject& Piece() const override;

    Handle<UIComponent> _tooltip;
    // Left, top, right and bottom, in canvas units: what the main screen's panels take along each edge.
    Vec4 _screenMargins{0};
    DESCRIBE(TooltipWorldAttachTarget, WorldAttachTarget, _tooltip, _screenMargins);
};

// The target of any object on the canvas, following a pivot that code gives it.
class TransformWorldAttachTarget final : public WorldAttachTarget {
public:
    void SetPivot(std::shared_ptr<const city::IPivot> pivot) { _pivot = std::move(pivot); }

    Vec3 WorldPosition() const override;
    void SetWorldPosition(Vec3 position) override;
    Vec3 LocalPosition() const override;
    void SetLocalPosition(Vec3 position) override;
    std::shared_ptr<const city::IPivot> Pivot() const override { return _pivot; }

private:
    DESCRIBE(TransformWorldAttachTarget, WorldAttachTarget);

    std::shared_ptr<const city::IPivot> _pivot;
};

// Takes its object's target out of the running adventure's attachment when the object goes.
class WorldAttachTargetDestroyTrigger final : public Component {
private:
    void OnDestroy() override;

    DESCRIBE(WorldAttachTargetDestroyTrigger, Component);
};

// Keeps every registered piece over its pivot: once a frame, after the frame's other work, it moves each to where its
// pivot is seen on the world canvas. It does not own the targets; one that fails to be placed is dropped with a
// warning. One per running adventure.
class WorldAttachSystem {
public:
    // The context outlives the system.
    explicit WorldAttachSystem(IAdventureContext& context) : _context(&context) {}
    WorldAttachSystem(const WorldAttachSystem&) = delete;
    WorldAttachSystem& operator=(const WorldAttachSystem&) = delete;

    // Places it at once. A target added twice is placed twice and needs two removals.
    void AddTarget(WorldAttachTarget& target);
    // The first occurrence; nothing when it is not there.
    void RemoveTarget(const WorldAttachTarget& target);
    void LateUpdate();
    void Dispose() { _targets.clear(); }

    size_t TargetCount() const { return _targets.size(); }

private:
    Vec2 CanvasSize() const;
    // The screen's controls over the world, on the canvas, for the pass about to begin.
    void FindCovered();
    void Place(WorldAttachTarget& target, Vec2 canvasSize) const;
    // Where a piece that keeps clear of the screen's controls goes instead of `local`.
    Vec3 KeepClear(const WorldAttachTarget& target, Vec3 local, Vec2 canvasSize) const;

    IAdventureContext* _context;
    std::vector<Handle<WorldAttachTarget>> _targets;
    // Kept between passes, so that finding them again allocates nothing.
    std::vector<Rect> _covered;
};

namespace WorldAttackUtils {

// The object's transform target, added when missing, with a trigger that unlists it when the object goes. The caller
// gives it a pivot and adds it to the system.
Handle<TransformWorldAttachTarget> AttachTransformWorldAttachTarget(SceneObject& object);

} // namespace WorldAttackUtils

} // namespace ember::adventure
