/*
 * Turns a slide's name into a start and an end position, places the target at the start and tweens
 * it to the end. `Show` and `Hide` set the side panels going first and then return the task of the
 * main target, so a caller does not wait for the panels.
 */
#include "ui/widgets/UIAnimator.h"

#include "engine/platform/Screen.h"
#include "engine/tween/CanvasTweens.h"

namespace ember::ui {
namespace {

constexpr float Duration = 0.15f;
// A slide goes a little further than the screen is wide, or than the lowest screen is high.
constexpr float Multiplier = 1.1f;
constexpr float MinHeight = 1536;

// From and to.
std::pair<Vec2, Vec2> GetPositions(const Handle<RectTransform>& parent, UIAnimation animation) {
    const Vec2 center(0);
    const Vec2 top(0, MinHeight * Multiplier);
    // With a parent 2000 wide, a sideways slide covers 2200. The vertical one is always 1536 * 1.1
    // = 1689.6, whatever the parent.
    const Vec2 right((parent ? parent->Size().x : GetScreen().Size().x) * Multiplier, 0);
    switch (animation) {
    case UIAnimation::TopToCenter: return {top, center};
    case UIAnimation::BottomToCenter: return {-top, center};
    case UIAnimation::LeftToCenter: return {-right, center};
    case UIAnimation::RightToCenter: return {right, center};
    case UIAnimation::CenterToTop: return {center, top};
    case UIAnimation::CenterToBottom: return {center, -top};
    case UIAnimation::CenterToLeft: return {center, -right};
    case UIAnimation::CenterToRight: return {center, right};
    // `CenterToCenter` lands here: the target is put at the centre and the tween goes nowhere, but
    // still takes its time.
    default: return {center, center};
    }
}

Task<> Animate(const Handle<RectTransform>& parent, const Handle<RectTransform>& target, UIAnimation animation) {
    // The target keeps its present position, and there is nothing to wait for.
    if (animation == UIAnimation::None)
        return {};
    const auto [from, to] = GetPositions(parent, animation);
    // Done at the call itself, before the tween is made, so the slide starts from the edge and not
    // from where the target was.
    target->SetAnchoredPosition(from);
    return TweenAnchoredPosition(target, to, Duration).SetEase(Ease::InOutSine).Wait();
}

} // namespace

Task<> UIAnimator::Show(const Handle<RectTransform>& parent, const Handle<RectTransform>& target) {
    SlidePanels(parent, &UIPanelAnimation::ShowAnimation);
    return Animate(parent, target, _showAnimation);
}

Task<> UIAnimator::Hide(const Handle<RectTransform>& parent, const Handle<RectTransform>& target) {
    SlidePanels(parent, &UIPanelAnimation::HideAnimation);
    return Animate(parent, target, _hideAnimation);
}

// `animation` picks which field of each panel to read, so that one loop serves both showing and
// hiding.
void UIAnimator::SlidePanels(const Handle<RectTransform>& parent, UIAnimation UIPanelAnimation::* animation) const {
    if (!UsePanels())
        return;
    for (const UIPanelAnimation& panel : _panels)
        Animate(parent, panel.Transform, panel.*animation).Forget();
}

} // namespace ember::ui
