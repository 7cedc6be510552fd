/*
 * Checks when ObservableProperty calls its subscribers, in what order and with which values, above
 * all when a callback changes the property, its subscribers or their lifetimes during a pass.
 * Callbacks write into a View's string, which Take returns and empties, so one string shows the
 * order across subscribers. The last tests cover dead subscribers in a SubscribersList, NaN values
 * and ObservableInterpolation.
 */
#include "reactive/ObservableProperty.h"

#include "reactive/ObservableInterpolation.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <cmath>

namespace ember {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct View : Object {
    void OnSignal() { heard += "signal "; }
    void OnValue(int value) { heard += Format("{0} ", value); }
    void OnDelta(const int& value, const int& oldValue) { heard += Format("{0}<{1} ", value, oldValue); }
    void OnRowValue(char row, int value) { heard += Format("{0}{1} ", row, value); }
    void OnRowDelta(char row, int value, int oldValue) { heard += Format("{0}{1}<{2} ", row, value, oldValue); }
    std::string Take() { return std::exchange(heard, {}); }

    std::string heard;
};

class Property : public testing::Test {
protected:
    // A subscriber that notes its name, and does `then` the first time that it is called.
    Delegate<void(const int&)> Named(char name, Action then = {}) {
        // `then` is emptied before it runs, so a call that it brings about cannot run it again.
        // Later calls invoke an empty Action, which has to do nothing.
        return [this, name, then](int value) mutable {
            view.OnRowValue(name, value);
            std::exchange(then, {})();
        };
    }

    View view;
    ObservableProperty<int> property;
};

TEST_F(Property, TellsEveryKindOfSubscriberInOneOrder) {
    property.Subscribe(Bind<&View::OnDelta>(&view));
    property.Subscribe('a', Bind<&View::OnRowValue>(&view));
    property.Subscribe(Bind<&View::OnSignal>(&view));
    property.Subscribe(Bind<&View::OnValue>(&view));
    property.SetValue(0);
    property.SetValue(5);
    // Setting 0, the value it already had, told nobody. The first change passes its new value as
    // the old one too, hence 5<5; the next one gives 7<5.
    EXPECT_EQ(view.Take(), "5<5 a5 signal 5 ");

    property.Unsubscribe(Bind<&View::OnRowValue>(&view));
    property.Unsubscribe(Bind<&View::OnSignal>(&view));
    property.SetValue(7);
    property.SetValue(7);
    property.SubscribeAndInvoke('b', Bind<&View::OnRowDelta>(&view));
    EXPECT_EQ(view.Take(), "7<5 7 b7<5 ");

    property.Dispose();
    property.SetValue(8);
    EXPECT_EQ(view.Take(), "");
    EXPECT_EQ(property.ToString(), "8");
}

TEST_F(Property, RefusesARepeatedOrEmptyCallback) {
    property.Subscribe('a', Bind<&View::OnRowValue>(&view));
    // The bound argument does not tell callbacks apart: 'b' with the same method is a repeat, and
    // it throws without being invoked.
    EXPECT_THROW(property.SubscribeAndInvoke('b', Bind<&View::OnRowValue>(&view)), InvalidOperationError);
    EXPECT_THROW(property.Subscribe(Action()), ArgumentError);
    EXPECT_THROW(property.Unsubscribe(Action()), ArgumentError);
    property.SetValue(1);
    EXPECT_EQ(view.Take(), "a1 ");
}

TEST_F(Property, APassSeesTheLiveList) {
    const auto b = Named('b');
    Delegate<void(const int&)> c;
    c = Named('c', [&] {
        property.Unsubscribe(c);
        property.Subscribe(Named('d'));
    });
    property.Subscribe(Named('a', [&] { property.Unsubscribe(b); }));
    property.Subscribe(b);
    property.Subscribe(c);
    property.SetValue(1);
    property.SetValue(2);
    // In the first pass a removes b before its turn, and c swaps itself for d, which joins the end
    // and still hears 1. The second pass finds only a and d.
    EXPECT_EQ(view.Take(), "a1 c1 d1 a2 d2 ");
}

TEST_F(Property, DisposingDuringAPassEndsIt) {
    property.Subscribe(Named('a', [&] {
        property.SetValue(2);
        property.Dispose();
    }));
    property.Subscribe(Named('b'));
    property.SetValue(1);
    // Dispose drops both the rest of this pass, so b misses 1, and the waiting change to 2.
    EXPECT_EQ(view.Take(), "a1 ");

    property.Subscribe(Named('c'));
    property.SetValue(3);
    EXPECT_EQ(view.Take(), "c3 ");
}

TEST_F(Property, NestedChangesWaitTheirTurnWithTheirOwnValues) {
    property.Subscribe(Named('a', [&] {
        property.SetValue(2);
        property.SetValue(3);
    }));
    property.Subscribe(Bind<&View::OnDelta>(&view));
    property.SetValue(1);
    // Each waiting change keeps its own old value: 2<1 and 3<2, though the property was already 3
    // when they were told.
    EXPECT_EQ(view.Take(), "a1 1<1 a2 2<1 a3 3<2 ");
}

TEST_F(Property, ARunawayQueueIsCutShortAndLogged) {
    test::LogCapture log;
    int calls = 0;
    // Only an exception out of SetValue can end this loop. Adding 1 makes each value a new one, so
    // no call is passed over as no change.
    property.Subscribe(Named('a', [&] {
        while (true)
            property.SetValue(property + 1);
    }));
    property.Subscribe([&] { ++calls; });
    property.SetValue(1);
    EXPECT_EQ(calls, 1 + 1025);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Too many actions in queue. Possible infinite loop.")));
}

TEST_F(Property, EitherSideMayDieDuringAPass) {
    auto doomed = std::make_unique<ObservableProperty<int>>();
    auto shortLived = std::make_unique<View>();
    doomed->Subscribe(Named('a', [&] { shortLived.reset(); }));
    doomed->Subscribe(Bind<&View::OnValue>(shortLived.get()));
    // By now the View subscribed second is gone and was skipped. Destroying the property here also
    // keeps c from hearing 1, and everyone from hearing 2.
    doomed->Subscribe(Named('b', [&] {
        doomed->SetValue(2);
        doomed.reset();
    }));
    doomed->Subscribe(Named('c'));
    doomed->SetValue(1);
    EXPECT_EQ(view.Take(), "a1 b1 ");
}

TEST(SubscribersList, DoesNotPileUpDeadSubscribers) {
    SubscribersList<int> list;
    for (int i = 0; i < 1000; ++i) {
        View passerBy;
        list.AddSubscriber(Bind<&View::OnSignal>(&passerBy), [](int) {});
    }
    // All 1000 Views are dead by now, so the list must drop dead entries by itself; the bound
    // allows for a few that linger.
    EXPECT_LT(list.Count(), 50);
}

TEST(Observable, NaNOverNaNIsNoChange) {
    ObservableProperty<std::tuple<bool, float>> property;
    int changes = 0;
    property.Subscribe([&] { ++changes; });
    property.SetValue({true, NAN});
    // NaN is unequal to itself, so a plain == on the tuples would count a second change here.
    property.SetValue({true, NAN});
    EXPECT_EQ(changes, 1);
}

TEST(Observable, InterpolatesOnlyBetweenTheInstants) {
    int blends = 0;
    std::vector<float> heard;
    ObservableInterpolation<float> heat(
        [&](float start, float end, float weight) { return ++blends, start + (end - start) * weight; });
    heat.Subscribe([&](float value) { heard.push_back(value); });
    heat.SetStart(2);
    heat.SetEnd(6);
    EXPECT_EQ(heat.Value(), 0);

    heat.Interpolate(0, 0, 0);
    heat.Interpolate(10, 14, 10);
    heat.Interpolate(10, 14, 11);
    heat.Interpolate(10, 5, 11);
    // The first two calls stand at the start instant and give 2, told once. At 11 between 10 and
    // 14 the weight is 0.25, so 2 + 4 * 0.25 = 3. The last is past both instants and gives the
    // end, 6, without a blend.
    EXPECT_THAT(heard, ElementsAre(2, 3, 6));
    EXPECT_EQ(blends, 1);
    EXPECT_THROW(ObservableInterpolation<float>(nullptr), ArgumentError);
}

} // namespace
} // namespace ember
