#pragma once

#include "base/Task.h"
#include "battle/CharacterData.h"
#include "battle/Timers.h"
#include "engine/scene/Component.h"

namespace ember::inline engine {
class Animator;
class AudioClip;
class Image;
class Rigidbody;
class Text;
} // namespace ember::inline engine

namespace ember::battle {

class BattleCore;
class BattleFxBase;
class CharacterBehaviourStateBase;

// A fighter on the field, hero or enemy: its data, its health and the state that decides what it does. The core makes
// it and the field's unloading destroys it; states, shots and the screen hold it by handle, since it dies mid-fight.
// A state may change the state from inside its own hooks, so a state that is left lives until the next step.
class CharacterBase : public Component {
public:
    // The data must outlive the fighter: the context's heroes and the core's enemies do.
    void Initialize(const CharacterData& data, Vec3 startPosition, BattleCore& core);

    const Handle<BattleCore>& Core() const { return _core; }
    const CharacterData& GetData() const { return *_data; }

    Vec3 Position() const;
    void SetPosition(Vec3 position);
    Vec3 Center() const;
    Vec3 Head() const;
    Vec3 BulletLocator() const;

    float Health() const { return _health; }
    // Tells the screen and fills the bar.
    void SetHealth(float health);
    // Once the fight is decided: the result covers the field, and the bars over those still standing would show
    // round its edges.
    void HideHealthBar();
    float HealthMax() const;
    float HealthProgress() const { return HealthMax() > 0 ? _health / HealthMax() : 0; }
    bool IsAlive() const { return _health > 0; }

    float AttackDamage() const { return _data->AttackDamage(); }
    float AttackDistance() const { return _data->AttackDistance(); }
    float Defense() const { return _data->Defense(); }
    city::CharacterBehaviourType BehaviourType() const { return _data->BehaviourType(); }
    float Speed() const { return _data->MoveSpeed(); }
    int Strength() const;
    CooldownTimer& AttackCooldown() { return _attackCooldown; }

    const Handle<Rigidbody>& GetRigidbody() const { return _rigidbody; }
    const Handle<SceneObject>& RotateTransform() const { return _rotateTransform; }
    const Handle<Image>& HealthBar() const { return _healthBar; }
    const AssetRef<engine::Template>& Bullet() const { return _bullet; }
    const AssetRef<engine::Template>& HitFx() const { return _hitFx; }
    const AssetRef<engine::Template>& DamageNumber() const { return _damageNumber; }
    const Handle<BattleFxBase>& ShootFx() const { return _shootFx; }
    const Handle<BattleFxBase>& MeleeFx() const { return _meleeFx; }
    float ShootDuration() const { return _shootDuration; }
    float PreShootDuration() const { return _preShootDuration; }
    float MeleeDuration() const { return _meleeDuration; }
    float PreMeleeDuration() const { return _preMeleeDuration; }
    const AssetRef<AudioClip>& ShootSoundRef() const { return _shootSoundRef; }
    const AssetRef<AudioClip>& MeleeSoundRef() const { return _meleeSoundRef; }
    const CharacterBehaviourStateBase* State() const { return _state.get(); }

    // Leaves the current state first. The status label names the state that is current once `OnEnter` is done.
    void SetState(std::shared_ptr<CharacterBehaviourStateBase> state);
    void SetSelectorState();
    void OnBattleStart() { SetSelectorState(); }
    void OnBattleFinished() {}
    void SetAnimationTrigger(std::string_view name);
    // Turns the model to look along `direction` on the ground.
    void FaceAlong(Vec3 direction);

    // A blow of `damage` before defence. A dead fighter takes none.
    void Hit(float damage);
    // What a blow shows where it lands, made at `at` and left to the caller: the flash and the number of the damage.
    // A fighter's template can make them too. Null when the fighter has none.
    Handle<SceneObject> MakeHitFlash(Vec3 at) const;
    Handle<SceneObject> MakeDamageNumber(Vec3 at, int damage) const;
    // Nearest first, and the earlier of two equally near; gone ones are skipped.
    template <class T>
    Handle<CharacterBase> FindTargetInternal(const std::vector<Handle<T>>& opponents) const;
    virtual Handle<CharacterBase> FindTarget() const = 0;

protected:
    virtual void InitializeInternal() {}
    virtual void OnHit(float /*finalDamage*/) {}
    virtual void OnDieInternal(float finalDamage) = 0;
    // The spawn log: the heading, then the figures, one a line.
    void LogInitialized(std::string_view heading, int level) const;

private:
    void OnFixedStep() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnDie(float finalDamage);
    void ShowDamage(float finalDamage);
    // Where the next number goes: each one still rising puts the next above it, to alternate sides.
    Vec3 NextNumberPlace();
    // Between blows, pushes the body out of the room of each other fighter still standing, so that a crowd spreads
    // round its target.
    void KeepApart();

    Handle<SceneObject> _rotateTransform;
    Handle<Rigidbody> _rigidbody;
    Handle<Text> _statusText;
    Handle<Image> _healthBar;
    Handle<Animator> _animator;
    Handle<SceneObject> _center;
    Handle<SceneObject> _head;
    AssetRef<engine::Template> _bullet;
    Handle<SceneObject> _bulletLocator;
    Handle<BattleFxBase> _shootFx;
    float _preShootDuration = 0.3f;
    float _shootDuration = 0.6f;
    Handle<BattleFxBase> _meleeFx;
    float _preMeleeDuration = 0.3f;
    float _meleeDuration = 0.6f;
    AssetRef<AudioClip> _shootSoundRef;
    AssetRef<AudioClip> _meleeSoundRef;
    AssetRef<engine::Template> _hitFx;
    // A number that rises from the head and fades; our own addition to the hit's flash.
    AssetRef<engine::Template> _damageNumber;
    // Where its numbers pop beside its head, so that those of a fighter and of its opponent in front of it do not
    // meet; for how many seconds a number keeps the next one off its place, and how far up and aside that one stands.
    Vec3 _numberOffset{0};
    float _numberRiseSeconds = 0.45f;
    Vec3 _numberStep{0.45f, 0.5f, 0};
    // The room that a fighter keeps round itself: from those of its own side, and less from its opponents, whom it
    // must come within reach of. The push grows as the room shrinks, up to `_keepApartForce` at no room.
    float _allyRoom = 2.3f;
    float _foeRoom = 1;
    float _keepApartForce = 900;
    DESCRIBE(CharacterBase, Component, _rotateTransform, _rigidbody, _statusText, _healthBar, _animator, _center, _head,
             _bullet, _bulletLocator, _shootFx, _preShootDuration, _shootDuration, _meleeFx, _preMeleeDuration,
             _meleeDuration, _shootSoundRef, _meleeSoundRef, _hitFx, _damageNumber, _numberOffset, _numberRiseSeconds,
             _numberStep, _allyRoom, _foeRoom, _keepApartForce);

    Handle<BattleCore> _core;
    float _health = 0;
    std::shared_ptr<CharacterBehaviourStateBase> _state;
    std::vector<std::shared_ptr<CharacterBehaviourStateBase>> _retired;
    CooldownTimer _attackCooldown;
    const CharacterData* _data = nullptr;
    // When each of the numbers shown over it was born, oldest first.
    std::vector<double> _numbersShown;
};

// Faces -z, towards the enemies.
class HeroCharacter final : public CharacterBase {
public:
    void Initialize(const HeroData& data, Vec3 startPosition, BattleCore& core);
    // Null before `Initialize`.
    const HeroData* Data() const { return _heroData; }
    Handle<CharacterBase> FindTarget() const override;

private:
    void InitializeInternal() override;
    void OnDieInternal(float finalDamage) override;
    DESCRIBE(HeroCharacter, CharacterBase);

    const HeroData* _heroData = nullptr;
};

// Faces +z, towards the heroes.
class EnemyCharacter final : public CharacterBase {
public:
    void Initialize(const EnemyData& data, Vec3 startPosition, BattleCore& core);
    const EnemyData* Data() const { return _enemyData; }
    Handle<CharacterBase> FindTarget() const override;

private:
    void InitializeInternal() override;
    void OnDieInternal(float finalDamage) override;
    DESCRIBE(EnemyCharacter, CharacterBase);

    const EnemyData* _enemyData = nullptr;
};

template <class T>
Handle<CharacterBase> CharacterBase::FindTargetInternal(const std::vector<Handle<T>>& opponents) const {
    Handle<CharacterBase> best;
    float bestDistance = 0;
    for (const Handle<T>& opponent : opponents) {
        if (!opponent)
            continue;
        const float distance = glm::distance(opponent->Position(), Position());
        if (!best || distance < bestDistance) {
            best = opponent;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace ember::battle
