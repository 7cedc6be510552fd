/*
 * Pins down the behaviour of the small building blocks the simulation rests on: a list, a queue
 * with tickets, a seeded random generator and a countdown timer. The queue gets the heaviest
 * check, a long random run compared with a plain deque and saved and restored at each step. The
 * generator and timer tests compare exact numbers, and their calls depend on the state left by
 * earlier ones, so the order of the lines matters.
 */
#include "base/Error.h"
#include "city/simulation/CityList.h"
#include "city/simulation/CityQueue.h"
#include "city/simulation/CityRandom.h"
#include "city/simulation/CityTimer.h"

#include <gmock/gmock.h>

#include <deque>

namespace ember::city {
namespace {

using testing::ElementsAre;

template <class Range>
std::vector<int> Items(const Range& range) {
    std::vector<int> items;
    for (int item : range)
        items.push_back(item);
    return items;
}

TEST(CityList, RemovesWithOrWithoutOrderAndChecksIndices) {
    CityList<int> list(1);
    for (int item : {1, 2, 3, 4, 5})
        list.Add(item);
    // Five adds to a capacity of 1 must end at exactly 5, where plain doubling would give 8.
    EXPECT_EQ(list.Capacity(), 5);

    // With true, the last item fills the gap, so 1 2 3 4 5 becomes 1 5 3 4. The removals after it
    // keep the order. Removing the absent 9, removing at index 3 of three items and shrinking to 5
    // all leave the items as they are.
    list.RemoveAt(1, true);
    EXPECT_THAT(Items(list), ElementsAre(1, 5, 3, 4));
    list.Remove(5);
    list.Remove(9);
    list.RemoveAt(3);
    list.Shrink(5);
    EXPECT_THAT(Items(list), ElementsAre(1, 3, 4));
    EXPECT_THROW(list[3], std::out_of_range);
    EXPECT_THROW(list[-1], std::out_of_range);

    // ForEach also visits items added while it runs: 3 adds 7, which is then visited and adds 8.
    list.ForEach([&](int item) {
        if (item == 3)
            list.Add(7);
        if (item == 7)
            list.Add(8);
    });
    EXPECT_THAT(Items(list), ElementsAre(1, 3, 4, 7, 8));
}

// Wrapping, holes, growth and old tickets, in every combination, and with a save and a restore between any two steps.
TEST(CityQueue, AgreesWithAPlainList) {
    CityRandom random;
    random.SetSeed(7);
    const auto same = [](int item) { return item; };
    CityQueue<int> queue(2);
    std::deque<std::pair<int, CityQueueTicket>> expected;

    for (int step = 0; step < 5000; ++step) {
        const int action = random.NextInt(100);
        if (action == 0) {
            queue = CityQueue<int>(2);
            expected = {{step, queue.Reset(step)}};
        } else if (action < 55) {
            expected.emplace_back(step, queue.Enqueue(step));
        } else if (expected.empty()) {
            ASSERT_FALSE(queue.Dequeue());
        } else if (action < 70) {
            ASSERT_EQ(queue.Dequeue(), expected.front().first);
            expected.pop_front();
        } else {
            // Steps serve as items, so no value occurs twice and removal by value hits the same
            // entry as its ticket. A ticket whose item has already left must do nothing.
            const auto leaver = expected.begin() + random.NextInt(static_cast<int>(expected.size()));
            if (action < 80)
                queue.Remove(leaver->first);
            queue.Remove(leaver->second);
            queue.Remove(leaver->second);
            expected.erase(leaver);
        }
        // Tickets issued before this round trip are used in later steps, so the saved state has to
        // keep them valid.
        CityQueue<int> restored;
        restored.SetState(queue.GetState(same), same);
        queue = restored;

        std::vector<int> items;
        for (const auto& entry : expected)
            items.push_back(entry.first);
        ASSERT_EQ(Items(queue), items) << "step " << step;
        ASSERT_EQ(queue.Count(), std::ssize(items));
    }
}

TEST(CityQueue, ATicketFromBeforeAResetNamesNobody) {
    CityQueue<int> queue;
    const CityQueueTicket old = queue.Enqueue(1);
    queue.Reset(2);
    queue.Remove(old);
    EXPECT_EQ(queue.First(), 2);
}

TEST(CityQueue, RefusesAStateThatCannotExist) {
    const auto same = [](int item) { return item; };
    CityQueue<int> queue(4);
    queue.Enqueue(1);
    queue.Enqueue(2);
    using State = CityQueueState;
    // One field is spoiled at a time in an otherwise good state. Head 4, for example, is one past
    // the last slot of a capacity of 4.
    const std::pair<int State::*, int> faults[] = {
        {&State::Capacity, 0}, {&State::Capacity, INT_MAX}, {&State::Head, 4},    {&State::Head, -1},
        {&State::Tail, 3},     {&State::Size, 3},           {&State::Removed, 1}, {&State::Version, INT_MAX},
    };
    for (const auto& [field, value] : faults) {
        State state = queue.GetState(same);
        state.*field = value;
        EXPECT_THROW(CityQueue<int>().SetState(state, same), InvalidDataError) << value;
    }
}

TEST(CityRandom, KeepsItsSequence) {
    CityRandom random;
    random.SetSeed(42);
    EXPECT_EQ(random.NextUInt(), 4076870683u);

    // A range with a single possible result must not draw a number, or all later results would
    // shift.
    const CityRandom before = random;
    EXPECT_EQ(random.NextInt(3, 3), 3);
    EXPECT_EQ(random.NextUInt(0), 0u);
    EXPECT_EQ(random, before);

    EXPECT_EQ(random.NextInt(-50), 12);
    EXPECT_EQ(random.NextInt(10, -10), -5);
    EXPECT_EQ(random.NextUInt(20, 35), 27u);
    EXPECT_EQ(random.NextDouble(), 1864723394 / 2147483647.0);
}

TEST(CityTimer, CountsDownAndEstimatesCrossings) {
    CityTimer timer;
    EXPECT_FALSE(timer.Start(0, 100).Busy);
    timer.Start(50, 100);
    // The timer ends at 100 + 50 = 150, so at 90, before its start, 60 ticks remain.
    EXPECT_EQ(timer.Update(90), BusyTime::For(60));
    EXPECT_EQ(timer.Update(120), BusyTime::For(30));
    // Going from 300 to 0 in 50 ticks, the value reaches 100 after 33.3, rounded up to 34. With 20
    // ticks elapsed, 14 are left.
    EXPECT_EQ(timer.Estimate(300, 0, 100), 14); // a third of the way is left after 33.3 ticks
    EXPECT_EQ(timer.Update(170), BusyTime{});
    // Elapsed stops at the duration, although 70 ticks have passed since the start.
    EXPECT_EQ(timer.Elapsed, 50);
}

} // namespace
} // namespace ember::city
