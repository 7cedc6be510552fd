#pragma once

#include "base/Cancellation.h"
#include "base/Task.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <optional>
#include <vector>

namespace ember::inline engine {
class Canvas;
class Image;
class Template;
} // namespace ember::inline engine

namespace ember::tutorial {

class TutorUIBase;

// One panel of a tutorial's window. Its window activates it, calls `Enable` and leaves the task running; hiding it
// deactivates it and calls `Disable`, as does the window's end for every step.
class StepBase : public Component {
public:
    const std::string& ID() const { return _id; }

    virtual Task<> Enable(Handle<TutorUIBase> window) = 0;
    virtual void Disable() = 0;

private:
    std::string _id;
    DESCRIBE(StepBase, Component, _id);
};

// Words, and whatever else is authored under it, over a world that still answers taps.
class TutorialStepText : public StepBase {
public:
    Task<> Enable(Handle<TutorUIBase> window) override;
    void Disable() override {}

private:
    DESCRIBE(TutorialStepText, StepBase);
};

// Darkens the whole screen but a hole over the first of its targets that is shown, and lifts its targets above the veil
// so that only they answer. The veil swallows every other tap. The targets sink back at `Disable`. The hole is the box
// of what the first target draws, grown by the radius on every side, so that a wide bar is lit along its length and
// nothing of its neighbours is.
class TutorStepMaskedBase : public StepBase {
public:
    // The window's sorting order: the targets are drawn and tapped right above it. Ends once they are lifted and the
    // hole is placed, with the veil still darkening.
    Task<> ShowMask(const Handle<SceneObject>& target, int sortingOrder);
    Task<> ShowMask(std::vector<Handle<SceneObject>> targets, int sortingOrder);
    void Disable() override;

    // Where the hole is, from (0, 0) at the screen's bottom left to (1, 1).
    Vec2 Center() const { return _center; }
    // Half the size of the box that the hole is grown from, a share of the screen's height.
    Vec2 Extent() const { return _extent; }
    // How far the hole reaches past that box once the veil has closed in, a share of the screen's height.
    float Radius() const { return _radius; }

protected:
    void OnDisable() override;
    void OnUpdate() override;

private:
    Handle<Image> _image;
    float _radius = 0.014f;
    Color _blackVeilColor{0, 0, 0, 0.5f};
    DESCRIBE(TutorStepMaskedBase, StepBase, _image, _radius, _blackVeilColor);

    void SetRadius(float radius);
    void PlaceHole();

    Vec2 _center{0.5f};
    Vec2 _extent{0};
    // The hole follows the first of them that is shown, for as long as the mask shows.
    std::vector<Handle<SceneObject>> _holeTargets;
    std::optional<Sequence> _tween;
    std::vector<Handle<Canvas>> _additionalCanvases;
};

// A masked step with an arrow that points at a target.
class TutorialStepMaskedPointerBase : public TutorStepMaskedBase {
public:
    // After `delay` seconds of game time; `Disable` before then leaves no arrow.
    Task<> ShowPointer(Handle<SceneObject> target, float delay = 0);
    void Disable() override;

    const Handle<SceneObject>& Arrow() const { return _arrow; }

protected:
    void OnUpdate() override;

private:
    void PlaceArrow();

    const Template* _arrowTemplate = nullptr;
    // About the screen's axis, in degrees: 0 points down.
    float _arrowRotation = 0;
    // From the target's middle, in the window's units.
    Vec3 _arrowShift{0};
    DESCRIBE(TutorialStepMaskedPointerBase, TutorStepMaskedBase, _arrowTemplate, _arrowRotation, _arrowShift);

    Handle<SceneObject> _arrow;
    Handle<SceneObject> _arrowTarget;
    std::optional<CancellationSource> _cancellationSource;
};

// The arrow's own motion: it grows in when shown, bobs along the way it points, and shrinks away when hidden.
class TutorialArrow final : public Component {
public:
    void Show();
    // Destroys its object once it has shrunk.
    void Hide();

private:
    void OnEnable() override;
    void OnUpdate() override;

    Handle<SceneObject> _body;
    // How far a bob goes, in the window's units, and how long one lasts.
    float _bobDistance = 24;
    float _bobSeconds = 0.8f;
    DESCRIBE(TutorialArrow, Component, _body, _bobDistance, _bobSeconds);

    double _bobStart = 0;
    bool _hiding = false;
};

} // namespace ember::tutorial
