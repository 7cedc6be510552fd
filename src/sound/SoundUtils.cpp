/*
 * Plays a sound and waits for its end, either through SoundManager or straight on a given engine
 * source.
 */
#include "sound/SoundUtils.h"

#include "engine/Waits.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "sound/SoundManager.h"

namespace ember::sound {
namespace {

bool IsInView(Vec3 position, float radius) {
    const Camera* camera = Camera::Main();
    // The box takes full sizes: a radius of 3 makes it 6 wide. Without a main camera nothing
    // counts as in view.
    return camera && camera->GetFrustum().Intersects({position, Vec3(2 * radius)});
}

} // namespace

Task<> SoundUtils::PlaySound(EffectSoundSettings effect, CancellationToken token, float delay,
                             std::optional<Vec3> position, float radius) {
    const std::optional<SoundSettingsRuntime> settings = effect.ToSoundSettings();
    // The view is tested once, before the delay, so a camera that moves meanwhile changes nothing.
    if (!settings || (position && !IsInView(*position, radius)))
        co_return;
    if (delay > 0)
        co_await Delay(delay, token);
    co_await SoundManager::Instance().PlayAsync(*settings);
}

Task<> SoundHelper::PlayAsync(Handle<AudioSource> source) {
    source->Play();
    co_await WaitWhile([source] { return source->IsPlaying(); }, source->DestroyToken());
}

} // namespace ember::sound
