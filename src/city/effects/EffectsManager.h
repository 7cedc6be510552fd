#pragma once

#include "base/Handle.h"
#include "base/Task.h"
#include "session/IManager.h"
#include "session/Reward.h"
#include "sound/SoundSettings.h"
#include "ui/effects/IFlyIconDestination.h"

namespace ember::ui {
class UiFlyIcon;
}

namespace ember::city {

class CityCore;
class SoundsEffectsRuntimeConfig;
struct FlyIconsEffectsConfig;

// Shows rewards flying from where they were earned to their place on the main screen; with no main screen, it is the
// destination itself, in the middle of the window. Callers go through `ui::UIVisualEffects`.
// An effect that is cancelled, as all are when the city is released, vanishes and calls nobody back.
class EffectsManager final : public session::IManager, public ui::IFlyIconDestination {
public:
    EffectsManager();
    ~EffectsManager() override;

    void Initialize();
    void Initialize(const CityCore& core);
    void Release();
    void Dispose() override;

    // The callbacks come when the first icon to have set out lands, and when all have.
    Task<> StartFlyItemUIEffect(std::shared_ptr<const session::IReward> reward, Vec3 startWorldPosition,
                                Action onFirstComplete = {}, Action onLastComplete = {}, CancellationToken token = {});
    // Each reward also shows its amount, and starts when the first icon of the one before has landed.
    Task<> PlayRewardsFlyEffectAsync(session::Rewards rewards, Vec3 startWorldPosition, CancellationToken token = {});

    // None when the sound that is meant for it has no clip.
    std::optional<sound::SoundSettingsRuntime> GetRewardSound(const session::IReward& reward) const;
    void PlayRewardSound(const session::IReward& reward) const;

    Vec3 GetFlyEndPosition(std::string_view id) const override;

private:
    const FlyIconsEffectsConfig& Icons() const;
    CancellationSource LinkToCity(const CancellationToken& token) const;
    Handle<IFlyIconDestination> FindDestination();
    int CountIcons(uint8_t countGrade) const;

    Task<> DropIconAsync(Handle<ui::UiFlyIcon> icon, Vec3 startWorldPosition, CancellationToken token);
    Task<> FlyIconAsync(Handle<ui::UiFlyIcon> icon, Task<> drop, Vec3 end, Action onLanded, CancellationToken token);
    Task<> PlayResourceAddEffectAsync(session::RewardDescription description, Vec3 worldPosition,
                                      CancellationToken token);

    const FlyIconsEffectsConfig* _iconConfig = nullptr;
    std::unique_ptr<SoundsEffectsRuntimeConfig> _soundsConfig;
    // Exists while a city is loaded.
    std::optional<CancellationSource> _cancellationTokenSource;
};

} // namespace ember::city
