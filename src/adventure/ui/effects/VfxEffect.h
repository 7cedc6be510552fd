#pragma once

#include "adventure/ui/VfxEffectType.h"
#include "engine/Math.h"
#include "engine/scene/Component.h"
#include "sound/SoundSettings.h"

#include <memory>
#include <optional>

namespace ember::inline engine {
class Material;
class MeshRenderer;
} // namespace ember::inline engine

namespace ember::adventure {

// Whether a played effect goes back to its pool after its life time, or stays until it is removed.
enum class EffectDuration : int32_t { Default = 0, Permanent = 1 };
DESCRIBE_ENUM(EffectDuration, Default, Permanent);

// Where and how one effect plays.
struct VfxEffectContext {
    Vec3 Position{0};
    // Its local scale and rotation, when given.
    std::optional<Vec3> Scale;
    std::optional<Quat> Rotation;
    // Seconds before it shows.
    float Delay = 0;
    EffectDuration Duration = EffectDuration::Default;
    // The object that a circle lies under, which takes it along when it goes.
    Handle<const SceneObject> Around;
};

// The root of a pooled effect's template: shows the effect, plays its sound and hides it again after its life time.
// The effects controller places and plays it; it is inactive while it waits in its pool.
class VfxEffect final : public Component {
public:
    // Ends with the object's destruction.
    void StartPlay(VfxEffectContext context);
    // A permanent effect ends as soon as it shows, and stays shown.
    Task<> PlayAsync(VfxEffectContext context, CancellationToken token);
    void StopPlay() { Owner().SetActive(false); }

    float LifeTime() const { return _lifeTime; }

private:
    float _lifeTime = 1;
    sound::EffectSoundSettings _soundSettings;
    float _soundDelay = 0;
    float _soundRadius = 5;
    DESCRIBE(VfxEffect, Component, _lifeTime, _soundSettings, _soundDelay, _soundRadius);
};

// A colour that swings between nothing and the renderer's own, once every 2π / `_frequency` seconds of game time,
// starting at half. It gives the renderer a material of its own, so nothing else that shares the original pulses,
// and gives the original back when it goes.
// Without a mesh renderer it switches itself off.
class VfxPulse final : public Component {
public:
    Color CurrentColor() const;
    // As authored; without one it takes the renderer on its own object.
    const Handle<MeshRenderer>& Renderer() const { return _meshRenderer; }

private:
    void OnCreated() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDestroy() override;

    Handle<MeshRenderer> _meshRenderer;
    float _frequency = 1;
    DESCRIBE(VfxPulse, Component, _meshRenderer, _frequency);

    std::shared_ptr<const Material> _original;
    std::shared_ptr<Material> _material;
    Color _startColor{1, 1, 1, 1};
    double _startTime = 0;
};

// Put on a part of a map object's view that the circle under a highlighted object should not take into account.
class VfxEffectComponent final : public Component {
public:
    bool IgnoreHighlight() const { return _ignoreHighlight; }
    void SetIgnoreHighlight(bool ignore) { _ignoreHighlight = ignore; }

private:
    bool _ignoreHighlight = false;
    DESCRIBE(VfxEffectComponent, Component, _ignoreHighlight);
};

} // namespace ember::adventure
