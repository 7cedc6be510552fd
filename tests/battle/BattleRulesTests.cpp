/*
 * Tries the rules of a fight on small fighters, fields and effects written as JSON. The fixture
 * registers the shared content; a test then instantiates templates, initialises fighters with
 * their data and the common _core, and moves time on with Step or StepSeconds. Fighters meet
 * through the core's Heroes and Enemies, so these lists are filled before SetSelectorState, which
 * can pick a target and change the state at once. Errors that a test expects are taken from _log
 * and compared.
 */
#include "battle/BattleConfig.h"
#include "battle/BattleCore.h"
#include "battle/BattleField.h"
#include "battle/BattleFx.h"
#include "battle/CharacterBase.h"
#include "battle/CharacterStates.h"
#include "battle/Timers.h"
#include "engine/FrameTime.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <limits>

namespace ember::battle {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A field of four hero slots, two a row, with a square of 2 round each, and three enemy positions.
class BattleRulesTest : public test::EngineTest {
protected:
    BattleRulesTest() {
        AddContent("Marker.json", R"({"name": "Marker"})");
        AddContent("Fighter.json", R"({"Rigidbody": {}, "HeroCharacter": {"rigidbody": "."}})");
        AddContent("Creature.json", R"({"Rigidbody": {}, "EnemyCharacter": {"rigidbody": "."}})");
        // The field stands away from the origin, so mixing up local and world positions shows: the
        // slot at [2, 0, 0] is at (102, 0, 100) in the world. The two slots that leave out isFront
        // make up the back row.
        AddContent("Field.json", R"({"position": [100, 0, 100],
            "BattleFieldStructure": {"camera": "Camera", "slotView": "Marker", "slotSize": 2,
              "heroPositions": [{"heroPosition": [0, 0, 0], "isFront": true}, {"heroPosition": [2, 0, 0], "isFront": true},
                                {"heroPosition": [0, 0, 2]}, {"heroPosition": [2, 0, 2]}],
              "enemyPositions": [[0, 0, -5], [2, 0, -5], [4, 0, -5]]},
            "children": [{"name": "Camera", "Camera": {}}]})");
        AddContent("Enemy.json", R"({"$type": "BattleEnemyConfig", "battleStats": {"params": [
            {"paramId": "Health", "startValue": 10, "baseValue": 10, "mult": 2}]}})");
    }

    Handle<BattleFieldStructure> MakeField() {
        const auto field = Assets().Load<Template>("Field").Instantiate()->GetComponent<BattleFieldStructure>();
        field->Initialize();
        return field;
    }

    // The first value is the health and the fifth the defence. The rest are the same for every
    // fighter made here, so a test that depends on them builds its own data.
    static CharacterData Fighter(float health, float defense) {
        return {health, 10, 1, 1, defense, 0, city::CharacterBehaviourType::Melee, 0};
    }

    // Does both halves of a placement: the hero is initialised at the slot's world position, and
    // the slot is given the hero, which is what makes it count as taken.
    Handle<HeroCharacter> PlaceHero(const HeroData& data, FieldSlot& slot) {
        const auto hero = Assets().Load<Template>("Fighter").Instantiate<HeroCharacter>();
        hero->Initialize(data, slot.Position(), _core);
        slot.SetHero(hero);
        return hero;
    }

    BattleCore _core;
};

TEST_F(BattleRulesTest, ABlowDealsItsDamageLessDefenceAndNeverLessThanOne) {
    const auto creature = Assets().Load<Template>("Creature").Instantiate<EnemyCharacter>();
    // The bounds come from applying the factor before the defence is taken off: 100 against 20
    // gives 100 * 0.9 - 20 = 70 up to 100 * 1.1 - 20 = 90. For 21 against 20 the low end is -1.1,
    // which the floor lifts to 1, and the high end is 3.1.
    const struct {
        float damage, defense, least, most;
    } cases[] = {
        {20, 20, 1, 1},    // equal to the defence
        {0, 0, 1, 1},      // nothing against nothing
        {100, 20, 70, 90}, // the random factor is 0.9 to 1.1
        {21, 20, 1, 3.1f}, // just above: the factor would make it negative and heal
        {5, 50, 1, 1},     // far below
    };
    for (const auto& c : cases) {
        // The factor is random, so a single blow would seldom come near either bound.
        for (int blow = 0; blow < 40; ++blow) {
            const EnemyData data{Fighter(1e6f, c.defense)};
            // Initialising again restores the full health, so the difference below is the damage
            // of one blow and not a running sum.
            creature->Initialize(data, {}, _core);
            creature->Hit(c.damage);
            const float dealt = 1e6f - creature->Health();
            ASSERT_GE(dealt, c.least) << c.damage << " against " << c.defense;
            ASSERT_LE(dealt, c.most) << c.damage << " against " << c.defense;
        }
    }
}

TEST_F(BattleRulesTest, NumbersThatComeTogetherStandApartAndTheNextAfterThemPopsAtTheHeadAgain) {
    AddContent("Number.json", R"({"name": "Number", "BattleFxBase": {}})");
    // The creature will stand at x = 3, so the offset puts its first number at 2.6. numberStep is
    // the shift between numbers that come within numberRiseSeconds of each other.
    AddContent("Counted.json", R"({"Rigidbody": {}, "EnemyCharacter": {"rigidbody": ".", "damageNumber": "Number",
        "numberOffset": [-0.4, 0, 0], "numberRiseSeconds": 0.5, "numberStep": [0.5, 0.6, 0]}})");
    const auto creature = Assets().Load<Template>("Counted").Instantiate<EnemyCharacter>();
    const EnemyData data{Fighter(1e6f, 0)};
    creature->Initialize(data, {3, 0, 0}, _core);
    Step();
    const auto shown = [] {
        std::vector<Vec3> places;
        for (const Handle<BattleFxBase>& number : Scenes().FindComponents<BattleFxBase>())
            places.push_back(number->Owner().Position());
        return places;
    };
    // No time passes between these blows, so all three numbers belong to one run.
    for (int blow = 0; blow < 3; ++blow)
        creature->Hit(5);
    // Height grows by 0.6 with each number while the sideways step changes sides: 2.6, then 2.6 +
    // 0.5 = 3.1, then 2.6 - 0.5 = 2.1. The order in which the scene returns them does not matter.
    EXPECT_THAT(shown(), testing::UnorderedElementsAre(Vec3(2.6f, 0, 0), Vec3(3.1f, 0.6f, 0), Vec3(2.1f, 1.2f, 0)));
    // Longer than the 0.5 seconds of numberRiseSeconds, so the next number starts a new run at the
    // plain offset.
    StepSeconds(0.6f);
    creature->Hit(5);
    EXPECT_THAT(shown(), testing::Contains(Vec3(2.6f, 0, 0)));
}

TEST_F(BattleRulesTest, FightersOfOneSideKeepTheirRoomAndComeWithinReachOfTheirOpponents) {
    AddContent("Runner.json",
               R"({"Rigidbody": {}, "EnemyCharacter": {"rigidbody": ".", "allyRoom": 2, "foeRoom": 1}})");
    const EnemyData data{{100, 1, 1.2f, 1, 0, 0, city::CharacterBehaviourType::Melee, 2.5f}};
    // With this defence a blow takes the least damage, 1, so the hero outlasts the six seconds and
    // remains a target.
    const HeroData target{Fighter(1e6f, 1000)};
    const auto hero = Assets().Load<Template>("Fighter").Instantiate<HeroCharacter>();
    hero->Initialize(target, {0, 0, 0}, _core);
    _core.Heroes = {hero};
    // Three come at it one behind the other, the last two from the very same spot.
    for (const float z : {-4.f, -6.f, -6.f}) {
        const auto enemy = Assets().Load<Template>("Runner").Instantiate<EnemyCharacter>();
        enemy->Initialize(data, {0, 0, z}, _core);
        _core.Enemies.push_back(enemy);
    }
    // Started only when the core holds both sides, since a fighter chooses what to do within this
    // call.
    for (const auto& enemy : _core.Enemies)
        enemy->SetSelectorState();
    StepSeconds(6);
    for (size_t a = 0; a < _core.Enemies.size(); ++a) {
        const Vec3 at = _core.Enemies[a]->Position();
        EXPECT_LE(glm::distance(at, hero->Position()), 1.3f) << "every one reaches its target";
        // The bound is below the allyRoom of 2, so a little crowding is allowed. The two that
        // began on one spot had no direction between them to part along, and still have to end up
        // separated.
        for (size_t b = a + 1; b < _core.Enemies.size(); ++b)
            EXPECT_GE(glm::distance(at, _core.Enemies[b]->Position()), 1.5f) << "no two stand on each other";
    }
}

TEST_F(BattleRulesTest, AnEffectWipesItsTrailsAndPlaysItsParticlesAndItsClipFromTheStart) {
    // The emitter neither plays on its own nor has a rate, so any particles come from the play
    // action's burst of 5. The clip swells from 0 to 2 in one second, which lets the scale tell
    // how far it has run.
    AddContent("Flash.json", R"({"BattleFxBase": {"actions": [
        {"$type": "FxActivateAction_ClearTrails", "trails": ["Streak"]},
        {"$type": "FxActivateAction_PlayParticles", "particleSystem": "Sparks"},
        {"$type": "FxActivateAction_PlayAnimationL", "animation": "Star"}]},
        "children": [{"name": "Streak", "TrailRenderer": {"time": 5, "minVertexDistance": 0.1}},
                     {"name": "Sparks", "ParticleEmitter": {"playOnEnable": false, "rate": 0, "burst": 5}},
                     {"name": "Star", "Animator": {"clip": "#Swell"}}],
        "$assets": {"Swell": {"$type": "AnimationClip", "tracks": {"scale": [[0, [0, 0, 0]], [1, [2, 2, 2]]]}}}})");
    const Handle<SceneObject> flash = Assets().Load<Template>("Flash").Instantiate();
    const auto trail = flash->Find("Streak")->GetComponent<TrailRenderer>();
    const auto star = flash->Find("Star");
    // Each move of 1 is well over minVertexDistance, so it leaves a point, and the trail's time of
    // 5 seconds keeps the points alive until the checks.
    for (int step = 0; step < 5; ++step) {
        flash->SetPosition({float(step), 0, 0});
        Step();
    }
    // Half a second brings the scale to about 1, and the five steps before it carry it past that.
    StepSeconds(0.5f);
    EXPECT_GE(trail->PointCount(), 5);
    EXPECT_GT(star->LocalScale().x, 1);

    flash->GetComponent<BattleFxBase>()->Play();
    // Checked before any step: the trail is wiped within Play itself.
    EXPECT_EQ(trail->PointCount(), 0);
    Step();
    EXPECT_EQ(flash->Find("Sparks")->GetComponent<ParticleEmitter>()->ParticleCount(), 5);
    EXPECT_LT(star->LocalScale().x, 0.1f) << "the clip began again";
    EXPECT_EQ(trail->PointCount(), 1) << "a new streak begins where the effect stands";
    // Played as soon as it is made, before its animator has taken a step, it plays all the same.
    Assets().Load<Template>("Flash").Instantiate()->GetComponent<BattleFxBase>()->Play();
}

TEST_F(BattleRulesTest, TheLastBlowKillsOnceAndACorpseTakesNoMore) {
    const auto creature = Assets().Load<Template>("Creature").Instantiate<EnemyCharacter>();
    const EnemyData data{Fighter(0.5f, 0)};
    creature->Initialize(data, {}, _core);
    // The second creature only keeps the side from becoming empty. It also makes the removal
    // countable: 2 falls to 1 with the death and must stay there after the blow to the corpse.
    _core.Enemies = {creature, Assets().Load<Template>("Creature").Instantiate<EnemyCharacter>()};
    creature->Hit(1);
    EXPECT_FALSE(creature->IsAlive());
    EXPECT_EQ(creature->State()->TypeName(), "DieState");
    EXPECT_EQ(_core.Enemies.size(), 1u);
    creature->Hit(1);
    EXPECT_EQ(_core.Enemies.size(), 1u);
    // 0.5 - 1 = -0.5: health is not cut off at zero, and the second blow took nothing.
    EXPECT_EQ(creature->Health(), -0.5f);
}

// Born with no health, a fighter would be neither alive nor dead: never a target that falls, so the fight never ends.
TEST_F(BattleRulesTest, AFighterBornWithoutHealthFallsToTheFirstBlow) {
    // NaN needs its own case because every ordered comparison with it is false, so a plain test
    // for health at or below zero would let it through.
    for (const float health : {0.f, -5.f, std::numeric_limits<float>::quiet_NaN()}) {
        const auto creature = Assets().Load<Template>("Creature").Instantiate<EnemyCharacter>();
        const EnemyData data{Fighter(health, 0)};
        creature->Initialize(data, {}, _core);
        // Not the last of its side, so that the fight goes on.
        _core.Enemies = {creature, Assets().Load<Template>("Creature").Instantiate<EnemyCharacter>()};
        EXPECT_TRUE(creature->IsAlive()) << health;
        creature->Hit(1);
        EXPECT_FALSE(creature->IsAlive()) << health;
        EXPECT_EQ(_core.Enemies.size(), 1u) << health;
    }
}

// A shot whose template cannot fly is a miss: the shooter goes on choosing, and nothing is left lying about.
TEST_F(BattleRulesTest, AShotThatCannotFlyIsDroppedAndTheShooterGoesOn) {
    AddContent("Dud.json", R"({"name": "Dud"})");
    // The two durations add up to 0.3 seconds, so the attack is over within the half second
    // stepped below.
    AddContent("Archer.json", R"({"Rigidbody": {}, "HeroCharacter": {"rigidbody": ".", "bullet": "Dud",
        "preShootDuration": 0.1, "shootDuration": 0.2}})");
    const HeroData archer{{CharacterData(10, 5, 10, 1, 0, 0, city::CharacterBehaviourType::Range, 0)},
                          {},
                          {},
                          city::HeroClass::Ranger,
                          1};
    const EnemyData target{Fighter(100, 0)};
    const auto hero = Assets().Load<Template>("Archer").Instantiate<HeroCharacter>();
    const auto creature = Assets().Load<Template>("Creature").Instantiate<EnemyCharacter>();
    hero->Initialize(archer, {0, 0, 0}, _core);
    creature->Initialize(target, {0, 0, -3}, _core);
    _core.Enemies = {creature};
    _core.Heroes = {hero};
    hero->SetSelectorState();
    // The target stands 3 away and the state is already the attack, with no step between: the
    // selector acts within the call.
    EXPECT_EQ(hero->State()->TypeName(), "RangeAttackState");
    StepSeconds(0.5f);
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(HasSubstr("has no BulletBase")));
    // The object made from the template must go as well, or each failed shot would leave one in
    // the scene.
    EXPECT_FALSE(Scenes().FindObject("Dud"));
    // Back to choosing but not shooting again, because the failed shot has still used up the
    // cooldown. That is also why only one error was logged.
    EXPECT_EQ(hero->State()->TypeName(), "RangeSelectorState");
    EXPECT_FALSE(hero->AttackCooldown().IsCool());
}

TEST_F(BattleRulesTest, ACooldownIsCoolAtOnceAndAgainOnlyStrictlyAfterItsLength) {
    CooldownTimer timer(1);
    StepSeconds(0.1f);
    EXPECT_TRUE(timer.IsCool());
    timer.OnAction();
    EXPECT_FALSE(timer.IsCool());
    // The timer counts scaled time: 0.45 seconds at double speed are 0.9, still short of 1, and
    // the next 0.1 brings it to 1.1.
    Time().SetTimeScale(2);
    StepSeconds(0.45f);
    EXPECT_FALSE(timer.IsCool());
    StepSeconds(0.1f);
    EXPECT_TRUE(timer.IsCool());
    // With the scale at 0 the clock stands still, so no number of steps can end the cooldown.
    Time().SetTimeScale(0);
    timer.OnAction();
    StepSeconds(5);
    EXPECT_FALSE(timer.IsCool());
}

TEST_F(BattleRulesTest, EnemyLevelsFollowTheBestHeroUnlessFixedAndNeverFallBelowOne) {
    // Slot 1 is given twice on purpose of the check below: loading reports it, but both enemies
    // stay in the data, which is why four results are expected.
    AddContent("Battle.json", R"({"$type": "BattleConfig", "battleFieldScene": "Scenes/Field", "enemiesOnField": [
        {"config": "Enemy", "template": "Creature", "slotIndex": 0, "levelOffset": -3},
        {"config": "Enemy", "template": "Creature", "slotIndex": 1, "levelOffset": 2},
        {"config": "Enemy", "template": "Creature", "slotIndex": 2, "levelSetManually": true, "level": 0},
        {"config": "Enemy", "template": "Creature", "slotIndex": 1, "levelSetManually": true, "level": 3}]})");
    AddContent("Scenes/Field.json", R"({"children": [{"include": "Field"}]})");
    const auto& config = Assets().Load<BattleConfig>("Battle");
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(HasSubstr("Several enemies are set to the same slot index: 1")));
    const auto field = MakeField();
    std::vector<float> health;
    std::vector<Vec3> places;
    // The best hero's level is 2, so the offsets give 2 - 3 = -1, raised to 1, and 2 + 2 = 4. The
    // fixed levels ignore the hero: 0 is raised to 1 and 3 stays.
    for (const EnemyData& enemy : config.GetEnemiesData(2, *field)) {
        health.push_back(enemy.Health());
        places.push_back(enemy.FieldPosition());
    }
    // 10 + 10 * 2^level - 10: levels 1, 4, 1 and 3.
    EXPECT_THAT(health, ElementsAre(20, 160, 20, 80));
    // The third enemy position, [4, 0, -5], moved by the field's own (100, 0, 100).
    EXPECT_EQ(places[2], Vec3(104, 0, 95));

    // Offsets at the ends of what content can hold neither wrap round nor fall below 1.
    AddContent("Extremes.json", R"({"$type": "BattleConfig", "battleFieldScene": "Scenes/Field", "enemiesOnField": [
        {"config": "Enemy", "template": "Creature", "slotIndex": 0, "levelOffset": 2147483647},
        {"config": "Enemy", "template": "Creature", "slotIndex": 1, "levelOffset": -2147483648}]})");
    const auto& extremes = Assets().Load<BattleConfig>("Extremes").EnemiesOnField();
    // 2 + 2147483647 does not fit an int, so the sum is held at the largest one instead of
    // wrapping to a negative level.
    EXPECT_EQ(extremes[0].Level(2), std::numeric_limits<int>::max());
    EXPECT_EQ(extremes[1].Level(2), 1);
    // Here the sum of two lowest ints leaves the range at the other end.
    EXPECT_EQ(extremes[1].Level(std::numeric_limits<int>::min()), 1);
}

TEST_F(BattleRulesTest, SlotsPreferTheirRowAndASquareIsHalfOpen) {
    const auto field = MakeField();
    const auto& slots = field->Slots();
    // An assertion that stops the test, because the lines below index the slots up to 3.
    ASSERT_EQ(slots.size(), 4u);
    EXPECT_EQ(slots[1]->Position(), Vec3(102, 0, 100));

    const HeroData warrior{{Fighter(10, 0)}, {}, {}, city::HeroClass::Warrior, 1};
    const HeroData tank{{Fighter(10, 0)}, {}, {}, city::HeroClass::Tank, 1};
    const HeroData ranger{{Fighter(10, 0)}, {}, {}, city::HeroClass::Ranger, 1};
    // GetFreeSlot only looks and reserves nothing; the slot is taken when PlaceHero sets the hero.
    // Each placement must therefore be finished before the next slot is asked for.
    PlaceHero(warrior, *field->GetFreeSlot(warrior.IsFront()));
    PlaceHero(tank, *field->GetFreeSlot(tank.IsFront()));
    // The front row is full, so a third front-row hero goes behind; the ranger finds the other back slot.
    EXPECT_EQ(field->GetFreeSlot(true), slots[2].get());
    // The question above took nothing, so the ranger gets slot 2, the first free one of the back
    // row.
    PlaceHero(ranger, *field->GetFreeSlot(ranger.IsFront()));
    EXPECT_EQ(field->GetSlotWith(ranger), slots[2].get());
    EXPECT_THAT(field->GetFreeSlots(), ElementsAre(slots[3].get()));

    // Slot 0 is centred on (100, 100) with a half side of 1, so it covers 99 up to but not
    // including 101 in x and z. Height is ignored, as the 5 shows. The open edge keeps a point
    // between two neighbours from belonging to both.
    EXPECT_TRUE(slots[0]->Contains({100.99f, 5, 99}));
    EXPECT_FALSE(slots[0]->Contains({101, 0, 100}));
    EXPECT_FALSE(slots[0]->Contains({100, 0, 101}));
    EXPECT_TRUE(slots[0]->Contains({99, 0, 99}));

    PlaceHero(HeroData{{Fighter(10, 0)}, {}, {}, city::HeroClass::Healer, 1}, *slots[3]);
    // With all four slots taken the result is null and an error is logged, so a caller must check
    // before using it.
    EXPECT_EQ(field->GetFreeSlot(false), nullptr);
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(HasSubstr("No free slots on field")));
}

TEST_F(BattleRulesTest, ADropSwapsWithTheSlotUnderItOrGoesBack) {
    const auto field = MakeField();
    const auto& slots = field->Slots();
    const HeroData first{{Fighter(10, 0)}, {}, {}, city::HeroClass::Warrior, 1};
    const HeroData second{{Fighter(10, 0)}, {}, {}, city::HeroClass::Ranger, 1};
    const auto a = PlaceHero(first, *slots[0]);
    const auto b = PlaceHero(second, *slots[3]);

    // Slot 3 covers 101 to 103 in x and z, so this point is inside it though off its centre.
    a->SetPosition({102.5f, 0, 102.5f});
    field->OnDragComplete(*a);
    EXPECT_EQ(slots[3]->Hero(), a);
    EXPECT_EQ(slots[0]->Hero(), b);
    // The hero that was displaced is moved too, not just recorded in the other slot.
    EXPECT_EQ(b->Position(), slots[0]->Position());

    // On the far edge of its square, which is the neighbour's, and off the field: back to its own slot.
    a->SetPosition({103, 0, 102});
    field->OnDragComplete(*a);
    // Its own slot is now slot 3, where the swap put it, and not slot 0, where it started.
    EXPECT_EQ(a->Position(), slots[3]->Position());
    a->SetPosition({150, 0, 150});
    field->OnDragComplete(*a);
    EXPECT_EQ(slots[3]->Hero(), a);
    EXPECT_EQ(a->Position(), slots[3]->Position());

    // The empty slot takes it, and leaves its old one free.
    a->SetPosition({102, 0, 100});
    field->OnDragComplete(*a);
    EXPECT_EQ(slots[1]->Hero(), a);
    EXPECT_TRUE(slots[3]->IsFree());
}

} // namespace
} // namespace ember::battle
