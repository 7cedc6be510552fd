#pragma once

#include "engine/scene/Component.h"

// Components that only carry an artist's values in a template. They change nothing on the screen.
namespace ember::ui {

class Glow final : public Component {
    Color _color{1, 1, 1, 1};
    float _alpha = 3;
    float _blur = 0.8f;
    float _quality = 0.8f;
    DESCRIBE(Glow, Component, _color, _alpha, _blur, _quality);
};

class TextEffect final : public Component {
    std::string _effectType = "TextShadowEffect";
    float _distance = 0;
    float _blur = 0;
    float _angle = 0;
    std::string _color;
    float _alpha = 1;
    float _width = 0;
    DESCRIBE(TextEffect, Component, _effectType, _distance, _blur, _angle, _color, _alpha, _width);
};

class PositionLerpAnimator final : public Component {
    DESCRIBE(PositionLerpAnimator, Component);
};

} // namespace ember::ui
