/*
 * Runs a fighter through a battle: sets it up from its data, switches its states, takes blows,
 * shows the damage and pushes it clear of its neighbours. `Initialize` has to come first, since
 * health, reach and target search read the data and the core that it stores. Each fixed step then
 * frees the states left earlier, applies the push and steps the current state. Damage comes in
 * through `Hit`, which lowers the health and, at 0 or below, tells the core, schedules the removal
 * of the object and enters `DieState`. Heroes and enemies differ in their facing, their list of
 * opponents and the core's method that hears of their death.
 */
#include "battle/CharacterBase.h"

#include "base/Error.h"
#include "base/Log.h"
#include "battle/BattleConstants.h"
#include "battle/BattleCore.h"
#include "battle/BattleEvents.h"
#include "battle/BattleFx.h"
#include "battle/CharacterStates.h"
#include "engine/FrameTime.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Template.h"
#include "engine/text/Text.h"
#include "foundation/GlobalEventManager.h"
#include "foundation/Random.h"

#include <algorithm>
#include <fmt/format.h>

namespace ember::battle {

// The order matters: `SetHealth` needs `_data` for the bar's share, `InitializeInternal` logs from
// it, and the first state comes last, when all that it may read through `Root()` is set.
void CharacterBase::Initialize(const CharacterData& data, Vec3 startPosition, BattleCore& core) {
    _core = &core;
    _data = &data;
    if (!(data.Health() > 0))
        Log::Warning("The fighter {} is given no health, and falls to the first blow.", Owner().Name());
    SetHealth(HealthMax());
    _attackCooldown = CooldownTimer(data.AttackCooldown());
    SetPosition(startPosition);
    InitializeInternal();
    SetState(std::make_shared<PreBattleState>(*this));
}

// The body's place wins over the object's, and `SetPosition` follows the same choice, so both
// speak of the same thing.
Vec3 CharacterBase::Position() const {
    return _rigidbody ? _rigidbody->Position() : Owner().Position();
}

void CharacterBase::SetPosition(Vec3 position) {
    if (_rigidbody)
        _rigidbody->MovePosition(position);
    else
        Owner().SetPosition(position);
}

Vec3 CharacterBase::Center() const {
    return _center ? _center->Position() : Position();
}

Vec3 CharacterBase::Head() const {
    return _head ? _head->Position() : Position();
}

// Falls back twice: to the centre, and from there to the plain position.
Vec3 CharacterBase::BulletLocator() const {
    return _bulletLocator ? _bulletLocator->Position() : Center();
}

// A fighter with no health would be neither alive nor dead, and nobody could end the fight.
float CharacterBase::HealthMax() const {
    return _data->Health() > 0 ? _data->Health() : 1;
}

// `_health` is already the new value when the event goes out, so a listener that asks the fighter
// agrees with the event.
void CharacterBase::SetHealth(float health) {
    const float old = std::exchange(_health, health);
    GlobalEventManager::Publish(HeroHealthChangedEvent{this, old, health});
    if (_healthBar)
        _healthBar->SetFillAmount(HealthProgress());
}

void CharacterBase::HideHealthBar() {
    if (!_healthBar)
        return;
    // Switches off the whole canvas above the bar, not just the image that `SetHealth` fills.
    if (const auto canvas = _healthBar->Owner().GetComponentInParent<Canvas>())
        canvas->Owner().SetActive(false);
}

int CharacterBase::Strength() const {
    return SaturatingCast(_data->Strength());
}

// `OnEnter` may call this again: a selector that finds its target far off enters
// `MoveToTargetState` before its own `OnEnter` returns. The selector then waits in `_retired`,
// still alive for the rest of its hook, and `_state` is already the newer state when the outer
// call reads it for the label.
void CharacterBase::SetState(std::shared_ptr<CharacterBehaviourStateBase> state) {
    if (_state) {
        _state->OnExit();
        _state->Cts().Cancel();
        _retired.push_back(std::move(_state));
    }
    _state = std::move(state);
    _state->OnEnter();
    if (_statusText)
        _statusText->SetText(_state->TypeName());
}

void CharacterBase::SetSelectorState() {
    using enum city::CharacterBehaviourType;
    switch (BehaviourType()) {
    case Melee: SetState(std::make_shared<MeleeSelectorState>(*this)); return;
    case Range: SetState(std::make_shared<RangeSelectorState>(*this)); return;
    }
    // Reached only by a value outside the enum, as every named case returns.
    throw OutOfRangeError("A fighter cannot behave as {}.", static_cast<int>(BehaviourType()));
}

void CharacterBase::SetAnimationTrigger(std::string_view name) {
    if (!_animator)
        return;
    using namespace BattleConstants;
    // States can follow one another within one call, so a trigger set by an earlier one may still
    // be pending. Clearing them all leaves just the new one to act.
    for (const char* other : {AnimIdle, AnimMove, AnimMelee, AnimShoot, AnimDie})
        _animator->ResetTrigger(other);
    _animator->SetTrigger(name);
}

// Dropping the height keeps the model upright. A direction with next to no length on the ground
// gives nothing to look along, so the old facing stays.
void CharacterBase::FaceAlong(Vec3 direction) {
    direction.y = 0;
    if (_rotateTransform && SquaredLength(direction) > 1e-10f)
        _rotateTransform->SetRotation(LookRotation(direction));
}

void CharacterBase::Hit(float damage) {
    if (_health <= 0)
        return;
    // The random factor could take a blow just above the defence below 1, or below 0, which would heal.
    const float finalDamage =
        damage <= Defense() ? 1.f : std::max(Random::Generator().NextRange(0.9f, 1.1f) * damage - Defense(), 1.f);
    SetHealth(_health - finalDamage);
    // The health is lowered first, so `IsAlive` is already false when `OnDie` tells the core. The
    // killing blow still shows its number below, because the object is destroyed only after a
    // delay.
    if (_health <= 0)
        OnDie(finalDamage);
    else
        OnHit(finalDamage);
    ShowDamage(finalDamage);
}

void CharacterBase::ShowDamage(float finalDamage) {
    if (const Handle<SceneObject> fx = MakeHitFlash(Center()))
        fx->Destroy(BattleConstants::HitFxDuration);
    const Vec3 wanted = Head() + NextNumberPlace();
    if (const Handle<SceneObject> number = MakeDamageNumber(_core ? _core->FreeNumberPlace(wanted) : wanted,
                                                            std::max(SaturatingCast(std::round(finalDamage)), 1))) {
        number->Destroy(1);
        if (_core)
            _core->AddNumber(number);
    }
}

Handle<SceneObject> CharacterBase::MakeHitFlash(Vec3 at) const {
    if (!_hitFx)
        return {};
    const Handle<SceneObject> fx = _hitFx.Load().Instantiate();
    fx->SetPosition(at);
    if (const auto effect = fx->GetComponent<BattleFxBase>())
        effect->Play();
    return fx;
}

Handle<SceneObject> CharacterBase::MakeDamageNumber(Vec3 at, int damage) const {
    if (!_damageNumber)
        return {};
    const Handle<SceneObject> number = _damageNumber.Load().Instantiate();
    number->SetPosition(at);
    if (const auto label = number->GetComponentInChildren<Text>())
        label->SetText(fmt::format("{}", damage));
    return number;
}

Vec3 CharacterBase::NextNumberPlace() {
    const double now = Time().Now();
    // Only numbers younger than `_numberRiseSeconds` count, so a pause between blows starts again
    // from the plain offset.
    std::erase_if(_numbersShown, [&](double born) { return now - born >= _numberRiseSeconds; });
    const auto rising = static_cast<float>(_numbersShown.size());
    _numbersShown.push_back(now);
    // The size now includes the new number. With the default step the first goes to the offset
    // itself, the second 0.45 to one side and 0.5 up, the third 0.45 to the other side and 1 up.
    const float side = _numbersShown.size() % 2 == 0 ? 1.f : -1.f;
    return _numberOffset + (rising == 0 ? Vec3(0) : Vec3(_numberStep.x * side, _numberStep.y * rising, _numberStep.z));
}

// Moves this fighter alone; a neighbour makes way in its own step, if its state lets it. The
// kinematic body of `PreBattleState` is left on its slot.
void CharacterBase::KeepApart() {
    if (!_rigidbody || _rigidbody->IsKinematic() || !IsAlive() || !_core || !_state || _state->HoldsGround())
        return;
    const Vec3 own = Position();
    const bool hero = ComponentCast<HeroCharacter>(this) != nullptr;
    Vec3 push(0);
    // `turn` sends the push a little aside, the earlier and the later of two allies to opposite sides, so that one who
    // stands right behind another goes round rather than wait; `onSpot` parts two who stand on the very same spot.
    const auto away = [&](const CharacterBase& other, float room, float turn, Vec3 onSpot) {
        Vec3 apart = own - other.Position();
        apart.y = 0;
        const float distance = glm::length(apart);
        // Also covers a room of 0, which turns the push off and never reaches the division by
        // `room`.
        if (distance >= room)
            return;
        Vec3 direction = distance > 1e-4f ? apart / distance : onSpot;
        direction = Vec3(direction.x * std::cos(turn) - direction.z * std::sin(turn), 0,
                         direction.x * std::sin(turn) + direction.z * std::cos(turn));
        // Grows in proportion to the overlap: at 1.15 from an ally, half the default room of 2.3,
        // the force is 900 / 2 = 450. Pushes from several neighbours add up.
        push += direction * (_keepApartForce * (room - distance) / room);
    };
    const auto side = [&](const auto& fighters, bool allies) {
        // Stays true until the loop passes this fighter itself, so two allies see each other with
        // opposite values. That holds only while both read the list in the same order.
        bool before = true;
        for (const auto& fighter : fighters) {
            const CharacterBase* other = fighter.Get();
            if (other == this)
                before = false;
            else if (other && other->IsAlive() && allies)
                away(*other, _allyRoom, before ? 0.6f : -0.6f, Vec3(before ? 1 : -1, 0, 0));
            else if (other && other->IsAlive())
                away(*other, _foeRoom, 0, Vec3(0, 0, hero ? 1 : -1));
        }
    };
    side(_core->Heroes, hero);
    side(_core->Enemies, !hero);
    if (push != Vec3(0))
        _rigidbody->AddForce(push);
}

// `SetState` comes after the core's notice, so the core is told while the old state is still
// current. Entering `DieState` then cancels that state, along with any blow it was still
// preparing.
void CharacterBase::OnDie(float finalDamage) {
    OnDieInternal(finalDamage);
    Owner().Destroy(BattleConstants::DieAnimationDuration);
    SetState(std::make_shared<DieState>(*this));
}

// No state hook is running at this point, so the retired states can go. The local pointer holds
// the current one through its own step, even if it replaces itself.
void CharacterBase::OnFixedStep() {
    _retired.clear();
    KeepApart();
    if (const std::shared_ptr<CharacterBehaviourStateBase> state = _state)
        state->FixedStep();
}

void CharacterBase::OnUpdate() {
    // The delayed blows resume between the fixed steps and the update, and may have left their state.
    _retired.clear();
}

// States left earlier were cancelled by `SetState`; only the current one could still have a delay
// that would resume for a fighter that is gone. `OnExit` is not called here.
void CharacterBase::OnDestroy() {
    if (_state)
        _state->Cts().Cancel();
}

// Prints the data as configured: a fighter with a health of 0 is logged with 0, though it fights
// with the 1 from `HealthMax`.
void CharacterBase::LogInitialized(std::string_view heading, int level) const {
    Log::Warning("{}\nHealth: {}\nAttack: {}\nDefense: {}\nStrength: {}\nAttackDistance: {}\nAttackCooldown: {}\n"
                 "MoveSpeed: {}\nBehaviourType: {}\nLevel: {}\n",
                 heading, _data->Health(), _data->AttackDamage(), _data->Defense(), _data->Strength(),
                 _data->AttackDistance(), _data->AttackCooldown(), _data->MoveSpeed(), EnumName(_data->BehaviourType()),
                 level);
}

// `_heroData` must be set before the base call, which reaches `InitializeInternal` and reads the
// level there. The base method is not virtual, so call this one through the hero's own type.
void HeroCharacter::Initialize(const HeroData& data, Vec3 startPosition, BattleCore& core) {
    _heroData = &data;
    CharacterBase::Initialize(data, startPosition, core);
}

Handle<CharacterBase> HeroCharacter::FindTarget() const {
    return FindTargetInternal(Core()->Enemies);
}

void HeroCharacter::InitializeInternal() {
    FaceAlong({0, 0, -1});
    LogInitialized("Hero Initialized: " + Owner().Name(), _heroData->Level);
}

void HeroCharacter::OnDieInternal(float /*finalDamage*/) {
    Core()->OnHeroDie(*this);
}

// Stores `_enemyData` first for the same reason as the hero does.
void EnemyCharacter::Initialize(const EnemyData& data, Vec3 startPosition, BattleCore& core) {
    _enemyData = &data;
    CharacterBase::Initialize(data, startPosition, core);
}

Handle<CharacterBase> EnemyCharacter::FindTarget() const {
    return FindTargetInternal(Core()->Heroes);
}

void EnemyCharacter::InitializeInternal() {
    FaceAlong({0, 0, 1});
    LogInitialized("Enemy Initialized: " + Owner().Name(), _enemyData->Level);
}

void EnemyCharacter::OnDieInternal(float /*finalDamage*/) {
    Core()->OnEnemyDie(*this);
}

} // namespace ember::battle
