#pragma once

#include "base/Task.h"
#include "engine/canvas/Graphic.h"

namespace ember::inline engine {
class Animator;
class Button;
class Image;
} // namespace ember::inline engine

// Small parts from which content can put a screen together.
namespace ember::ui {

class ClickHandler;
class UIAnimator;

// The dimming behind a screen. It ignores taps for a moment after it is enabled, so that one already on its way does
// not count.
class UIVeil final : public Component {
public:
    Action OnClick;

    // The shown colour: at first the image's own.
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }

    // `color` is where showing starts, and where hiding ends.
    Task<> Show(std::optional<Color> color = {}, bool instant = false);
    Task<> Hide(std::optional<Color> color = {}, bool instant = false);
    void OnClickHandler() const { OnClick(); }

private:
    void OnCreated() override;
    void OnEnable() override;
    Task<> GuardAgainstTaps();
    Task<> FadeTo(Color color, float duration, bool instant);

    Handle<Button> _button;
    Handle<Image> _image;
    float _hideDuration = 0.15f;
    float _showDuration = 0.15f;
    DESCRIBE(UIVeil, Component, _button, _image, _hideDuration, _showDuration);

    Color _color;
};

// Names the parts of a screen.
class UIContainer final : public Component {
public:
    const Handle<UIVeil>& Veil() const { return _veil; }
    const Handle<RectTransform>& Root() const { return _root; }
    const Handle<UIAnimator>& GetUIAnimator() const { return _uiAnimator; }
    const Handle<Animator>& GetAnimator() const { return _animator; }
    float AnimatorShowDuration() const { return _animatorShowDuration; }
    float AnimatorHideDuration() const { return _animatorHideDuration; }
    const Handle<ClickHandler>& Close() const { return _close; }

private:
    Handle<UIVeil> _veil;
    Handle<RectTransform> _root;
    Handle<UIAnimator> _uiAnimator;
    Handle<Animator> _animator;
    float _animatorShowDuration = 0.5f;
    float _animatorHideDuration = 0.35f;
    Handle<ClickHandler> _close;
    DESCRIBE(UIContainer, Component, _veil, _root, _uiAnimator, _animator, _animatorShowDuration, _animatorHideDuration,
             _close);
};

// Keeps its object readable under parents that are mirrored. It looks when it starts and when it is moved.
class NonMirrored final : public Component {
    void OnStart() override { Unmirror(); }
    void OnParentChanged() override { Unmirror(); }
    void Unmirror();

    Vec2 _scale{1};
    DESCRIBE(NonMirrored, Component, _scale);
};

// Catches the pointer and draws nothing.
class TouchZone final : public Graphic {
    void PopulateMesh(CanvasMesh&) override {}

    DESCRIBE(TouchZone, Graphic);
};

} // namespace ember::ui
