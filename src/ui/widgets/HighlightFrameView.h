#pragma once

#include "engine/scene/Component.h"

#include <span>

namespace ember::inline engine {
class CanvasGroup;
class Template;
} // namespace ember::inline engine

namespace ember::ui {

// A pulsing frame that points at a control. There is one highlight at a time, of one frame or several.
class HighlightFrameView final : public Component {
public:
    // Replaces the current highlight, unless `frame` is null. With no duration a pulse is as long as the template says.
    static void Initialize(const Template* frame, const Handle<SceneObject>& target, float duration = 0,
                           bool loop = false, float loopDelay = 0);
    static void Initialize(const Template* frame, std::span<const Handle<SceneObject>> targets, float duration = 0,
                           bool loop = false, float loopDelay = 0);
    static void Hide();

private:
    void OnStart() override;
    void OnUpdate() override;

    Handle<CanvasGroup> _canvasGroup;
    float _duration = 2;
    // In radians a second.
    float _frequency = 1;
    DESCRIBE(HighlightFrameView, Component, _canvasGroup, _duration, _frequency);

    bool _loop = false;
    float _loopDelay = 0;
    double _pulseStart = 0;
};

} // namespace ember::ui
