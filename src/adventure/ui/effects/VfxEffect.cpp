/*
 * Shows one pooled effect for its life time, and pulses the colour of a mesh. An effect waits out
 * its delay, becomes active, starts its sound and, unless permanent, goes inactive again. The
 * pulse recolours a private copy of the material on each update and puts the original back when it
 * is destroyed.
 */
#include "adventure/ui/effects/VfxEffect.h"

#include "engine/FrameTime.h"
#include "engine/Waits.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "sound/SoundUtils.h"

namespace ember::adventure {

void VfxEffect::StartPlay(VfxEffectContext context) {
    PlayAsync(context, DestroyToken()).Forget();
}

Task<> VfxEffect::PlayAsync(VfxEffectContext context, CancellationToken token) {
    const bool permanent = context.Duration == EffectDuration::Permanent;
    if (context.Delay > 0)
        co_await Delay(context.Delay, token);
    Owner().SetActive(true);
    // The sound is not awaited, so its own delay does not lengthen the effect's life time.
    if (_soundSettings.IsValid())
        sound::SoundUtils::PlaySound(_soundSettings, token, _soundDelay, Owner().Position(), _soundRadius).Forget();
    if (permanent)
        co_return;
    co_await Delay(_lifeTime, token);
    Owner().SetActive(false);
}

namespace {

constexpr ShaderId BaseColor = "_BaseColor";

} // namespace

void VfxPulse::OnCreated() {
    if (!_meshRenderer)
        _meshRenderer = GetComponent<MeshRenderer>();
    if (!_meshRenderer || !_meshRenderer->GetMaterial()) {
        SetEnabled(false);
        return;
    }
    _original = _meshRenderer->GetMaterial();
    _material = std::make_shared<Material>(*_original);
    // A material that leaves the colour to its shader shows it white.
    _startColor = _material->Find(BaseColor) ? _material->GetColor(BaseColor) : Color::White();
    _meshRenderer->SetMaterial(_material);
}

void VfxPulse::OnEnable() {
    _startTime = Time().Now();
}

Color VfxPulse::CurrentColor() const {
    // Maps the sine from -1..1 to 0..1. At frequency 1 the swing is 0.5 at the start, 1 after π/2
    // seconds and 0 after 3π/2; alpha swings along with the colour.
    const float swing = (std::sin(static_cast<float>(Time().Now() - _startTime) * _frequency) + 1) * 0.5f;
    return {_startColor.r * swing, _startColor.g * swing, _startColor.b * swing, _startColor.a * swing};
}

void VfxPulse::OnUpdate() {
    if (_material)
        _material->SetColor(BaseColor, CurrentColor());
}

void VfxPulse::OnDestroy() {
    // A material that something else has set in the meantime is left in place.
    if (_meshRenderer && _meshRenderer->GetMaterial() == _material)
        _meshRenderer->SetMaterial(_original);
    _material.reset();
}

} // namespace ember::adventure
