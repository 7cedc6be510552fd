#pragma once

#include "engine/Math.h"
#include "engine/scene/Component.h"

namespace ember::inline engine {

enum class LightKind { Directional, Point };
DESCRIBE_ENUM(LightKind, Directional, Point);

// The sun, shining along its object's z axis, or a lamp. Lamps are faint by day and full at night. A camera uses only
// the four strongest in its view, and they light vertices, so they suit wide pools and not small spots.
class Light : public Component {
public:
    LightKind Kind() const { return _kind; }
    void SetKind(LightKind kind) { _kind = kind; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    float Range() const { return _range; }
    void SetRange(float range) { _range = range; }

    // Whether the colour is multiplied by that of a body glowing at ColorTemperature kelvin.
    bool UsesColorTemperature() const { return _useColorTemperature; }
    void SetUseColorTemperature(bool use) { _useColorTemperature = use; }
    float ColorTemperature() const { return _colorTemperature; }
    void SetColorTemperature(float kelvin) { _colorTemperature = kelvin; }

    // Colour, temperature and intensity together.
    Vec3 Radiance() const;

private:
    void OnEnable() override;
    void OnDisable() override;

    LightKind _kind = LightKind::Directional;
    Color _color{1, 1, 1, 1};
    float _intensity = 1;
    float _range = 8;
    bool _useColorTemperature = false;
    float _colorTemperature = 6570;
    DESCRIBE(Light, Component, _kind, _color, _intensity, _range, _useColorTemperature, _colorTemperature);
};

// Fog thickens with the distance, along the ground, from the point that the camera looks at. It is lit like the snow.
struct Fog {
    Color color{0.86f, 0.9f, 0.96f, 1};
    float start = 14;
    float end = 45;
    float strength = 0.6f; // How much it hides from `end` on.
    float haze = 0;        // How much it hides everywhere: a storm's whiteness.
    DESCRIBE(Fog, void, color, start, end, strength, haze);
};

struct ColorAdjustments {
    bool active = true;
    float postExposure = 0; // In stops.
    float contrast = 0;     // -100 to 100.
    Color colorFilter{1, 1, 1, 1};
    float hueShift = 0;   // In degrees.
    float saturation = 0; // -100 to 100.
    DESCRIBE(ColorAdjustments, void, active, postExposure, contrast, colorFilter, hueShift, saturation);

    // All five are linear, so the world's shaders apply them as one matrix and no pass over the screen is needed.
    Mat4 Matrix() const;
    bool operator==(const ColorAdjustments&) const = default;
};

// A scene's fog and colour adjustments. The one that was enabled last applies.
class Atmosphere : public Component {
public:
    Fog& GetFog() { return _fog; }
    ColorAdjustments& GetColorAdjustments() { return _colorAdjustments; }

private:
    void OnEnable() override;
    void OnDisable() override;

    Fog _fog;
    ColorAdjustments _colorAdjustments;
    DESCRIBE(Atmosphere, Component, _fog, _colorAdjustments);
};

} // namespace ember::inline engine
