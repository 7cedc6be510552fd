/*
 * Checks how published events reach subscribers: by type, in order of subscription, and while
 * subscriptions change in mid-delivery. Listeners append what they hear to one shared string, so a
 * single comparison shows both who was called and when. An action hung on a listener runs inside
 * the delivery, which lets a test unsubscribe, destroy, publish again or throw at that point.
 */
#include "foundation/GlobalEventManager.h"

#include "base/Task.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace ember {
namespace {

using testing::ElementsAre;
using namespace GlobalEventManager;

struct Bell {
    int strokes = 0;
};
struct News {
    virtual ~News() = default;
};
struct BadNews : News {};

// Subscribes itself on construction, so the order in which listeners are built is the order in
// which they are called.
struct Listener : Object, GlobalEventSubscriber, ISubscriber<Bell, News> {
    Listener(char name, std::string& heard) : name(name), heard(heard) { Subscribe(); }
    using Object::EndLife;

    void OnEvent(const Bell& bell) override {
        heard += name + std::to_string(bell.strokes) + " ";
        // The action is taken out before it runs, so it runs once even if it publishes another
        // bell or throws. A listener without one relies on an empty Action being harmless to call.
        std::exchange(onBell, {})();
    }
    void OnEvent(const News&) override { heard += "news "; }

    char name;
    std::string& heard;
    Action onBell;
};

class Bus : public testing::Test {
protected:
    std::string heard;
    // Optionals let a test destroy one listener early. The string is declared first and so
    // outlives the listeners that refer to it.
    std::optional<Listener> a{std::in_place, 'a', heard}, b{std::in_place, 'b', heard}, c{std::in_place, 'c', heard};
};

TEST_F(Bus, DeliversByExactTypeToWhatAnHeirHandles) {
    struct Worrier : GlobalEventSubscriber, ISubscriber<BadNews> {
        void OnEvent(const BadNews&) override { ++worries; }
        int worries = 0;
    } worrier;
    // Subscribing through the base reference must still find the event types that the derived
    // class handles.
    static_cast<GlobalEventSubscriber&>(worrier).Subscribe();

    // The object's own type decides, not the type named in the call: only the BadNews handler
    // runs, and the News listeners stay silent.
    Publish<News>(BadNews());
    EXPECT_EQ(heard, "");
    Publish(News());
    EXPECT_EQ(heard, "news news news ");
    EXPECT_EQ(worrier.worries, 1);
}

TEST_F(Bus, ChangesOfSubscriptionWaitForTheNextPublication) {
    std::optional<Listener> d;
    // The inner bell 2 sees the changes and reaches a, c and d. The outer bell 1 then goes on with
    // the list it started from, so b still hears it and d does not.
    a->onBell = [&] {
        b->Unsubscribe();
        d.emplace('d', heard);
        Publish(Bell{2});
    };
    Publish(Bell{1});
    EXPECT_EQ(heard, "a1 a2 c2 d2 b1 c1 ");
}

TEST_F(Bus, NeverCallsTheDestroyed) {
    a->onBell = [&] {
        b.reset();
        c->EndLife();
    };
    Publish(Bell{1});
    RemoveDisposedSubscribers();
    Publish(Bell{2});
    EXPECT_EQ(heard, "a1 a2 ");
}

TEST_F(Bus, ADoubleSubscriptionDeliversTwiceAndIsUndoneAtOnce) {
    test::LogCapture log;
    a->Subscribe();
    EXPECT_THAT(log.TakeErrors(), testing::Contains("Double subscribe"));
    Publish(Bell{1});
    // One call removes both of a's subscriptions, so bell 2 reaches only b and c.
    a->Unsubscribe();
    Publish(Bell{2});
    UnsubscribeAll();
    Publish(Bell{3});
    EXPECT_EQ(heard, "a1 b1 c1 a1 b2 c2 ");
}

TEST_F(Bus, AnExceptionEndsTheDeliveryAndReachesThePublisher) {
    // The listener notes the stroke before its action throws, so b1 is recorded while c hears
    // nothing. The next bell reaches all three again.
    b->onBell = [] { throw Error("cracked"); };
    EXPECT_THROW(Publish(Bell{1}), Error);
    Publish(Bell{2});
    EXPECT_EQ(heard, "a1 b1 a2 b2 c2 ");
}

TEST_F(Bus, DoesNotWaitForAnAsynchronousHandler) {
    struct Sleeper : Object, IAsyncSubscriber<Bell> {
        // The bell is taken by value because the coroutine resumes after the published temporary
        // is gone.
        Task<> OnEventAsync(Bell bell) override {
            co_await morning.GetTask();
            strokes.push_back(bell.strokes);
        }
        TaskCompletionSource<> morning;
        std::vector<int> strokes;
    } sleeper;
    Subscribe(sleeper);
    Publish(Bell{1});
    Publish(Bell{2});
    sleeper.morning.TrySetResult();
    EXPECT_THAT(sleeper.strokes, ElementsAre(1, 2));
}

} // namespace
} // namespace ember
