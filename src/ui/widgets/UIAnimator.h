#pragma once

#include "base/Task.h"
#include "engine/canvas/RectTransform.h"

namespace ember::ui {

enum class UIAnimation {
    None,
    TopToCenter,
    BottomToCenter,
    LeftToCenter,
    RightToCenter,
    CenterToTop,
    CenterToBottom,
    CenterToLeft,
    CenterToRight,
    CenterToCenter
};
DESCRIBE_ENUM(UIAnimation, None, TopToCenter, BottomToCenter, LeftToCenter, RightToCenter, CenterToTop, CenterToBottom,
              CenterToLeft, CenterToRight, CenterToCenter);

struct UIPanelAnimation {
    Handle<RectTransform> Transform;
    UIAnimation ShowAnimation = UIAnimation::None;
    UIAnimation HideAnimation = UIAnimation::None;
    DESCRIBE(UIPanelAnimation, void, Transform, ShowAnimation, HideAnimation);
};

// Slides a screen's root and its side panels in from the edges and out again, on scaled time.
class UIAnimator : public Component {
public:
    UIAnimation ShowAnimation() const { return _showAnimation; }
    UIAnimation HideAnimation() const { return _hideAnimation; }
    virtual bool UsePanels() const { return true; }

    // `parent` gives the width of a sideways slide, or else the screen does. The task is that of `target` alone.
    virtual Task<> Show(const Handle<RectTransform>& parent, const Handle<RectTransform>& target);
    virtual Task<> Hide(const Handle<RectTransform>& parent, const Handle<RectTransform>& target);

private:
    void SlidePanels(const Handle<RectTransform>& parent, UIAnimation UIPanelAnimation::* animation) const;

    UIAnimation _showAnimation = UIAnimation::None;
    UIAnimation _hideAnimation = UIAnimation::None;
    std::vector<UIPanelAnimation> _panels;
    DESCRIBE(UIAnimator, Component, _showAnimation, _hideAnimation, _panels);
};

} // namespace ember::ui
