#include "adventure/ui/effects/VfxEffect.h"

#include "engine/Waits.h"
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
    if (_soundSettings.IsValid())
        sound::SoundUtils::PlaySound(_soundSettings, token, _soundDelay, Owner().Position(), _soundRadius).Forget();
    if (permanent)
        co_return;
    co_await Delay(_lifeTime, token);
    Owner().SetActive(false);
}

} // namespace ember::adventure
