#pragma once

#include "base/OrderedMap.h"
#include "city/config/CitySoundConfig.h"
#include "engine/Math.h"
#include "engine/animation/AnimationCurve.h"
#include "session/ConfigBase.h"
#include "session/ItemId.h"

#include <map>

namespace ember::inline engine {
class Template;
}

namespace ember::city {

// How a reward's icons drop where it was earned, and then fly. Times are in seconds; a pair of them is a range to draw
// from. The curves run over the progress of the drop or the flight, from 0 to 1.
struct FlyIconsEffectsConfig {
    // Of a `UiFlyIcon`. Without it nothing is shown.
    const Template* IconTemplate = nullptr;
    // Of a `ResourceAddedFx`.
    const Template* ResourceTemplate = nullptr;

    float DropDelay = 0.1f;
    Vec2 DropDuration{1};
    // Upwards, and towards the middle of the screen, in canvas units.
    AnimationCurve DropBounceCurve;
    AnimationCurve DropBounceXCurve;
    AnimationCurve DropScaleCurve;
    AnimationCurve DropAlphaCurve;

    float FlyDelay = 0.1f;
    Vec2 FlyDuration{1};
    // Where the path's control point may lie, as shares of the way along x and y. Equal shares give a straight path.
    Vec2 FlyMinOffsetRatio{0.5f};
    Vec2 FlyMaxOffsetRatio{0.5f};
    AnimationCurve FlyAlphaCurve;
    AnimationCurve FlyScaleCurve;

    // The number of icons for a reward with no count grade, and by the grade in hundredths for one that has it.
    int CountInstances = 10;
    AnimationCurve CountInstancesGrade;

    DESCRIBE(FlyIconsEffectsConfig, void, IconTemplate, ResourceTemplate, DropDelay, DropDuration, DropBounceCurve,
             DropBounceXCurve, DropScaleCurve, DropAlphaCurve, FlyDelay, FlyDuration, FlyMinOffsetRatio,
             FlyMaxOffsetRatio, FlyAlphaCurve, FlyScaleCurve, CountInstances, CountInstancesGrade);
};

using ItemSoundsDictionary = OrderedMap<session::ItemId, sound::EffectSoundSettings>;

// What is heard when a reward's icons appear.
struct SoundsEffectsConfig {
    sound::EffectSoundSettings DefaultDropSound;
    sound::EffectSoundSettings HeroShardDropSound;
    std::vector<CityResourceSound> CityResourceDropSounds;
    ItemSoundsDictionary ItemDropSounds;

    DESCRIBE(SoundsEffectsConfig, void, DefaultDropSound, HeroShardDropSound, CityResourceDropSounds, ItemDropSounds);
};

class EffectsConfig final : public session::ConfigBase {
public:
    const FlyIconsEffectsConfig& IconsConfig() const { return _iconsConfig; }
    const SoundsEffectsConfig& SoundsConfig() const { return _soundsConfig; }

private:
    FlyIconsEffectsConfig _iconsConfig;
    SoundsEffectsConfig _soundsConfig;
    DESCRIBE(EffectsConfig, ConfigBase, _iconsConfig, _soundsConfig);
};

// The drop sounds, with those of the loaded city laid over the common ones. Of two for one resource the later counts.
class SoundsEffectsRuntimeConfig {
public:
    explicit SoundsEffectsRuntimeConfig(const SoundsEffectsConfig& config);

    void Initialize(const std::vector<CityResourceSound>& citySounds);
    void Release() { CurrentCityResourceDropSounds.clear(); }
    // Null for a resource that has no sound of its own.
    const sound::EffectSoundSettings* TryGetDropSound(const std::string& guid) const;

    sound::EffectSoundSettings DefaultDropSound;
    sound::EffectSoundSettings HeroShardDropSound;
    std::map<std::string, sound::EffectSoundSettings> CommonCityResourceDropSounds;
    std::map<std::string, sound::EffectSoundSettings> CurrentCityResourceDropSounds;
    ItemSoundsDictionary ItemDropSounds;
};

} // namespace ember::city
