/*
 * Writes shader values to each renderer's own properties, so renderers can share a material and
 * still differ. The flip-book reads its speed and frame count from the material at every update,
 * and the tint is written only when it has moved.
 */
#include "ui/effects/RendererEffects.h"

#include "engine/FrameTime.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "foundation/Random.h"

#include <cmath>

namespace ember::ui {

void FlipBookAtlasAssign::OnCreated() {
    constexpr ShaderId BaseColorId = "_BaseColor";
    _renderer = GetComponent<Renderer>();
    const Color color = GetMaterial().Find(BaseColorId) ? GetMaterial().GetColor(BaseColorId) : Color{1, 1, 1, 1};
    _renderer->Properties().SetColor(BaseColorId, color.WithAlpha(Random::Value()));
    // A sprite always has a whole texture to itself.
    _renderer->Properties().SetVector("_SpriteTexInfo", {0, 0, 1, 1});
}

void FlipBookAtlasAssign::OnUpdate() {
    // The remainder is taken in double and narrowed afterwards, so precision lasts as time grows.
    // Speed 10 at 1.5 seconds with 4 frames gives 15, then 3.
    const double frames = GetMaterial().GetFloat("_AnimationSpeed") * Time().Now();
    _renderer->Properties().SetFloat("_Frame", static_cast<float>(std::fmod(frames, TotalFrames())));
}

void FlipBookAtlasAssign::FitToElement() {
    Owner().SetLocalScale({1 / TotalFrames(), 1, 1});
}

const Material& FlipBookAtlasAssign::GetMaterial() const {
    return Required(_renderer->GetMaterial());
}

float FlipBookAtlasAssign::TotalFrames() const {
    // The floor of 1 keeps both the remainder and the scale from dividing by zero.
    return std::max(GetMaterial().GetFloat("_TotalFrames"), 1.f);
}

void ParticleColorFadeAnimationHelper::OnEnable() {
    _renderer = GetComponent<Renderer>();
    _block = {};
}

void ParticleColorFadeAnimationHelper::OnUpdate() {
    const ShaderId id = _colorName.empty() ? ShaderId("_TintColor") : ShaderId(_colorName);
    const Vec4 moved = _block.GetVector(id) - _color.ToVec4();
    if (glm::dot(moved, moved) < 1e-10f)
        return;
    // The current properties are fetched first, so values that others have set survive the write.
    _block = _renderer->Properties();
    _block.SetColor(id, _color);
    _renderer->Properties() = _block;
}

const std::shared_ptr<const Material>& BlinkEffect::SharedMaterial() const {
    return _renderer->GetMaterial();
}

void BlinkEffect::OnCreated() {
    // The shader gets the reciprocal: a width of 4 is sent as 0.25.
    _renderer->Properties().SetFloat("_BlinkWidth", 1 / _blinkWidth);
}

} // namespace ember::ui
