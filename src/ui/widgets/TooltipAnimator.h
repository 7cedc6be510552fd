#pragma once

#include "base/Task.h"
#include "ui/UIElement.h"

namespace ember::inline engine {
class Animator;
class Canvas;
class CanvasGroup;
} // namespace ember::inline engine

namespace ember::ui {

// Brings a tooltip up, and takes it away after a while or at a press anywhere else. A request that comes while it is
// on its way in or out is ignored.
class TooltipAnimator : public UIElement {
public:
    enum class State { SHOWN, HIDDEN, SHOWING, HIDING };

    // The animator's states, and their clips.
    static constexpr std::string_view ShowAnimName = "tooltip_show";
    static constexpr std::string_view HideAnimName = "tooltip_hide";

    // Hides it, and sorts it just above its screen.
    void Initialize();
    State GetState() const { return _state; }

    void ShowTooltip() { ShowTooltipAsync().Forget(); }
    Task<> ShowTooltipAsync();
    void HideTooltip() { HideTooltipAsync().Forget(); }
    bool IsClickOverTooltip() const;

private:
    void OnLateUpdate() override;
    Task<> HideTooltipAsync();
    Task<> Play(std::string_view name);

    Handle<Canvas> _canvas;
    Handle<CanvasGroup> _canvasGroup;
    Handle<Animator> _animation;
    float _hideDelay = 3;
    DESCRIBE(TooltipAnimator, UIElement, _canvas, _canvasGroup, _animation, _hideDelay);

    State _state = State::HIDDEN;
    double _hideTime = 0;
};

} // namespace ember::ui
