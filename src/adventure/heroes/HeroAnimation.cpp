/*
 * Turns requests for a hero's movement into named animator states on the skin view, and plays
 * footstep sounds in time with the walk. Each call that plays a state first sets the tools in
 * hand, then asks for the state whose name the hash lookups give. Footsteps run the other way:
 * while the component is enabled, animation events arrive through the adapter, and one named
 * "steps" plays the next sound of the settings.
 */
#include "adventure/heroes/HeroAnimation.h"

#include "base/Error.h"
#include "city/config/HeroAnimationConfig.h"
#include "city/view/CameraUtils.h"
#include "city/view/HeroSkinView.h"
#include "foundation/AnimationHelpers.h"
#include "sound/SoundManager.h"

#include <algorithm>

namespace ember::adventure {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

std::string_view HeroAnimationHashes::GetHash(HeroAnimationType type) {
    switch (type) {
    case HeroAnimationType::TeleportShow: return "teleport_show";
    case HeroAnimationType::TeleportHide: return "teleport_hide";
    case HeroAnimationType::Idle:
    case HeroAnimationType::Move: return "walk";
    case HeroAnimationType::Take: return "take";
    }
    // Reached only by a value outside the enumeration; a new type needs its own case above.
    throw ArgumentError("No hero animation {}", int(type));
}

std::string_view HeroAnimationHashes::GetHash(const city::HeroAnimationConfig* config) {
    if (!config || config->AnimatorState().empty())
        return GetHash(HeroAnimationType::Take);
    return config->AnimatorState();
}

const city::CityHeroViewSettings& HeroAnimation::Settings() const {
    return Required(_settings);
}

void HeroAnimation::CrossFade(HeroAnimationType type) {
    _heroSkinView->SetAnimationTools(nullptr);
    _heroSkinView->PlayCrossFade(HeroAnimationHashes::GetHash(type), Settings().CrossFadeTime());
}

Task<> HeroAnimation::CrossFadeAsync(HeroAnimationType type, CancellationToken token) {
    _heroSkinView->SetAnimationTools(nullptr);
    co_await _heroSkinView->PlayCrossFadeAsync(HeroAnimationHashes::GetHash(type), token, Settings().CrossFadeTime());
}

// A null configuration is allowed: the hands are emptied and the hero plays "take".
Task<> HeroAnimation::CrossFadeAsync(const city::HeroAnimationConfig* config, CancellationToken token) {
    _heroSkinView->SetAnimationTools(config ? &config->ToolAssets() : nullptr);
    co_await _heroSkinView->PlayCrossFadeAsync(HeroAnimationHashes::GetHash(config), token, Settings().CrossFadeTime());
}

// Needs no settings, unlike the cross-fades, which read their blend time from them.
void HeroAnimation::Play(HeroAnimationType type) {
    _heroSkinView->SetAnimationTools(nullptr);
    _heroSkinView->Play(HeroAnimationHashes::GetHash(type));
}

Task<> HeroAnimation::PlayAsync(HeroAnimationType type, CancellationToken token) {
    _heroSkinView->SetAnimationTools(nullptr);
    co_await _heroSkinView->PlayAsync(HeroAnimationHashes::GetHash(type), token);
}

void HeroAnimation::SetWalkSpeed(float speed) {
    _heroSkinView->SetWalkSpeed(speed);
}

// With no step sounds configured the adapter is left alone, so walk events cost this component
// nothing.
void HeroAnimation::OnEnable() {
    if (_onEventAdapter && _settings && !_settings->StepsSettings().empty())
        _onEventAdapter->OnAnimationEvent += Bind<&HeroAnimation::OnAnimationEvent>(this);
}

void HeroAnimation::OnDisable() {
    if (_onEventAdapter)
        _onEventAdapter->OnAnimationEvent -= Bind<&HeroAnimation::OnAnimationEvent>(this);
}

void HeroAnimation::OnAnimationEvent(const std::string& name) {
    if (EqualsIgnoringCase(name, "steps"))
        PlayNextStepSound();
}

void HeroAnimation::PlayNextStepSound() {
    const std::vector<sound::EffectSoundSettings>& steps = Settings().StepsSettings();
    if (steps.empty())
        return;
    // Leaves before the index moves, so a hero that comes back into view goes on with the sound
    // that was due.
    if (_camera && !city::CameraUtils::IsVisible(*_camera, Owner().Position(), 2))
        return;
    // Made once, so that a walk's footsteps make nothing anew.
    if (_stepSounds.size() != steps.size()) {
        _stepSounds.clear();
        for (const sound::EffectSoundSettings& step : steps)
            _stepSounds.push_back(step.ToSoundSettings());
    }
    const std::optional<sound::SoundSettingsRuntime>& settings = _stepSounds[size_t(_lastStepSound)];
    // The index moves on even when the entry holds no sound, so an empty entry makes one silent
    // step and does not stall the cycle. With three entries the order is 0, 1, 2, 0.
    _lastStepSound = (_lastStepSound + 1) % int(steps.size());
    if (settings)
        sound::SoundManager::Instance().Play(*settings);
}

} // namespace ember::adventure
