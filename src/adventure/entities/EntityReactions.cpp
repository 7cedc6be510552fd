/*
 * Plays what happens to a map entity as coroutines that a caller awaits under a cancellation
 * token. Height changes go through TweenScaleY, and tweens are awaited through WaitOrStop, which
 * turns a cancelled wait into a returned true that the caller may act on or ignore. An entity, its
 * scene object or its twin can vanish during a wait, so handles are tested again afterwards, or
 * the data is copied beforehand. The destroy effect, the hero's work sound and the survivors'
 * skins need services from AdventureManager::Instance() and are skipped without them.
 */
#include "adventure/entities/EntityReactions.h"

#include "adventure/AdventureContext.h"
#include "adventure/AdventureManager.h"
#include "adventure/ecs/runtime/Entity.h"
#include "adventure/entities/EntityUtils.h"
#include "adventure/entities/MapEntity.h"
#include "adventure/heroes/HeroAnimation.h"
#include "adventure/heroes/HeroEntity.h"
#include "adventure/systems/survivors/SurvivorComponents.h"
#include "adventure/ui/effects/VfxEffect.h"
#include "adventure/ui/effects/VfxEffectsController.h"
#include "base/Log.h"
#include "city/config/CitizenParamsConfig.h"
#include "city/config/CityConfig.h"
#include "city/root/CityCore.h"
#include "city/view/CameraUtils.h"
#include "city/view/CitizenSkin.h"
#include "engine/FrameTime.h"
#include "engine/Waits.h"
#include "engine/animation/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "foundation/SceneExtensions.h"
#include "session/AssetHelper.h"
#include "sound/SoundManager.h"
#include "sound/SoundUtils.h"

namespace ember::adventure {
namespace {

// Moves the y of the target's local scale, for as long as `owner` lives.
Tween TweenScaleY(const Handle<Object>& owner, Handle<SceneObject> target, float to, float duration, Ease ease) {
    // The start height is read here, when the tween is made, so a caller that wants another start
    // must set the scale first. The target must be alive at this point.
    const float from = target->LocalScale().y;
    return TweenValue<float>(owner, from, to, duration,
                             {owner.Get(),
                              [target](float y) {
                                  if (!target)
                                      return;
                                  // The scale is read afresh at each step and only y is replaced,
                                  // so changes made to x and z in the meantime survive.
                                  Vec3 scale = target->LocalScale();
                                  scale.y = y;
                                  target->SetLocalScale(scale);
                              }})
        .SetEase(ease);
}

// True when the wait was cancelled; the tween then stops where it is.
Task<bool> WaitOrStop(Tween tween, CancellationToken token) {
    try {
        co_await tween.Wait(token);
        co_return false;
    } catch (const CancelledError&) {
        // Without this the tween would go on moving its target after the caller has moved on.
        // Other exceptions pass through and leave the tween alone.
        tween.Kill();
        co_return true;
    }
}

IEntity* AsEntity(const Handle<Object>& context) {
    // An empty handle and a context of another class both come out as null, so callers need one
    // test.
    return dynamic_cast<IEntity*>(context.Get());
}

} // namespace

Task<> DefaultTapReactionComponent::OnExecuteAsync(Handle<Object> context, CancellationToken token) {
    if (_inProcess)
        co_return;
    _inProcess = true;
    // Either token ends the swell: the caller's or the component's own.
    const CancellationSource linked = CancellationSource::Linked({token, DestroyToken()});
    std::exception_ptr failure;
    try {
        if (IEntity* entity = AsEntity(context))
            co_await DoScale(&entity->AsWorldEntity().Owner(), entity->Scale(), linked.Token());
    } catch (...) {
        // The exception is held until the flag is cleared; if it left at once, _inProcess would
        // stay true and later taps would be ignored.
        failure = std::current_exception();
    }
    _inProcess = false;
    if (failure)
        std::rethrow_exception(failure);
}

Task<> DefaultTapReactionComponent::DoScale(Handle<SceneObject> target, float scale, CancellationToken token) {
    // The entity's own scale replaces whatever _startScale held, and _endScale acts as a factor on
    // it. With a scale of 2 the swell peaks at (2.2, 2.08, 2.2) and returns to (2, 2, 2).
    _currentScale = _startScale = Vec3(scale);
    const Delegate<void(Vec3)> apply{this, [this, target](Vec3 value) {
                                         _currentScale = value;
                                         if (target)
                                             target->SetLocalScale(value);
                                     }};
    co_await WaitOrStop(TweenValue<Vec3>(this, _currentScale, _endScale * scale, 0.15f, apply), token);
    // Starts from _currentScale, which the first tween kept up to date, so a swell that was cut
    // short shrinks from where it stopped without a jump.
    co_await WaitOrStop(TweenValue<Vec3>(this, _currentScale, _startScale, 0.15f, apply), token);
    // The results of both waits are ignored, so this also runs after a cancellation and puts the
    // exact scale back.
    if (target) {
        _currentScale = _startScale;
        target->SetLocalScale(_startScale);
    }
}

Task<> SimpleEntityCreateReactionComponent::OnExecuteAsync(Handle<Object> context, CancellationToken) {
    // Stays "null" when the context is empty. A scene object gives its own name, a component that
    // of its owner, and anything else the name of its class.
    std::string name = "null";
    if (const auto* object = dynamic_cast<const SceneObject*>(context.Get()))
        name = object->Name();
    else if (const auto* component = dynamic_cast<const Component*>(context.Get()))
        name = component->Owner().Name();
    else if (const Object* other = context.Get())
        name = DiagnosticName(typeid(*other));
    Log::Warning("Create: {}", name);
    co_return;
}

Task<> DefaultEntityDestroyReactionComponent::OnExecuteAsync(Handle<Object> context, CancellationToken token) {
    // The entity may be destroyed during the delay.
    const Handle<IEntity> entity = AsEntity(context);
    if (!entity)
        co_return;
    // Taken before the delay, so that the test after it can tell whether the object is still
    // there.
    const Handle<SceneObject> target = &entity->AsWorldEntity().Owner();
    if (_delay > 0)
        co_await Delay(_delay, token);
    token.ThrowIfCancellationRequested();
    if (!entity || !target)
        co_return;
    // The effect is placed before the squash changes the entity's height, and it is not awaited,
    // so both show together.
    if (_effectType != VfxEffectType::None)
        PlayEffect(*entity);
    if (_scaleEffect && target) {
        const Tween squash = TweenScaleY(&Owner(), target, 0.1f, 0.4f, Ease::InBack);
        // Here a cancelled squash is passed on as an exception, so the awaiting caller can tell it
        // from a finished one.
        if (co_await WaitOrStop(squash, token))
            throw CancelledError();
    }
}

void DefaultEntityDestroyReactionComponent::PlayEffect(const IEntity& entity) const {
    const AdventureManager* manager = AdventureManager::Instance();
    VfxEffectsController* effects = manager ? manager->Context().VfxEffectsController() : nullptr;
    if (!effects)
        return;
    const auto middle = EntityUtils::GetPivot(entity.AsWorldEntity(), city::PivotType::Middle);
    const std::optional<Vec3> position = middle ? middle->TryGetWorldPosition() : std::nullopt;
    // Without a middle pivot, or when that pivot has no position, the effect plays at the entity's
    // own position.
    effects->Play(_effectType, {.Position = position.value_or(entity.WorldPosition()),
                                .Scale = Vec3(1),
                                .Rotation = Quat(1, 0, 0, 0),
                                .Delay = 0,
                                .Duration = EffectDuration::Default});
}

void AnimatorEntityDestroyReactionComponent::OnAuthored() {
    // An animator that is already set wins; otherwise the children are searched, inactive ones
    // included.
    if (!_animator)
        _animator = Owner().GetComponentInChildren<Animator>(Inactive::Include);
}

Task<> AnimatorEntityDestroyReactionComponent::OnExecuteAsync(Handle<Object> context, CancellationToken token) {
    IEntity* entity = AsEntity(context);
    if (!entity)
        co_return;
    // After the waits below only this handle is used, not the raw entity pointer, which may no
    // longer be valid by then.
    const Handle<SceneObject> target = &entity->AsWorldEntity().Owner();
    if (_startDestroySound.IsValid())
        static_cast<void>(sound::SoundUtils::PlaySound(_startDestroySound, {}, _startDestroySoundDelay,
                                                       Owner().Position(), _startDestroySoundRadius));
    // The squash waits for the death animation, while the sound above simply runs alongside.
    co_await PlayDeathAsync(token, 0.1f);
    if (_scaleEffect && target)
        co_await WaitOrStop(TweenScaleY(&Owner(), target, 0.1f, 0.4f, Ease::InBack), token);
}

Task<> AnimatorEntityDestroyReactionComponent::PlayDeathAsync(CancellationToken token, float transition) {
    if (!_animator)
        co_return;
    _animator->SetBool(_destroyPropertyName, true);
    _animator->CrossFade(_destroyStateName, transition);
    // The limit keeps an animator that never leaves its transition from holding the caller: a
    // death begun at 12 is waited for until 17 at the latest.
    const double until = Time().Now() + Timeout;
    co_await WaitWhile({this, [this, until] { return IsDying() && Time().Now() < until; }}, token);
}

bool AnimatorEntityDestroyReactionComponent::IsDying() const {
    if (!_animator)
        return false;
    // During the cross-fade the current state may still be the old one, so the name test below
    // would report the death as over before it had begun.
    if (_animator->IsInTransition(0))
        return true;
    const AnimatorStateInfo state = _animator->CurrentState(0);
    // A clip of 2 seconds counts as played out at 1.98. Any state other than the death state also
    // ends the wait.
    return state.name == _destroyStateName && state.normalizedTime < 0.99f;
}

Task<> DefaultEntitySetVisibilityReactionComponent::SetVisibilityAsync(Handle<IEntity> entity,
                                                                       EntityVisibility visibility,
                                                                       CancellationToken token) {
    if (!entity || entity->IsDestroyed())
        co_return;
    const float scale = entity->Scale();
    const Handle<SceneObject> target = &entity->AsWorldEntity().Owner();
    // Stopped first, so that two tweens never write the same height against each other.
    _tween.Kill();
    _tween = {};
    if (visibility == EntityVisibility::Invisible) {
        _tween = TweenScaleY(&Owner(), target, 0.1f, _fadeOutDuration, Ease::InBack);
        co_await WaitOrStop(_tween, token);
        // The wait's result is ignored, so a cancelled fade still hides the object.
        if (Handle<Component>(this))
            Owner().SetActive(false);
    } else if (visibility == EntityVisibility::Visible || visibility == EntityVisibility::Partial) {
        // Flattened before it is switched on, so the full figure does not flash up, and before the
        // tween is made, which takes its start height from here. With a scale of 2, y grows from
        // 0.1 to 2.
        target->SetLocalScale({scale, 0.1f, scale});
        Owner().SetActive(true);
        _tween = TweenScaleY(&Owner(), target, scale, _fadeInDuration, Ease::OutBack);
        co_await WaitOrStop(_tween, token);
    }
}

Task<> SurvivorViewComponent::StartAsync(Handle<IEntity>, Handle<Entity> twin, CancellationToken token) {
    const AdventureSurvivor* survivor = twin ? twin->TryGet<AdventureSurvivor>() : nullptr;
    const AdventureManager* manager = AdventureManager::Instance();
    if (!survivor || survivor->Items.empty() || !manager || !manager->Context().CityCore())
        co_return;
    // Copied before the first wait, which the twin may not outlive.
    const std::vector<AdventureSurvivor::Item> people = survivor->Items;
    const auto& skins = manager->Context().CityCore()->GetCityConfig().CitizenParamsConfig().SkinsParams();
    const std::vector<AssetRef<Template>> male = skins.MaleSkins();
    const std::vector<AssetRef<Template>> female = skins.FemaleSkins();
    // Reached only when there are people to show; the early return above leaves the view's own
    // figure standing.
    if (_defaultModel)
        _defaultModel->SetActive(false);
    const size_t count = std::min(people.size(), _positions.size());
    for (size_t index = 0; index < count; ++index) {
        const AdventureSurvivor::Item& person = people[index];
        // Everyone who is not Female draws from the male list.
        const std::vector<AssetRef<Template>>& list = person.Gender == city::CitizenGender::Female ? female : male;
        const Handle<SceneObject> place = _positions[index];
        if (list.empty() || !place)
            continue;
        // A negative id counts as 0 and a large one wraps round: id 7 in a list of 5 gives look 2.
        const AssetRef<Template>& look = list[size_t(std::max(person.SkinId, 0)) % list.size()];
        Handle<SceneObject> copy;
        try {
            copy = co_await session::AssetHelper::InstantiateTemplateAsync(look, place, token);
        } catch (const CancelledError&) {
            // Cancellation ends the whole start, whereas another failed load costs only this one
            // person.
            throw;
        } catch (const std::exception& error) {
            Log::Warning("A survivor's skin '{}' could not be shown: {}", look.Key(), error.what());
            continue;
        }
        const Handle<city::CitizenSkin> skin = copy ? copy->GetComponent<city::CitizenSkin>() : nullptr;
        if (!skin) {
            // A copy without a CitizenSkin cannot be animated here, so it is removed rather than
            // left standing.
            if (copy)
                copy->Destroy();
            continue;
        }
        // Switched on only once the skin is there, so a person who is skipped does not open a
        // place.
        place->SetActive(true);
        _view = skin;
        skin->Owner().SetLocalPosition(Vec3(0));
        skin->InitializeAnimations(_animatorController, {});
        // Tied to the first person, not to the first skin that loads: if person 0 is skipped,
        // nobody gets the tool.
        if (index == 0 && _toolReference)
            co_await ShowToolAsync(skin, token);
    }
}

Task<> SimpleEntityHeroInteractionComponent::OnExecuteAsync(Handle<Object> context, CancellationToken token) {
    // A context that is no hero, or a hero without a HeroAnimation, ends in the same empty handle.
    const Handle<HeroEntity> hero = context.As<HeroEntity>();
    const Handle<HeroAnimation> animation = hero ? hero->TryGetProperty<HeroAnimation>() : Handle<HeroAnimation>();
    if (!animation)
        co_return;
    if (!_animationConfig || _animationConfig->AnimatorState().empty()) {
        Log::Error("Entity {} has empty _animationConfig", Owner().Name());
        co_await animation->CrossFadeAsync(HeroAnimationType::Take, token);
        co_return;
    }
    // Must follow the check above, because it reads _animationConfig without testing it.
    PlayActionSound();
    co_await animation->CrossFadeAsync(_animationConfig, token);
}

// Heard only while the camera sees some of the box that the entity's first collider fills.
void SimpleEntityHeroInteractionComponent::PlayActionSound() const {
    const Handle<EntityBoundsComponent> bounds = GetComponent<EntityBoundsComponent>();
    const std::optional<sound::SoundSettingsRuntime> sound = _animationConfig->ActionSoundSettings();
    const AdventureManager* manager = AdventureManager::Instance();
    const city::CameraController* camera = manager ? manager->Context().CameraController() : nullptr;
    if (!bounds || bounds->Colliders().empty() || !bounds->Colliders().front() || !sound || !camera)
        return;
    // Decided once, as the work starts; a camera that moves there later does not bring the sound
    // in.
    if (city::CameraUtils::IsVisible(*camera, bounds->Colliders().front()->WorldBounds()))
        sound::SoundManager::Instance().Play(*sound);
}

// The tool's own parts are left out of the circle that highlights the survivor.
Task<> SurvivorViewComponent::ShowToolAsync(Handle<city::CitizenSkin> skin, CancellationToken token) {
    // Without a first tool locator there is no hand to attach to, and the survivor stands without
    // the tool.
    if (!skin || skin->ToolLocators().empty() || !skin->ToolLocators().front())
        co_return;
    const Handle<SceneObject> hand = skin->ToolLocators().front();
    const Handle<SceneObject> tool =
        co_await session::AssetHelper::InstantiateTemplateAsync(_toolReference, hand, token);
    if (!tool)
        co_return;
    for (const Handle<Renderer>& renderer : tool->GetComponentsInChildren<Renderer>(Inactive::Include)) {
        _renderers.push_back(renderer);
        // Reuses an effect component that the renderer's object already has, so none is doubled.
        GameObjectExtensions::GetOrAddComponent<VfxEffectComponent>(renderer->Owner())->SetIgnoreHighlight(true);
    }
}

} // namespace ember::adventure
