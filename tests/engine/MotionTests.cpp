/*
 * Runs things that change over time, or across threads, and compares them with results worked out
 * by hand. The tween and animator tests build objects in a scene, step the engine by set times and
 * read positions, events and task states between the steps. The curve, physics and job tests need
 * no steps: they evaluate, cast or schedule and check the answer at once.
 */
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/jobs/Job.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <chrono>
#include <mutex>
#include <numeric>
#include <set>
#include <thread>

namespace ember {
namespace {

using testing::ElementsAre;
using TweenTest = test::EngineTest;
using AnimatorTest = test::EngineTest;
using PhysicsTest = test::EngineTest;

TEST_F(TweenTest, ASequenceRunsItsStepsInOrderEvenInOneLongFrame) {
    const Handle<SceneObject> object = SceneObject::Create("A");
    std::vector<float> seen;
    const auto note = [&] { seen.push_back(object->Position().x); };
    // The first move ends at 0.1 s, the pause at 0.2 s and the second move at 0.4 s. One step of
    // 0.3 s lands halfway through the second move, at x = 3, yet the callback must still see x =
    // 2, as if it had run at 0.1 s.
    const Task<> done = Sequence(object)
                            .Append(TweenPosition(object, {2, 0, 0}, 0.1f))
                            .Join(TweenScale(object, Vec3(3), 0.05f))
                            .AppendCallback(note)
                            .AppendInterval(0.1f)
                            .Append(TweenPosition(object, {4, 0, 0}, 0.2f).SetEase(Ease::Linear))
                            .OnComplete(note)
                            .Wait();
    _engine->Step(0.3f);
    EXPECT_NEAR(object->Position().x, 3, 1e-4);
    EXPECT_EQ(object->LocalScale(), Vec3(3));
    Await(done);
    EXPECT_THAT(seen, ElementsAre(2, 4));
}

TEST_F(TweenTest, LoopsRestartOrGoBack) {
    float value = 0;
    int laps = 0;
    TweenValue({}, 0.f, 1, 0.2f, [&](float v) { value = v; })
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .SetUnscaled();
    Sequence({}).AppendInterval(0.1f).AppendCallback([&] { ++laps; }).SetLoops(3);
    // At 0.25 s the value is 0.05 s into its way back, so 1 - 0.05 / 0.2 = 0.75. After both laps
    // it is back at 0.
    _engine->Step(0.25f);
    EXPECT_NEAR(value, 0.75f, 1e-4);
    StepSeconds(1);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(laps, 3);
}

TEST_F(TweenTest, KillingResumesTheWaiterAndCancellingTheWaitDoesNotKill) {
    const Handle<SceneObject> object = SceneObject::Create("A");
    bool killed = false;
    const Tween tween = TweenPath(object, {{1, 1, 0}, {2, 0, 0}}, 1).OnKill([&] { killed = true; });
    const CancellationSource source;
    const Task<> impatient = tween.Wait(source.Token()), patient = tween.Wait();
    // Cancelling ends only the wait that holds this token, and does so at once: no step is taken
    // before the status is read.
    source.Cancel();
    EXPECT_EQ(impatient.Status(), TaskStatus::Cancelled);
    EXPECT_TRUE(tween.IsActive());

    // Complete puts the object at the end of its path before the tween goes, and a killed tween
    // counts as success for whoever waits on it.
    KillTweens(object, KillMode::Complete);
    EXPECT_TRUE(killed);
    EXPECT_EQ(patient.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(object->Position(), Vec3(2, 0, 0));
}

TEST_F(TweenTest, DiesWithItsTarget) {
    const Handle<SceneObject> object = SceneObject::Create("A");
    // The length of 10 is far more than the steps below take, so only the loss of the target can
    // have ended the tween.
    const Tween tween = TweenPunchScale(object, Vec3(1), 10);
    object->Destroy();
    Step(2);
    EXPECT_FALSE(tween.IsActive());
}

TEST(AnimationCurve, PassesThroughItsKeysWithoutOvershooting) {
    // The small rise from 10 to 10.5 before a steep fall is where a plain smooth curve would swing
    // above its key. Past the last key the curve keeps that key's value.
    const AnimationCurve curve({{0, 0}, {1, 10}, {2, 10.5f}, {3, 0}});
    EXPECT_EQ(curve.Evaluate(1), 10);
    EXPECT_EQ(curve.Evaluate(9), 0);
    for (float time = 1; time < 2; time += 0.05f)
        EXPECT_LE(curve.Evaluate(time), 10.5f);
    // The line runs from (0, 1) to (2, 5), so at 0.5 it is 1 + 4 * 0.25 = 2.
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 1, 2, 5).Evaluate(0.5f), 2);
}

// A name after "#" refers to an entry of "$assets" in the same file; from outside it is
// "Door#Open". The way back from Opening to Shut names no trigger. The track
// "Leaf:BoxCollider.colour" names a field that does not exist, for the error test.
constexpr std::string_view Door = R"({"Animator": {"controller": "#Door"},
    "children": [{"name": "Leaf", "position": [1, 0, 0], "BoxCollider": {}}],
    "$assets": {
      "Door": {"$type": "AnimatorController", "layers": [{"states": [["Shut"], ["Opening", "#Open"]],
               "transitions": [["", "Opening", ["open"]], ["Opening", "Shut"]]}]},
      "Open": {"$type": "AnimationClip", "ease": "Linear", "events": [[0.25, "creak"]],
               "tracks": {"Leaf:offset": [[0, 0], [1, [0, 4, 0]]], "Leaf:BoxCollider.enabled": false}},
      "Wrong": {"$type": "AnimationClip", "tracks": {"Leaf:BoxCollider.colour": 1}}}})";

TEST_F(AnimatorTest, ATriggerPlaysAStateAndThePoseReturnsAfterIt) {
    AddContent("Door.json", Door);
    const Handle<Animator> animator = Assets().Load<Template>("Door").Instantiate<Animator>();
    const Handle<SceneObject> leaf = animator->Owner().Find("Leaf");
    std::vector<std::string> events;
    animator->ClipEvent += [&](const std::string& name) { events.push_back(name); };

    animator->SetTrigger("open");
    // Halfway through the linear clip the offset is (0, 2, 0). It is added to the leaf's own
    // position (1, 0, 0) and does not replace it.
    StepSeconds(0.5f);
    EXPECT_EQ(animator->CurrentState().name, "Opening");
    EXPECT_LT(glm::distance(leaf->Position(), Vec3(1, 2, 0)), 1e-3f);
    EXPECT_FALSE(leaf->GetComponent<Collider>()->IsActiveAndEnabled());

    // By now the clip is over and Shut has no clip, so both the position and the collider must
    // return to their own values, exactly.
    StepSeconds(1);
    EXPECT_EQ(leaf->Position(), Vec3(1, 0, 0));
    EXPECT_TRUE(leaf->GetComponent<Collider>()->IsActiveAndEnabled());
    EXPECT_THAT(events, ElementsAre("creak"));
    animator->Owner().SetActive(false);
    EXPECT_EQ(animator->CurrentState().name, "");
}

TEST_F(AnimatorTest, TheMixerWeighsClipsAndABadTrackIsLoggedOnce) {
    AddContent("Door.json", Door);
    const Handle<Animator> animator = Assets().Load<Template>("Door").Instantiate<Animator>();
    animator->Mixer().SetInputCount(3);
    // With speed 0 the clip stays at 0.5, where its offset is 2 in y. Half the weight makes that
    // 1. The other clip's bad track adds nothing and logs one error over all three steps.
    animator->Mixer()[1] = {
        .weight = 0.5f, .clip = &Assets().Load<AnimationClip>("Door#Open"), .time = 0.5f, .speed = 0};
    animator->Mixer()[2] = {.weight = 0.5f, .clip = &Assets().Load<AnimationClip>("Door#Wrong")};
    Step(3);
    EXPECT_EQ(animator->Owner().Find("Leaf")->Position(), Vec3(1, 1, 0));
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(testing::HasSubstr("no such field")));
}

TEST_F(PhysicsTest, CastsFindTheNearestShapeOnTheirLayers) {
    AddContent("Yard.json", R"({"children": [
        {"name": "Ground", "layer": "Surface", "PlaneCollider": {}},
        {"name": "Box", "position": [10, 1, 0], "rotation": [0, 45, 0], "scale": 2, "BoxCollider": {}},
        {"name": "Ball", "position": [20, 1, 0], "SphereCollider": {}},
        {"name": "Man", "position": [30, 1, 0], "CapsuleCollider": {}}]})");
    Assets().Load<Template>("Yard").Instantiate();
    const struct {
        float x, radius;
        const char* name;
        float distance;
    } cases[] = {{11.3f, 0, "Box", 8},
                 {11.5f, 0, "Ground", 10},
                 {20, 0, "Ball", 8.5f},
                 {30, 0.25f, "Man", 7.75f},
                 {30.6f, 0, "Ground", 10}};
    for (const auto& c : cases) {
        const RaycastHit hit = Physics::SphereCast({{c.x, 10, 0}, -Axis::Up}, c.radius).value();
        EXPECT_EQ(hit.collider->Owner().Name(), c.name);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4);
    }
    EXPECT_NEAR(Physics::Raycast({{25, 1, 0}, Axis::Right}).value().distance, 4.5f, 1e-4);
    // The ball is in the way, but the layer leaves only the ground to hit.
    EXPECT_EQ(Physics::Raycast({{20, 10, 0}, -Axis::Up}, 100, Layer::Surface).value().point.y, 0);
    EXPECT_FALSE(Physics::Raycast({{0, 10, 0}, -Axis::Up}, 9));
}

// A job that follows one, on the same threads or on others, starts once that one is done.
TEST(Job, RunsAfterItsDependencyAndPassesOnFailure) {
    for (const auto [first, second] :
         {std::pair(Job::Threads::Few, Job::Threads::Few), std::pair(Job::Threads::All, Job::Threads::Few),
          std::pair(Job::Threads::Few, Job::Threads::All)}) {
        // Both jobs are scheduled again in each round, so a finished job must be fit for reuse.
        Job fill(first);
        Job add(second);
        std::vector<int> numbers(1000);
        for (int round = 1; round <= 50; ++round) {
            int sum = 0;
            fill.Schedule([&] { ParallelFor(numbers.size(), 10, [&](size_t i) { numbers[i] = round; }); });
            // Had this started early, it would add up numbers of the round before and miss round *
            // 1000. It writes to sum by reference, so Complete must come before sum goes out of
            // scope.
            add.Schedule([&] { sum = std::accumulate(numbers.begin(), numbers.end(), 0); }, &fill);
            add.Complete();
            ASSERT_EQ(sum, round * 1000);
        }
        // The exception is thrown inside the job and comes out of Complete, on the thread that
        // waits.
        fill.Schedule([] { throw Error("broken"); });
        EXPECT_THROW(fill.Complete(), Error);
    }
}

// Each worker thread that work wakes looks for more for a while, so a frame's jobs keep to two of them besides the
// thread that waits.
TEST(Job, AFramesJobsSpreadOverFewThreads) {
    std::mutex mutex;
    std::set<std::thread::id> threads;
    Job job;
    job.Schedule([&] {
        ParallelFor(64, 1, [&](size_t) {
            // Without the pause one thread could finish all 64 items before others wake, and the
            // limit would hardly be tested.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
        });
    });
    job.Complete();
    EXPECT_LE(threads.size(), 3u);
}

} // namespace
} // namespace ember
