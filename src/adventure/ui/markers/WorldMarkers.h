#pragma once

#include "adventure/ui/markers/MarkerModels.h"
#include "adventure/ui/world/WorldAttachSystem.h"

#include <optional>

namespace ember::inline engine {
class Animator;
}

namespace ember::adventure {

class WorldArrowModel;

// A marker that stands over its model's pivot: a survivor's or a creature's sign. One that is not infinite hides by
// itself once its model's lifetime has passed since its show completed; a timer reset starts that wait again, until
// the marker begins to hide.
class WorldMarker : public UIComponent {
public:
    // Throws when the model is no marker's.
    MarkerPointerModel& Model() const;
    std::shared_ptr<const city::IPivot> Pivot() const { return Model().Pivot; }

protected:
    Task<> ShowInitiation(ember::CancellationToken token) override;
    Task<> ShowCompletion(ember::CancellationToken token) override;
    Task<> HideInitiation(ember::CancellationToken token) override;

    // Of the lifetime, what is left once the show has completed.
    virtual float WaitBeforeHide() const { return Model().Duration; }
    void StartTimedHide();
    // From now on resets and timed hides do nothing.
    void BeginHiding();

private:
    void OnResetTimer() { StartTimedHide(); }
    Task<> HideAfterLifetime(ember::CancellationToken token);

    DESCRIBE(WorldMarker, UIComponent);

    std::optional<CancellationSource> _hideCancellationSource;
    bool _hidden = false;
};

// An animated pointer: it plays "Show" as it appears and "Hide" before it goes, waiting first for the end of the loop
// on its animator's second layer, and its show animation counts against its lifetime.
class ArrowPointer : public WorldMarker {
protected:
    Task<> ShowCompletion(ember::CancellationToken token) override;
    Task<> HideInitiation(ember::CancellationToken token) override;
    float WaitBeforeHide() const override { return Model().Duration - _showDuration; }

private:
    Handle<Animator> _animator;
    float _hideDuration = 0.25f;
    float _showDuration = 0.35f;
    DESCRIBE(ArrowPointer, WorldMarker, _animator, _hideDuration, _showDuration);
};

// The arrow and the finger, turned in the screen's plane as their model says.
class WorldArrow final : public ArrowPointer {
public:
    WorldArrowModel& ArrowModel() const;

protected:
    Task<> ShowInitiation(ember::CancellationToken token) override;

private:
    DESCRIBE(WorldArrow, ArrowPointer);
};

// Keeps a marker over its pivot.
class MarkerWorldAttachTarget : public WorldAttachTarget {
public:
    Vec3 WorldPosition() const override;
    void SetWorldPosition(Vec3 position) override;
    Vec3 LocalPosition() const override;
    void SetLocalPosition(Vec3 position) override;
    std::shared_ptr<const city::IPivot> Pivot() const override;
    bool KeepsClearOfScreen() const override { return true; }

private:
    void OnAuthored() override;

    Handle<WorldMarker> _marker;
    DESCRIBE(MarkerWorldAttachTarget, WorldAttachTarget, _marker);
};

// The same for an arrow, which stands above the open tooltip of what it points at. It is seen wherever it points.
class ArrowWorldAttachTarget final : public MarkerWorldAttachTarget {
public:
    bool IsLiftedByPivotOffset() const override { return true; }
    bool KeepsClearOfScreen() const override { return false; }

private:
    DESCRIBE(ArrowWorldAttachTarget, MarkerWorldAttachTarget);
};

} // namespace ember::adventure
