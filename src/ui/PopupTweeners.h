#pragma once

#include "base/Describe.h"
#include "base/Handle.h"
#include "base/Task.h"

namespace ember::inline engine {
class Image;
class SceneObject;
} // namespace ember::inline engine

namespace ember::ui {

class UiBase;

enum class PopupTweenDirection {
    Left,
    Right,
    Up,
    Down,
    CustomAnimation, // the states "tween_in" and "tween_out" of an animator on the popup's root
    Fade,
    Scale,
    LeftFade,
    RightFade,
    UpFade,
    DownFade,
    None
};
DESCRIBE_ENUM(PopupTweenDirection, Left, Right, Up, Down, CustomAnimation, Fade, Scale, LeftFade, RightFade, UpFade,
              DownFade, None);

// One entrance or exit of a popup. It may be dropped while its task runs, and the task is cancelled with the popup.
class IPopupTweener : public Object {
public:
    // `completed` is called when the popup is in place, or out of sight; the task may end later.
    virtual Task<> TweenIn(Action completed) = 0;
    virtual Task<> TweenOut(Action completed) = 0;
    // Gives way to the next tweener. A move or a fade that is under way goes on, and still calls back.
    virtual void Kill() = 0;
};

struct PopupTweenSetup {
    Handle<UiBase> Popup;
    // May be empty.
    Handle<Image> BlackVeil;
    Handle<SceneObject> PanelRoot;
    PopupTweenDirection Direction;
    float Duration;
    bool TakeVeilColorFromImage;
};

// Null for `None`.
std::shared_ptr<IPopupTweener> CreatePopupTweener(const PopupTweenSetup& setup);

} // namespace ember::ui
