#pragma once

#include "base/Task.h"
#include "engine/scene/Component.h"
#include "localization/LocaleData.h"

namespace ember::inline engine {
class Image;
class Sprite;
} // namespace ember::inline engine

namespace ember::localization {
class LocalizedText;
}

namespace ember::ui {

// The look of one flying reward icon, with or without a label. The effect that made it moves it.
class UiFlyIcon final : public Component {
public:
    void SetIcon(const Sprite* sprite);
    void SetText(std::string text);
    void SetText(localization::TextFunction textFunc);
    // The label does not fade.
    void SetAlpha(float alpha);
    // Plays the `UiFlyIconAnimation` beside it, if there is one.
    Task<> PlayAsync(CancellationToken token = {});

private:
    Handle<Image> _icon;
    Handle<localization::LocalizedText> _text;
    DESCRIBE(UiFlyIcon, Component, _icon, _text);
};

// Gives the icon on its object an animation of its own.
class UiFlyIconAnimation : public Component {
public:
    virtual Task<> PlayAsync(CancellationToken token) = 0;

    DESCRIBE(UiFlyIconAnimation, Component);
};

} // namespace ember::ui
