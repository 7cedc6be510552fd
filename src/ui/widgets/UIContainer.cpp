/*
 * Fades a veil's image between colours, holds off its button just after enabling, and undoes
 * mirroring by a parent's scale.
 */
#include "ui/widgets/UIContainer.h"

#include "engine/Waits.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/tween/CanvasTweens.h"

namespace ember::ui {

void UIVeil::OnCreated() {
    _color = _image->GetColor();
    if (_button)
        _button->Clicked += Bind<&UIVeil::OnClickHandler>(this);
}

void UIVeil::OnEnable() {
    if (_button)
        GuardAgainstTaps().Forget();
}

Task<> UIVeil::GuardAgainstTaps() {
    constexpr float GuardSeconds = 0.4f;
    _button->SetInteractable(false);
    co_await Delay(GuardSeconds, RoutineToken());
    _button->SetInteractable(true);
}

Task<> UIVeil::Show(std::optional<Color> color, bool instant) {
    // Without a colour the fade starts from whatever the image shows now, such as a hide cut
    // short.
    if (color)
        _image->SetColor(*color);
    return FadeTo(_color, _showDuration, instant);
}

Task<> UIVeil::Hide(std::optional<Color> color, bool instant) {
    return FadeTo(color.value_or(Color::Clear()), _hideDuration, instant);
}

Task<> UIVeil::FadeTo(Color color, float duration, bool instant) {
    // A fade still running would go on writing the colour against the new one.
    KillTweens(_image);
    if (!instant)
        return TweenColor(_image, color, duration).Wait();
    _image->SetColor(color);
    return {};
}

void NonMirrored::Unmirror() {
    if (!Owner().Parent())
        return;
    const Vec3 above = Owner().Parent()->WorldScale();
    // A negative parent scale is met with a negative local one: -1 above and 1 here gives -1, and
    // the two multiply to 1. Each axis is judged alone.
    Owner().SetLocalScale({above.x < 0 ? -_scale.x : _scale.x, above.y < 0 ? -_scale.y : _scale.y, 1});
}

} // namespace ember::ui
