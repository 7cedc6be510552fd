/*
 * Moves bodies, colliders and rays through small scenes and checks what they report. The fixture
 * writes two templates and sets the length of a fixed step; Make turns a template into a placed
 * object. Two tests call PhysicsStep themselves, so no frame time enters their results, while the
 * time scale test runs whole frames and counts the fixed steps they cause. The capsule and ray
 * tests query colliders without stepping at all.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/FrameTime.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Template.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace ember {
namespace {

constexpr float FixedSeconds = 0.03f;

// A fighter standing on the ground, and a shot that can touch only enemies.
class RigidbodyTest : public test::EngineTest {
protected:
    RigidbodyTest() {
        AddContent("Fighter.json", R"({"layer": "BattleEnemy", "Rigidbody": {},
                                       "CapsuleCollider": {"center": [0, 1, 0], "radius": 0.5, "height": 2}})");
        AddContent("Shot.json", R"({"layer": "Effects", "Rigidbody": {"isKinematic": true, "triggerRadius": 0.3,
                                                                     "touches": ["BattleEnemy"]}})");
        Time().SetFixedDeltaTime(FixedSeconds);
    }

    static Handle<SceneObject> Make(std::string_view key, Vec3 at) {
        const Handle<SceneObject> object = Assets().Load<Template>(std::string(key)).Instantiate();
        object->SetPosition(at);
        return object;
    }
};

TEST_F(RigidbodyTest, AForceAgainstDragReachesItsTopSpeedAndAKinematicBodyKeepsStill) {
    const Handle<Rigidbody> runner = Make("Fighter", {})->GetComponent<Rigidbody>();
    const Handle<Rigidbody> statue = Make("Fighter", {5, 0, 0})->GetComponent<Rigidbody>();
    statue->SetKinematic(true);
    const float moveSpeed = 2.5f;
    for (int step = 0; step < 100; ++step) {
        // The push is renewed before each step and has to balance the drag at moveSpeed, 2.5. A
        // hundred steps of 0.03 s then cover about 2.5 * 3 = 7.5 along z; the tolerance of 0.5
        // leaves room for the run-up.
        runner->AddForce(Axis::Forward * moveSpeed * 100.f);
        statue->AddForce(Axis::Forward * moveSpeed * 100.f);
        PhysicsStep(FixedSeconds);
    }
    EXPECT_NEAR(glm::length(runner->Velocity()), moveSpeed, 0.01f);
    EXPECT_NEAR(runner->Position().z, moveSpeed * 100 * FixedSeconds, 0.5f);
    EXPECT_EQ(runner->Position().y, 0);
    EXPECT_EQ(statue->Position(), Vec3(5, 0, 0));

    // With no force the drag stops it within a second.
    for (int step = 0; step < 34; ++step)
        PhysicsStep(FixedSeconds);
    EXPECT_LT(glm::length(runner->Velocity()), 0.01f);
    statue->MovePosition({1, 2, 3});
    EXPECT_EQ(statue->Position(), Vec3(1, 2, 3));
}

TEST_F(RigidbodyTest, ABallOverlapsAnUprightCapsuleByItsAxisAndEnds) {
    const Handle<CapsuleCollider> capsule = Make("Fighter", {10, 0, 10})->GetComponent<CapsuleCollider>();
    // The capsule's center is 1 above its object, so its axis runs from y 0.5 to 1.5 with a radius
    // of 0.5 around it. A ball of 0.3 overlaps within 0.8 of that axis: at x 10.79 it is 0.79
    // away, at y 2.31 it is 0.81 above the upper end.
    const struct {
        Vec3 center;
        float radius;
        bool overlaps;
    } cases[] = {
        {{10, 1, 10}, 0.1f, true},           // inside
        {{10.79f, 1, 10}, 0.3f, true},       // beside the middle
        {{10.81f, 1, 10}, 0.3f, false},      // just out of reach
        {{10, 2.29f, 10}, 0.3f, true},       // above the top end
        {{10, 2.31f, 10}, 0.3f, false},      //
        {{10.6f, 1.9f, 10.6f}, 0.3f, false}, // off the rounded top's edge
        {{10, -0.29f, 10}, 0.3f, true},      // below the bottom end
    };
    for (const auto& c : cases)
        EXPECT_EQ(capsule->Overlaps(c.center, c.radius), c.overlaps) << c.center.x << " " << c.center.y;
}

TEST_F(RigidbodyTest, ATriggerIsToldOnceAContactOnlyOfTheLayersItTouches) {
    const Handle<SceneObject> enemy = Make("Fighter", {0, 0, 3});
    const Handle<SceneObject> friendly = Make("Fighter", {0, 0, 6});
    friendly->SetLayer(Layer::BattleHero);
    const Handle<Rigidbody> shot = Make("Shot", {0, 1, 0})->GetComponent<Rigidbody>();
    std::vector<std::string> touched;
    shot->TriggerEntered += {shot.Get(), [&](Collider& collider) { touched.push_back(collider.Owner().Name()); }};
    enemy->SetName("Enemy");
    friendly->SetName("Friend");

    // Contact lasts while z is within 0.8 of the enemy at 3, so the positions from 2.25 to 3.75
    // all overlap and still yield one call. The loop ends at 7.75, past the friend at 6 too, which
    // leaves the shot clear of both before it is moved back.
    for (float z = 0; z < 8; z += 0.25f) {
        shot->MovePosition({0, 1, z});
        PhysicsStep(FixedSeconds);
    }
    EXPECT_THAT(touched, testing::ElementsAre("Enemy"));

    // Back through it: a new contact.
    shot->MovePosition({0, 1, 3});
    PhysicsStep(FixedSeconds);
    EXPECT_EQ(touched.size(), 2u);
}

TEST_F(RigidbodyTest, TheTimeScaleGovernsTheNumberOfFixedSteps) {
    const Handle<Rigidbody> runner = Make("Fighter", {})->GetComponent<Rigidbody>();
    struct Pusher : Component {
        Handle<Rigidbody> body;
        int steps = 0;
        void OnFixedStep() override {
            ++steps;
            body->AddForce(Axis::Forward * 1000.f);
        }
    };
    const Handle<Pusher> pusher = runner->Owner().AddComponent<Pusher>();
    pusher->body = runner;
    for (const float scale : {0.f, 1.f, 2.f}) {
        Time().SetTimeScale(scale);
        // One frame passes under the new scale before the count is reset, so only the measured 0.3
        // s count: 0.3 / 0.03 * scale gives 0, 10 and 20 steps, give or take one for time left
        // over between frames.
        Step();
        pusher->steps = 0;
        const Vec3 before = runner->Position();
        StepSeconds(0.3f);
        EXPECT_NEAR(pusher->steps, 10 * scale, 1) << scale;
        EXPECT_EQ(runner->Position() == before, scale == 0) << scale;
    }
}

TEST_F(RigidbodyTest, PointerRaysFilterByLayer) {
    const Handle<SceneObject> hero = Make("Fighter", {0, 0, 0});
    hero->SetLayer(Layer::BattleHero);
    const Handle<SceneObject> ground = SceneObject::Create("Ground");
    ground->SetLayer(Layer::BattleGround);
    ground->AddComponent<PlaneCollider>();
    const Ray down{{0, 10, 0}, -Axis::Up};
    EXPECT_EQ(Physics::Raycast(down, 500, Layer::BattleHero)->collider->Owner().GetLayer(), Layer::BattleHero);
    // The same ray now passes the hero, whose capsule tops out at y 2, and lands on the plane at y
    // 0. Limited to a length of 5 it ends at y 5 and finds nothing.
    const auto floor = Physics::Raycast(down, 500, Layer::BattleGround);
    ASSERT_TRUE(floor);
    EXPECT_NEAR(floor->point.y, 0, 1e-4f);
    EXPECT_FALSE(Physics::Raycast(down, 5, Layer::BattleGround));
}

} // namespace
} // namespace ember
