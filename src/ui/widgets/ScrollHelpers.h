#pragma once

#include "base/Task.h"
#include "engine/canvas/Pointer.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "foundation/GlobalEventManager.h"
#include "session/DeviceHelper.h"

#include <array>

namespace ember::inline engine {
class RectTransform;
class ScrollView;
} // namespace ember::inline engine

// Two components that stand beside a `ScrollView`.
namespace ember::ui {

class UniversalButton;

// Whether a target ends up just inside the window, or in its middle.
enum class FocusType { BorderLine, Center };
DESCRIBE_ENUM(FocusType, BorderLine, Center);

// Scrolls to the button that is clicked, or to wherever it is asked. The player's drag takes over, unless it is locked
// out.
class AutoScrollToSelectedButton final : public Component, public IDragHandler {
public:
    // Call it whenever the content's buttons have been rebuilt. It scrolls to the first that is enabled.
    void Initialize();

    // Without a duration they go at the authored speed.
    void Scroll(RectTransform& targetRect, std::optional<float> duration = {});
    void Scroll(Vec2 normalizedPos, std::optional<float> duration = {});
    void StopScroll();
    // Unlike `StopScroll`, leaves a locked view locked.
    void CancelScroll();

    void LockScrollability();
    void RestoreScrollability();

    RectTransform& ScrollContent() const;
    Vec2 GetRectFocusNormalizedPosition(RectTransform& targetRect) const;
    float GetScrollDuration(Vec2 normalizedPos) const;

private:
    void OnCreated() override;
    void OnDisable() override { StopScroll(); }
    // Whether there is a drag at all is for the scroll view to say.
    bool WantsDrag(const PointerEvent&) override { return false; }
    void OnDrag(const PointerEvent&) override;

    void OnButtonClicked(UniversalButton& button);
    Task<> ScrollToFirstEnabledButton();
    float DistanceToFocus(float start, float length, float window) const;

    FocusType _focusType = FocusType::BorderLine;
    float _scrollSpeed = 300; // canvas units a second
    bool _disableDragWhileTweening = false;
    bool _autoScrollToButtons = true;
    DESCRIBE(AutoScrollToSelectedButton, Component, _focusType, _scrollSpeed, _disableDragWhileTweening,
             _autoScrollToButtons);

    Handle<ScrollView> _scrollRect;
    std::array<bool, 2> _wasScrolling{};
    float _wasScrollSensitivity = 0;
    std::vector<Handle<UniversalButton>> _buttons;
    Tween _move;
};

// Keeps a list that is shorter than its container from being dragged about.
class DisableScrollWhenFits final : public Component, public ISubscriber<session::OrientationChangedEvent> {
public:
    void UpdateScroller();

private:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override { GlobalEventManager::Unsubscribe(*this); }
    void OnUpdate() override;
    void OnEvent(const session::OrientationChangedEvent&) override { UpdateScroller(); }

    // Unless authored, the scroll view's own.
    Handle<RectTransform> _containerRect;
    Handle<RectTransform> _contentRect;
    bool _vertical = true;
    DESCRIBE(DisableScrollWhenFits, Component, _containerRect, _contentRect, _vertical);

    Handle<ScrollView> _scroll;
    Vec2 _containerSize{0};
    Vec2 _contentSize{0};
};

} // namespace ember::ui
