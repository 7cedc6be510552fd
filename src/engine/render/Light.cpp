/*
 * Lists lights and atmospheres with the render system while they are enabled, and computes the
 * light colours and the grading matrix that the frame's shader globals are filled from.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"

#include <glm/gtc/matrix_transform.hpp>

namespace ember::inline engine {
namespace {

// Planck's law at three wavelengths, relative to daylight, with the brightest channel at one.
Vec3 GlowAt(float kelvin) {
    const auto emission = [](float temperature) {
        const Vec3 micrometres(0.61f, 0.55f, 0.465f);
        return 1.f / (glm::exp(14388.f / (micrometres * temperature)) - 1.f);
    };
    // At 6570 the two emissions are equal, which gives white.
    const Vec3 linear = emission(glm::clamp(kelvin, 1000.f, 20000.f)) / emission(6570);
    return glm::pow(linear / glm::max(linear.x, linear.z), Vec3(1 / 2.2f));
}

} // namespace

void Light::OnEnable() {
    Rendering()._lights.push_back(this);
}

void Light::OnDisable() {
    std::erase(Rendering()._lights, this);
}

Vec3 Light::Radiance() const {
    return Vec3(_color.r, _color.g, _color.b) * _intensity *
           (_useColorTemperature ? GlowAt(_colorTemperature) : Vec3(1));
}

Mat4 ColorAdjustments::Matrix() const {
    if (!active)
        return Mat4(1);
    // The exponent is divided by 2.2 to suit gamma-encoded colours: an exposure of 1 multiplies
    // them by about 1.37.
    const Mat4 exposed = glm::scale(Mat4(1), Vec3(std::exp2(postExposure / 2.2f)));
    const float slope = 1 + contrast / 100;
    // Scales about mid-grey: contrast 50 gives slope 1.5 and offset -0.25, so 0.5 stays 0.5.
    const Mat4 contrasted = glm::scale(glm::translate(Mat4(1), Vec3((1 - slope) / 2)), Vec3(slope));
    const Mat4 filtered = glm::scale(Mat4(1), Vec3(colorFilter.r, colorFilter.g, colorFilter.b));
    const Mat4 shifted = glm::rotate(Mat4(1), glm::radians(hueShift), Vec3(1));
    const glm::mat3 grey = glm::outerProduct(Vec3(1), Vec3(0.2126f, 0.7152f, 0.0722f));
    // Saturation -100 leaves only grey, 0 changes nothing.
    const Mat4 saturated(grey + (glm::mat3(1) - grey) * (1 + saturation / 100));
    // Applied from right to left, exposure first.
    return saturated * shifted * filtered * contrasted * exposed;
}

void Atmosphere::OnEnable() {
    Rendering()._atmospheres.push_back(this);
}

void Atmosphere::OnDisable() {
    std::erase(Rendering()._atmospheres, this);
}

} // namespace ember::inline engine
