/*
 * Decides what a fighter does from moment to moment, each state acting on its fighter through
 * `Root()` and handing over with `SetState`. A selector looks for a target and picks idling,
 * running or attacking; running and attacking lead back to a selector, which chooses afresh.
 * Attacks run as detached coroutines whose delays carry the state's own cancellation token, so
 * leaving the state calls off what is pending. Once a state has handed over it is retired, and
 * should do nothing more than return.
 */
#include "battle/CharacterStates.h"

#include "base/Log.h"
#include "battle/BattleConstants.h"
#include "battle/BattleFx.h"
#include "battle/Bullets.h"
#include "battle/CharacterBase.h"
#include "engine/FrameTime.h"
#include "engine/Waits.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Template.h"
#include "sound/SoundManager.h"

namespace ember::battle {
namespace {

using namespace BattleConstants;

constexpr float RetrySeconds = 0.3f;

void PlaySound(const AssetRef<AudioClip>& clip) {
    if (clip)
        sound::SoundManager::Instance().Play(sound::SoundSettingsRuntime{clip, sound::SoundType::Sfx, clip.Key()});
}

} // namespace

// The clock starts when the state is built, not when it is entered; the callers here do both in
// one go.
CharacterBehaviourStateBase::CharacterBehaviourStateBase(CharacterBase& root)
    : _root(&root), _timeStart(Time().Now()) {}

float CharacterBehaviourStateBase::TimeSpent() const {
    return static_cast<float>(Time().Now() - _timeStart);
}

// Height counts too, and a target at exactly the attack distance is near.
bool CharacterBehaviourStateBase::TargetIsNear(const CharacterBase& target) const {
    return glm::distance(target.Head(), Root().Head()) <= Root().AttackDistance();
}

bool CharacterBehaviourStateBase::AttackCooldownIsOk() const {
    return Root().AttackCooldown().IsCool();
}

bool CharacterBehaviourStateBase::TargetIsAlive(const Handle<CharacterBase>& target) {
    return target && target->IsAlive();
}

void PreBattleState::OnEnter() {
    Root().SetAnimationTrigger(AnimIdle);
    if (const auto& body = Root().GetRigidbody())
        body->SetKinematic(true);
}

// Makes the body dynamic again, as the later states move it by forces.
void PreBattleState::OnExit() {
    if (const auto& body = Root().GetRigidbody())
        body->SetKinematic(false);
}

void SelectorStateBase::FixedStep() {
    // The retry may replace this state from inside its own timer. The character keeps the retired
    // state until its next step or update, so the timer and its callback outlive the call.
    if (_timer)
        _timer->OnUpdate();
}

bool SelectorStateBase::TrySelectNewState() {
    const Handle<CharacterBase> target = Root().FindTarget();
    if (!target) {
        Root().SetState(std::make_shared<IdleState>(Root()));
        return true;
    }
    if (TargetIsNear(*target)) {
        // The one case that chooses nothing: the target is in reach but the cooldown still runs.
        // The fighter waits rather than run closer.
        if (!AttackCooldownIsOk())
            return false;
        EnterAttack(target);
        return true;
    }
    Root().SetState(std::make_shared<MoveToTargetState>(Root(), target));
    return true;
}

// The timer advances only through `FixedStep`, so retries end as soon as the state is no longer
// current.
void SelectorStateBase::StartRetrying() {
    _timer.emplace(Delegate<void()>{this, [this] { TrySelectNewState(); }}, RetrySeconds, false);
}

void MeleeSelectorState::OnEnter() {
    // True means that this state has already been left, so neither the idle animation nor the
    // timer may follow.
    if (TrySelectNewState())
        return;
    Root().SetAnimationTrigger(AnimIdle);
    StartRetrying();
}

void MeleeSelectorState::EnterAttack(const Handle<CharacterBase>& target) {
    Root().SetState(std::make_shared<MeleeAttackState>(Root(), target));
}

RangeSelectorState::RangeSelectorState(CharacterBase& root) : SelectorStateBase(root) {
    // Set up before `OnEnter`, so the timer is there whether or not the first attempt succeeds.
    StartRetrying();
}

void RangeSelectorState::OnEnter() {
    if (!TrySelectNewState())
        Root().SetAnimationTrigger(AnimIdle);
}

void RangeSelectorState::EnterAttack(const Handle<CharacterBase>& target) {
    Root().SetState(std::make_shared<RangeAttackState>(Root(), target));
}

MoveToTargetState::MoveToTargetState(CharacterBase& root, Handle<CharacterBase> target)
    : CharacterBehaviourStateBase(root), _target(std::move(target)) {}

void MoveToTargetState::OnEnter() {
    Root().SetAnimationTrigger(AnimMove);
}

void MoveToTargetState::FixedStep() {
    // Does not attack by itself: the selector checks the cooldown and may pick another target.
    if (!TargetIsAlive(_target) || TargetIsNear(*_target)) {
        Root().SetSelectorState();
        return;
    }
    const Vec3 difference = _target->Position() - Root().Position();
    const float length = glm::length(difference);
    // Guards the division when both stand on the same spot; the force is then zero.
    const Vec3 direction = length <= 1e-5f ? Vec3{} : difference / length;
    // The direction has length 1, so the pull does not depend on the distance: a speed of 3 gives
    // a force of 300 each step, on top of the push from `KeepApart`.
    if (const auto& body = Root().GetRigidbody())
        body->AddForce(direction * Root().Speed() * 100.f);
    Root().FaceAlong(difference);
}

MeleeAttackState::MeleeAttackState(CharacterBase& root, Handle<CharacterBase> target)
    : CharacterBehaviourStateBase(root), _target(std::move(target)) {}

void MeleeAttackState::OnEnter() {
    if (const auto& fx = Root().MeleeFx())
        fx->Play();
    PlaySound(Root().MeleeSoundRef());
    Root().SetAnimationTrigger(AnimMelee);
    // Reads the target unchecked, so the state must be entered with a live handle, as the selector
    // does right after finding it.
    Root().FaceAlong(_target->Position() - Root().Position());
    DelayedHit().Forget();
}

Task<> MeleeAttackState::DelayedHit() {
    const CancellationToken token = Cts().Token();
    // Counted before the wind-up, so a blow that is called off below costs the cooldown too.
    Root().AttackCooldown().OnAction();
    co_await Delay(Root().PreMeleeDuration(), token);
    if (!TargetIsAlive(_target) || !TargetIsNear(*_target)) {
        Root().SetSelectorState();
        co_return;
    }
    _target->Hit(Root().AttackDamage());
    // The wind-up is part of the whole duration: by default 0.3 s before the blow and 0.6 - 0.3 =
    // 0.3 s after it.
    co_await Delay(Root().MeleeDuration() - Root().PreMeleeDuration(), token);
    Root().SetSelectorState();
}

RangeAttackState::RangeAttackState(CharacterBase& root, Handle<CharacterBase> target)
    : CharacterBehaviourStateBase(root), _target(std::move(target)) {}

void RangeAttackState::OnEnter() {
    PlaySound(Root().ShootSoundRef());
    Root().SetAnimationTrigger(AnimShoot);
    Root().FaceAlong(_target->Position() - Root().Position());
    DelayedHit().Forget();
}

Task<> RangeAttackState::DelayedHit() {
    const CancellationToken token = Cts().Token();
    co_await Delay(Root().PreShootDuration(), token);
    if (!TargetIsAlive(_target) || !TargetIsNear(*_target)) {
        Root().SetSelectorState();
        co_return;
    }
    if (const auto& fx = Root().ShootFx())
        fx->Play();
    if (Root().Bullet()) {
        const Handle<SceneObject> shot = Root().Bullet().Load().Instantiate();
        shot->SetPosition(Root().BulletLocator());
        shot->SetRotation({});
        if (const Handle<BulletBase> bullet = shot->GetComponent<BulletBase>()) {
            // Aims at where the target's centre is now; the shot is not told of later movement.
            // The damage goes along as a number, so the shot need not ask its shooter for it.
            bullet->Play(_target->Center(), Root().AttackDamage());
        } else {
            // Nothing would ever fly or remove it; the shooter carries on as if it had missed.
            Log::Error("The shot {} of {} has no BulletBase.", Root().Bullet().Key(), Root().Owner().Name());
            shot->Destroy();
        }
    }
    // Counted only here, so a shot called off during the wind-up leaves the cooldown untouched.
    Root().AttackCooldown().OnAction();
    co_await Delay(Root().ShootDuration() - Root().PreShootDuration(), token);
    Root().SetSelectorState();
}

// Starts no timer and has no step of its own, so only a call from outside can end it.
void IdleState::OnEnter() {
    Root().SetAnimationTrigger(AnimIdle);
}

// By now `SetState` has cancelled the state before it, so an attack's pending delay should not
// bring the fighter back to a selector.
void DieState::OnEnter() {
    Root().SetAnimationTrigger(AnimDie);
}

} // namespace ember::battle
