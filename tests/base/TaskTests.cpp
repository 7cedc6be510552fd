/*
 * Covers delegates, events and coroutine tasks, above all when an object, a handler or a suspended
 * frame goes away while something still refers to it. A TaskCompletionSource stands for unfinished
 * work: the coroutine waiting on it goes on inside the call that sets the result. Counter's total
 * and SetOnExit's flag show what ran.
 */
#include "base/Task.h"

#include "base/Event.h"
#include "base/Handle.h"
#include "base/ScopeExit.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace ember {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Counter : Object {
    void Add(int amount) { total += amount; }
    void AddToo(int amount) { total += amount; }
    // The object is used again after the suspension, so resuming this frame on a dead Counter
    // would write to freed memory.
    Task<int> AddWhenDone(Task<int> amount) {
        total += co_await amount;
        co_return total;
    }

    int total = 0;
};

Task<> Fail() {
    throw Error("broken");
    // Never reached, but it makes this function a coroutine, so the error is kept in the task and
    // not thrown at the caller.
    co_return;
}

// The flag is set when the frame's locals are destroyed, whether the wait ended, failed or was
// abandoned. The bool must outlive the frame.
Task<> SetOnExit(Task<> wait, bool* exited) {
    const ScopeExit onExit([exited] { *exited = true; });
    co_await wait;
}

TEST(Delegate, IsEqualByTargetAndMethod) {
    Counter a, b;
    using Adder = Delegate<void(int)>;
    EXPECT_EQ(Adder(Bind<&Counter::Add>(&a)), Adder(Bind<&Counter::Add>(&a)));
    EXPECT_NE(Adder(Bind<&Counter::Add>(&a)), Adder(Bind<&Counter::Add>(&b)));
    EXPECT_NE(Adder(Bind<&Counter::Add>(&a)), Adder(Bind<&Counter::AddToo>(&a)));
}

TEST(Event, CallsASnapshotAndSkipsTheDead) {
    Event<int> event;
    Counter removed, late;
    auto dying = std::make_unique<Counter>();
    const Handle<Counter> handle = dying.get();
    // The first raise works on a snapshot of three handlers. This one clears the list, adds late
    // and destroys dying, yet removed still gets its 1, late gets nothing and dying is skipped.
    // The second raise finds late alone and gives it 10.
    event += [&](int) {
        event.Clear();
        event += Bind<&Counter::Add>(&late);
        dying.reset();
    };
    event += Bind<&Counter::Add>(&removed);
    event += Bind<&Counter::Add>(dying.get());

    event(1);
    event(10);
    event -= Bind<&Counter::Add>(&late);
    event(100);

    EXPECT_EQ(removed.total, 1);
    EXPECT_EQ(late.total, 10);
    EXPECT_THAT([&] { handle->Add(1); }, testing::ThrowsMessage<MissingObjectError>(HasSubstr("Counter")));
}

TEST(Task, KeepsItsSharedObjectUntilItEnds) {
    const TaskCompletionSource<int> source;
    auto counter = std::make_shared<Counter>();
    const Handle<Counter> handle = counter.get();
    const Task<int> task = counter->AddWhenDone(source.GetTask());
    counter.reset();
    EXPECT_TRUE(handle);

    EXPECT_TRUE(source.TrySetResult(5));
    EXPECT_FALSE(source.TrySetResult(6));
    EXPECT_EQ(task.Result(), 5);
    // The task itself is still held here, so it is the end of the coroutine that lets the object
    // go.
    EXPECT_FALSE(handle);
}

TEST(Task, IsCancelledWhenAnObjectThatItCannotKeepDies) {
    const TaskCompletionSource<int> source;
    // The unique_ptr is a temporary that dies with this statement, while the frame is suspended,
    // and it offers no shared ownership for the task to hold.
    const Task<int> task = std::make_unique<Counter>()->AddWhenDone(source.GetTask());
    source.TrySetResult(5);
    EXPECT_EQ(task.Status(), TaskStatus::Cancelled);
}

TEST(Task, CancellationResumesInsideTheCallThroughLinksAndIsSilent) {
    test::LogCapture log;
    const CancellationSource outer;
    const TaskCompletionSource<> never;
    // Both linked sources are temporaries, so the chain from outer has to hold through the token
    // alone.
    const auto token = CancellationSource::Linked({CancellationSource::Linked({outer.Token()}).Token()}).Token();
    bool exited = false;
    SetOnExit(WithCancellation(never.GetTask(), token), &exited).Forget();
    outer.Cancel();
    EXPECT_TRUE(exited);
}

TEST(Task, AFailureThatNobodyAwaitsIsLoggedOnce) {
    test::LogCapture log;
    Fail().Forget();
    (void)Fail();
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Error: broken", "Error: broken"));
}

TEST(Task, AllOfKeepsInputOrderAndEndsAtTheFirstFailure) {
    const TaskCompletionSource<int> first, second;
    const auto all = WhenAll(std::vector{first.GetTask(), second.GetTask()});
    const auto any = WhenAny(std::vector{first.GetTask(), second.GetTask()});
    second.TrySetResult(2);
    EXPECT_TRUE(all.IsPending());
    // The pair is the index of the task that ended first and its result.
    EXPECT_EQ(any.Result(), std::pair(1, 2));
    first.TrySetResult(1);
    EXPECT_THAT(all.Result(), ElementsAre(1, 2));

    const TaskCompletionSource<> slow;
    // slow never ends, so the failure has to end the whole without it.
    EXPECT_THROW(WhenAll({slow.GetTask(), Fail()}).Result(), Error);
}

TEST(Task, ShutdownDestroysSuspendedFrames) {
    const TaskCompletionSource<> source;
    bool exited = false;
    SetOnExit(source.GetTask(), &exited).Forget();
    DestroySuspendedTasks();
    EXPECT_TRUE(exited);
    // The waiting frame is already destroyed, and completing its source must not try to resume it.
    source.TrySetResult();
}

} // namespace
} // namespace ember
