/*
 * Passes an icon's picture, label and opacity on to the components that draw them, and its
 * animation to a component on the same object.
 */
#include "ui/effects/UiFlyIcon.h"

#include "engine/canvas/Image.h"
#include "localization/LocalizedText.h"

namespace ember::ui {

void UiFlyIcon::SetIcon(const Sprite* sprite) {
    _icon->SetOverrideSprite(sprite);
}

void UiFlyIcon::SetText(std::string text) {
    if (_text)
        _text->InitializeConstant(std::move(text));
}

void UiFlyIcon::SetText(localization::TextFunction textFunc) {
    if (_text)
        _text->Initialize(std::move(textFunc));
}

void UiFlyIcon::SetAlpha(float alpha) {
    // The colour is read back first, so that only its alpha changes and the tint stays.
    Color color = _icon->GetColor();
    color.a = alpha;
    _icon->SetColor(color);
}

Task<> UiFlyIcon::PlayAsync(CancellationToken token) {
    const auto animation = GetComponent<UiFlyIconAnimation>();
    return animation ? animation->PlayAsync(std::move(token)) : Task<>();
}

} // namespace ember::ui
