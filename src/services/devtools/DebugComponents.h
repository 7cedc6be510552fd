#pragma once

#include "engine/scene/Component.h"

namespace ember::inline engine {
class AnimationClip;
class Animator;
class AnimatorController;
class CommandBuffer;
class Material;
class Mesh;
} // namespace ember::inline engine

// To be put on an object while looking into something. The game's own content has none of them.
namespace ember::services {

// Outlines its object's rectangle in red, over everything.
class ScreenRectDebug final : public Component {
    void OnEnable() override;
    void OnDisable() override;
    void Draw(CommandBuffer& commands);
    DESCRIBE(ScreenRectDebug, Component);

    std::shared_ptr<Material> _lineMaterial;
    std::shared_ptr<Mesh> _lines;
};

// Plays a clip or one of two controllers, by `AnimIndex`. Once disabled it stays stopped.
class PlayablesTestMixAnimator final : public Component {
public:
    Handle<engine::Animator> Animator;
    const AnimationClip* Clip = nullptr;
    const AnimatorController* Controller1 = nullptr;
    const AnimatorController* Controller2 = nullptr;
    int AnimIndex = 0;
    float Speed = 1;
    DESCRIBE(PlayablesTestMixAnimator, Component, Animator, Clip, Controller1, Controller2, AnimIndex, Speed);

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
};

// Mixes two clips on its object's animator. Once disabled it stays stopped.
class PlayablesTestMixClips final : public Component {
public:
    const AnimationClip* Clip0 = nullptr;
    const AnimationClip* Clip1 = nullptr;
    // The share of `Clip1`.
    float Weight = 0;
    DESCRIBE(PlayablesTestMixClips, Component, Clip0, Clip1, Weight);

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
};

} // namespace ember::services
