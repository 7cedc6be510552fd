/*
 * Ties a kind of hero work to an animator state and the tools shown with it. The base holds both,
 * and the two final classes split city work from adventure work, where only the latter carries a
 * sound.
 */
#pragma once

#include "engine/assets/AssetRef.h"
#include "session/ConfigBase.h"
#include "sound/SoundSettings.h"

namespace ember::inline engine {
class Template;
}

namespace ember::city {

// What a hero plays, and holds, while doing one kind of work.
class HeroAnimationConfig : public session::ConfigBase {
public:
    const std::string& AnimatorState() const { return _animatorState; }
    const std::vector<AssetRef<Template>>& ToolAssets() const { return _toolAssets; }

private:
    std::string _animatorState;
    std::vector<AssetRef<Template>> _toolAssets;
    DESCRIBE(HeroAnimationConfig, ConfigBase, _animatorState, _toolAssets);
};

// Adds no data to the base; it differs only in being a type of its own.
class CityHeroAnimationConfig final : public HeroAnimationConfig {
    DESCRIBE(CityHeroAnimationConfig, HeroAnimationConfig);
};

class AdventureHeroAnimationConfig final : public HeroAnimationConfig {
public:
    // None for silent work.
    std::optional<sound::SoundSettingsRuntime> ActionSoundSettings() const { return _soundSettings.ToSoundSettings(); }

private:
    // Kept in authored form and converted anew at each call of ActionSoundSettings.
    sound::EffectSoundSettings _soundSettings;
    DESCRIBE(AdventureHeroAnimationConfig, HeroAnimationConfig, _soundSettings);
};

} // namespace ember::city
