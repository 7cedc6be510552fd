#pragma once

#include "base/Cancellation.h"
#include "base/Handle.h"
#include "base/Object.h"
#include "base/Task.h"
#include "battle/Timers.h"

#include <optional>
#include <string_view>

namespace ember::battle {

class CharacterBase;

// What a fighter is doing. Its character owns it through `SetState`; a state that is left is cancelled, and lives on
// until the character's next step, since it may have left itself from inside one of its own hooks.
class CharacterBehaviourStateBase : public Object {
public:
    explicit CharacterBehaviourStateBase(CharacterBase& root);

    virtual std::string_view TypeName() const = 0;
    virtual void OnEnter() {}
    // Once a fixed step while current.
    virtual void FixedStep() {}
    virtual void OnExit() {}
    // Whether the fighter stands firm rather than make way for others: one in the middle of a blow or a shot does,
    // so that nobody is shoved out of reach of what it has begun; one who chooses or runs makes way.
    virtual bool HoldsGround() const { return true; }

    CharacterBase& Root() const { return *_root; }
    CancellationSource& Cts() { return _cts; }
    float TimeSpent() const;

protected:
    // Between the two heads.
    bool TargetIsNear(const CharacterBase& target) const;
    bool AttackCooldownIsOk() const;
    static bool TargetIsAlive(const Handle<CharacterBase>& target);

private:
    Handle<CharacterBase> _root;
    double _timeStart;
    CancellationSource _cts;
};

// Standing still and kinematic on its slot until the fight starts.
class PreBattleState final : public CharacterBehaviourStateBase {
public:
    using CharacterBehaviourStateBase::CharacterBehaviourStateBase;
    std::string_view TypeName() const override { return "PreBattleState"; }
    void OnEnter() override;
    void OnExit() override;
};

// Chooses a target and what to do about it, and tries again every 0.3 s while it chooses nothing.
class SelectorStateBase : public CharacterBehaviourStateBase {
public:
    using CharacterBehaviourStateBase::CharacterBehaviourStateBase;
    void FixedStep() override;
    bool HoldsGround() const override { return false; }

protected:
    // True when another state was entered.
    bool TrySelectNewState();
    virtual void EnterAttack(const Handle<CharacterBase>& target) = 0;
    void StartRetrying();

    std::optional<TimerExecuter> _timer;
};

class MeleeSelectorState final : public SelectorStateBase {
public:
    using SelectorStateBase::SelectorStateBase;
    std::string_view TypeName() const override { return "MeleeSelectorState"; }
    void OnEnter() override;

private:
    void EnterAttack(const Handle<CharacterBase>& target) override;
};

class RangeSelectorState final : public SelectorStateBase {
public:
    explicit RangeSelectorState(CharacterBase& root);
    std::string_view TypeName() const override { return "RangeSelectorState"; }
    void OnEnter() override;

private:
    void EnterAttack(const Handle<CharacterBase>& target) override;
};

// Runs at the target until it is within reach or gone.
class MoveToTargetState final : public CharacterBehaviourStateBase {
public:
    MoveToTargetState(CharacterBase& root, Handle<CharacterBase> target);
    std::string_view TypeName() const override { return "MoveToTargetState"; }
    void OnEnter() override;
    void FixedStep() override;
    bool HoldsGround() const override { return false; }

private:
    Handle<CharacterBase> _target;
};

// A wind-up, a blow if the target is still there and near, and a recovery. The cooldown runs from the start.
class MeleeAttackState final : public CharacterBehaviourStateBase {
public:
    MeleeAttackState(CharacterBase& root, Handle<CharacterBase> target);
    std::string_view TypeName() const override { return "MeleeAttackState"; }
    void OnEnter() override;

private:
    Task<> DelayedHit();

    Handle<CharacterBase> _target;
};

// A wind-up and a shot if the target is still there and near. The cooldown runs from the shot.
class RangeAttackState final : public CharacterBehaviourStateBase {
public:
    RangeAttackState(CharacterBase& root, Handle<CharacterBase> target);
    std::string_view TypeName() const override { return "RangeAttackState"; }
    void OnEnter() override;

private:
    Task<> DelayedHit();

    Handle<CharacterBase> _target;
};

// No opponent is left. It stays so.
class IdleState final : public CharacterBehaviourStateBase {
public:
    using CharacterBehaviourStateBase::CharacterBehaviourStateBase;
    std::string_view TypeName() const override { return "IdleState"; }
    void OnEnter() override;
};

class DieState final : public CharacterBehaviourStateBase {
public:
    using CharacterBehaviourStateBase::CharacterBehaviourStateBase;
    std::string_view TypeName() const override { return "DieState"; }
    void OnEnter() override;
};

} // namespace ember::battle
