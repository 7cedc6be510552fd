#pragma once

#include "engine/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace ember::inline engine {
class CanvasGroup;
}

// Small motions that a template can give to any element.
namespace ember::ui {

// A flash. Its object is inactive except while it plays.
class UiHighlight final : public Component {
public:
    void Play();

private:
    void OnStart() override;

    Handle<CanvasGroup> _canvasGroup;
    DESCRIBE(UiHighlight, Component, _canvasGroup);

    Tween _sequence;
};

// Slides its element by an offset, once, when it first appears.
class UiPositionAnimator final : public Component {
public:
    // To an anchored position, with the authored timing.
    void Tween(Vec2 newPos);

private:
    void OnStart() override;

    Ease _easeType = Ease::Unset;
    float _xOffset = 0;
    float _yOffset = 0;
    float _duration = 0;
    float _delay = 0;
    DESCRIBE(UiPositionAnimator, Component, _easeType, _xOffset, _yOffset, _duration, _delay);
};

class UiAutoRotateAnimation final : public Component {
    void OnUpdate() override;

    float _speed = 0; // degrees a second, anticlockwise
    DESCRIBE(UiAutoRotateAnimation, Component, _speed);
};

// The settings of a picture filter, kept with the element. Nothing draws it.
struct FilterEffect final : Component {
    std::string elementType = "animation";
    std::string filterType = "Colorize";
    float contrast = 0;
    float brightness = 0;
    float saturation = 0;
    float hue = 0;
    std::string matrixString;
    std::string tintColor;
    float tintAmount = 0;
    float blur = 0;
    float alpha = 0;
    std::string color;
    float blurX = 0;
    float blurY = 0;
    float distance = 4;
    float angle = 0.785f;
    float quality = 0;
    bool redrawEveryFrame = false;

    DESCRIBE(FilterEffect, Component, elementType, filterType, contrast, brightness, saturation, hue, matrixString,
             tintColor, tintAmount, blur, alpha, color, blurX, blurY, distance, angle, quality, redrawEveryFrame);
};

} // namespace ember::ui
