#pragma once

#include "adventure/entities/IEntity.h"
#include "adventure/ui/VfxEffectType.h"
#include "base/Task.h"
#include "city/config/HeroAnimationConfig.h"
#include "engine/assets/AssetRef.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "sound/SoundSettings.h"

namespace ember::inline engine {
class Animator;
class AnimatorController;
class Renderer;
class Template;
} // namespace ember::inline engine

namespace ember::city {
class CitizenSkin;
}

// Scene components on a map entity's view that play what happens to it. Each is an awaitable reaction with a
// context (the map entity, or the hero who works on it); a template without one simply has no such show, and the
// systems that run them allow for that. A context of the wrong kind ends a reaction at once.
namespace ember::adventure {

class Entity;

class BaseEntityComponent : public Component {
public:
    Task<> ExecuteAsync(Handle<Object> context, CancellationToken token) { return OnExecuteAsync(context, token); }

protected:
    virtual Task<> OnExecuteAsync(Handle<Object> context, CancellationToken token) = 0;
    DESCRIBE(BaseEntityComponent, Component);
};

class TapReactionComponent : public BaseEntityComponent {
    DESCRIBE(TapReactionComponent, BaseEntityComponent);
};

// A short swell of the entity's scale. Taps during one are ignored.
class DefaultTapReactionComponent final : public TapReactionComponent {
private:
    Task<> OnExecuteAsync(Handle<Object> context, CancellationToken token) override;
    Task<> DoScale(Handle<SceneObject> target, float scale, CancellationToken token);

    Vec3 _endScale{1.1f, 1.04f, 1.1f};
    Vec3 _startScale{1};
    DESCRIBE(DefaultTapReactionComponent, TapReactionComponent, _endScale, _startScale);

    Vec3 _currentScale{0};
    bool _inProcess = false;
};

class EntityCreateReactionComponent : public BaseEntityComponent {
    DESCRIBE(EntityCreateReactionComponent, BaseEntityComponent);
};

// Says only that it ran.
class SimpleEntityCreateReactionComponent final : public EntityCreateReactionComponent {
    Task<> OnExecuteAsync(Handle<Object> context, CancellationToken token) override;
    DESCRIBE(SimpleEntityCreateReactionComponent, EntityCreateReactionComponent);
};

class EntityDestroyReactionComponent : public BaseEntityComponent {
    DESCRIBE(EntityDestroyReactionComponent, BaseEntityComponent);
};

// Waits, sets off its effect at the entity's middle, then squashes the entity flat.
class DefaultEntityDestroyReactionComponent final : public EntityDestroyReactionComponent {
public:
    VfxEffectType EffectType() const { return _effectType; }

private:
    Task<> OnExecuteAsync(Handle<Object> context, CancellationToken token) override;
    void PlayEffect(const IEntity& entity) const;

    float _delay = 0;
    bool _scaleEffect = true;
    VfxEffectType _effectType = VfxEffectType::None;
    DESCRIBE(DefaultEntityDestroyReactionComponent, EntityDestroyReactionComponent, _delay, _scaleEffect, _effectType);
};

// A creature's end: a sound, its death animation and a squash.
class AnimatorEntityDestroyReactionComponent final : public EntityDestroyReactionComponent {
public:
    // Game seconds that the death animation is waited for at most.
    static constexpr float Timeout = 5;

private:
    void OnAuthored() override;
    Task<> OnExecuteAsync(Handle<Object> context, CancellationToken token) override;
    Task<> PlayDeathAsync(CancellationToken token, float transition);
    bool IsDying() const;

    bool _scaleEffect = true;
    Handle<Animator> _animator;
    std::string _destroyStateName = "Death";
    std::string _destroyPropertyName = "dead";
    sound::EffectSoundSettings _startDestroySound;
    float _startDestroySoundDelay = 0;
    float _startDestroySoundRadius = 5;
    DESCRIBE(AnimatorEntityDestroyReactionComponent, EntityDestroyReactionComponent, _scaleEffect, _animator,
             _destroyStateName, _destroyPropertyName, _startDestroySound, _startDestroySoundDelay,
             _startDestroySoundRadius);
};

// Run with the hero who works on the entity, for as long as the work shows.
class EntityHeroInteractionComponent : public BaseEntityComponent {
    DESCRIBE(EntityHeroInteractionComponent, BaseEntityComponent);
};

// The hero's work on the entity as its configuration names it, with the work's sound while the entity is in sight.
// A configuration without a state is a content mistake, and the hero takes instead.
class SimpleEntityHeroInteractionComponent final : public EntityHeroInteractionComponent {
private:
    Task<> OnExecuteAsync(Handle<Object> context, CancellationToken token) override;
    void PlayActionSound() const;

    const city::AdventureHeroAnimationConfig* _animationConfig = nullptr;
    DESCRIBE(SimpleEntityHeroInteractionComponent, EntityHeroInteractionComponent, _animationConfig);
};

// Shows and hides the entity with an animation. It switches the entity's object itself.
class EntitySetVisibilityReactionComponent : public Component {
public:
    virtual Task<> SetVisibilityAsync(Handle<IEntity> entity, EntityVisibility visibility, CancellationToken token) = 0;

protected:
    DESCRIBE(EntitySetVisibilityReactionComponent, Component);
};

// Grows the entity up from flat, or squashes it and then hides it. A new change stops the last.
class DefaultEntitySetVisibilityReactionComponent final : public EntitySetVisibilityReactionComponent {
public:
    Task<> SetVisibilityAsync(Handle<IEntity> entity, EntityVisibility visibility, CancellationToken token) override;

private:
    float _fadeInDuration = 0.4f;
    float _fadeOutDuration = 0.4f;
    DESCRIBE(DefaultEntitySetVisibilityReactionComponent, EntitySetVisibilityReactionComponent, _fadeInDuration,
             _fadeOutDuration);

    Tween _tween;
};

// Runs once when the entity and its twin have been made.
class EntityStartComponent : public Component {
public:
    virtual Task<> StartAsync(Handle<IEntity> entity, Handle<Entity> twin, CancellationToken token) = 0;

protected:
    DESCRIBE(EntityStartComponent, Component);
};

// Shows a survivor's people as the citizens they will become: each person's skin of the city stands at one of the
// view's places, in place of the view's own figure, and the first holds the tool. People beyond the places are not
// shown; a skin that does not load leaves its place empty.
class SurvivorViewComponent final : public EntityStartComponent {
public:
    Task<> StartAsync(Handle<IEntity> entity, Handle<Entity> twin, CancellationToken token) override;

private:
    Task<> ShowToolAsync(Handle<city::CitizenSkin> skin, CancellationToken token);

    const AnimatorController* _animatorController = nullptr;
    Handle<SceneObject> _defaultModel;
    AssetRef<Template> _toolReference;
    std::vector<Handle<SceneObject>> _positions;
    DESCRIBE(SurvivorViewComponent, EntityStartComponent, _animatorController, _defaultModel, _toolReference,
             _positions);

    Handle<city::CitizenSkin> _view;
    std::vector<Handle<Renderer>> _renderers;
};

} // namespace ember::adventure
