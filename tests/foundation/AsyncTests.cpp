/*
 * Exercises tasks, cancellation, event awaiters, the event dispatcher and the per-frame cache
 * without any content. Tasks are mostly driven by hand: a test starts a wait, completes, fails or
 * cancels its source, and reads the task's state or result. Where completion depends on frames,
 * Step or Await moves the engine on. The order of statements is often the point, since many checks
 * differ only in whether something happens before or after the wait begins.
 */
#include "foundation/AsyncTaskExtensions.h"
#include "foundation/Awaiters.h"
#include "foundation/EnumerableExtensions.h"
#include "foundation/FrameCache.h"
#include "foundation/UIEventDispatcher.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace ember {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Async = test::EngineTest;

// Global events are told apart by their type, and the dispatcher names its object after it. The
// default length of 0 fails the filter that asks for more than 1.
struct Whistle {
    int length = 0;
};

TEST_F(Async, SafeForgetLogsEarlyAndLateFailuresButNoCancellation) {
    const TaskCompletionSource<int> early, late, cancelled;
    // Fails before the task is forgotten, while `late` fails afterwards, so both the immediate and
    // the deferred path are covered. The list in the loop holds copies of the sources, which works
    // because copies share one state.
    early.TrySetException(std::make_exception_ptr(Error("early")));
    for (const auto& source : {early, late, cancelled})
        SafeForget(source.GetTask());
    late.TrySetException(std::make_exception_ptr(Error("late")));
    cancelled.TrySetCancelled();

    const std::string line =
        "[AsyncTask] Task has completed with exception! Source call:  Inspect stack trace for source call.";
    // Each failure logs two entries, the fixed line and then the exception. Four entries in all
    // mean that the cancelled task logged nothing.
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(line, HasSubstr("early"), line, HasSubstr("late")));
}

TEST_F(Async, SequentialWaitsStopAtTheFirstFailure) {
    const TaskCompletionSource<int> second;
    std::vector<int> items, started;
    // The second task is still open, so both walks halt there. When it fails, 3 is never collected
    // although it was ready from the start, and the function is never called for index 2. The 1
    // collected before the failure stays in the output.
    const std::vector tasks{FromResult(1), second.GetTask(), FromResult(3)};
    const Task<> collecting = WhenAll(tasks, &items);
    const Task<> walking =
        EnumerableExtensions::ForEach(std::vector{0, 1, 2}, [&](int i) { return started.push_back(i), tasks[i]; });
    second.TrySetException(std::make_exception_ptr(Error("second")));

    EXPECT_THROW(collecting.Result(), Error);
    EXPECT_THROW(walking.Result(), Error);
    EXPECT_THAT(items, ElementsAre(1));
    EXPECT_THAT(started, ElementsAre(0, 1));
}

TEST_F(Async, CancellingKeepsASourceThatACallbackPutsInItsPlace) {
    std::optional<CancellationSource> source(std::in_place);
    // The callback replaces the source while that source is being cancelled. The helper must not
    // throw the new one away, so a token can still be had and a second cancel succeeds. The
    // registration belonged to the old token, so nothing refills the optional that time.
    const CancellationRegistration restart = source->Token().Register([&] { source.emplace(); });
    EXPECT_TRUE(TryCancelAndDispose(source));
    EXPECT_TRUE(TryGetCancellationToken(source));
    EXPECT_TRUE(TryCancelAndDispose(source));
    EXPECT_FALSE(TryCancelAndDispose(source));
}

TEST_F(Async, ACallbackThatThrowsLeavesTheSourceForASecondCancel) {
    std::optional<CancellationSource> source(std::in_place);
    int calls = 0;
    const CancellationRegistration failing = source->Token().Register([&] {
        ++calls;
        throw Error("callback");
    });
    // The exception leaves before the source is disposed, but the source is already marked as
    // cancelled. The second call therefore does not run the callback again, and it empties the
    // optional.
    EXPECT_THROW(TryCancelAndDispose(source), Error);
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->IsCancellationRequested());
    EXPECT_TRUE(TryCancelAndDispose(source));
    EXPECT_FALSE(source);
    EXPECT_FALSE(TryCancelAndDispose(source));
    EXPECT_EQ(calls, 1);
}

TEST_F(Async, AnEventAwaiterKeepsTheFirstMatchEvenBeforeTheWait) {
    // Listening begins with construction, not with Wait. Of 1, 2 and 3, the 2 is the first to pass
    // the filter, and the later 3 must not replace it.
    EventAwaiter<Whistle> awaiter([](const Whistle& whistle) { return whistle.length > 1; });
    for (const int length : {1, 2, 3})
        GlobalEventManager::Publish(Whistle{length});
    EXPECT_EQ(Await(awaiter.Wait()).length, 2);

    int tests = 0;
    const CancellationSource source;
    // The predicate counts its calls and never matches. Cancelling ends the subscription, so the
    // second event is not tested and the count stays at 1.
    const Task<> wait = EventUtils::WaitAsync<Whistle>([&](const Whistle&) { return ++tests, false; }, source.Token());
    GlobalEventManager::Publish(Whistle{});
    source.Cancel();
    GlobalEventManager::Publish(Whistle{});
    EXPECT_EQ(wait.Status(), TaskStatus::Cancelled);
    EXPECT_EQ(tests, 1);
}

TEST_F(Async, ObservableAwaitersFollowTheLatestChange) {
    const auto isLarge = [](int value) { return value > 3; };
    ObservableProperty<int> property;
    ObservableList<int> list;
    // A value that is there before the awaiter does not count as a change, so the 9 must not
    // complete the wait although it passes the test.
    property.SetValue(9);
    ObservableAwaiter<int> change(property, isLarge);
    ObservableListAddAwaiter<int> addition(list, isLarge);
    const Task<int> changed = change.Wait(), added = addition.Wait();
    Step(2);

    // The 5 would pass, but the 1 follows it before the next frame and only the latest value is
    // judged. The same holds for the last item added to the list.
    property.SetValue(5);
    property.SetValue(1);
    list.UpdateList({5, 1});
    Step(2);
    EXPECT_TRUE(changed.IsPending() && added.IsPending());

    property.SetValue(5);
    property.SetValue(7);
    // Only 8 is new compared with {5, 1}, so the addition found is 8 and not the 5 that was there
    // already.
    list.UpdateList({5, 1, 8});
    EXPECT_EQ(Await(changed), 7);
    EXPECT_EQ(Await(added), 8);
}

TEST_F(Async, WaitingForAPlainEventSurvivesItsSource) {
    auto clicked = std::make_unique<Event<int>>();
    const CancellationSource source;
    const Task<> click = WaitAsync(clicked.get());
    Step(2);
    EXPECT_TRUE(click.IsPending());
    (*clicked)(1);
    Await(click);
    (*clicked)(2);

    const Task<> never = WaitAsync(clicked.get(), source.Token());
    // One handler means that the finished first wait has left no subscription behind.
    EXPECT_EQ(clicked->Count(), 1u);
    // The event dies before the wait is cancelled, so cancelling must not reach back into it to
    // unsubscribe.
    clicked.reset();
    source.Cancel();
    EXPECT_EQ(never.Status(), TaskStatus::Cancelled);
}

TEST_F(Async, TheDispatcherPublishesInTheNextFrameAndGoes) {
    EventAwaiter<Whistle> awaiter;
    int heard = 0;
    // Its predicate refuses every event, which turns the awaiter into a plain counter. It shows
    // that Initialize itself publishes nothing.
    EventAwaiter<Whistle> counter([&](const Whistle&) { return ++heard, false; });
    const Handle<SceneObject> object = SceneObject::Create("");
    object->AddComponent<UIEventDispatcher>()->Initialize(Whistle{4});
    EXPECT_EQ(object->Name(), "Whistle");
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(Await(awaiter.Wait()).length, 4);
    EXPECT_FALSE(object);
}

// It publishes first and goes after: a handler that throws stops it before it has destroyed its object.
TEST_F(Async, TheDispatcherStaysWhenAHandlerThrows) {
    const Handle<SceneObject> object = SceneObject::Create("");
    // The predicate runs inside the publishing, so its exception strikes there. The return type
    // has to be written out because a body that only throws would deduce void.
    EventAwaiter<Whistle> cracked([](const Whistle&) -> bool { throw Error("cracked"); });
    object->AddComponent<UIEventDispatcher>()->Initialize(Whistle{2});
    Step(2);
    EXPECT_TRUE(object);
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(HasSubstr("cracked")));
}

TEST_F(Async, AFrameCacheAsksOnceAFrame) {
    int calls = 0;
    FrameCache<int> cache([&] { return ++calls; });
    // One call gives 1 + 1 = 2; asking twice would give 1 + 2 = 3.
    EXPECT_EQ(cache.Value() + cache.Value(), 2);
    Step();
    EXPECT_EQ(cache.Value(), 2);
}

} // namespace
} // namespace ember
