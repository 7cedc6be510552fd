/*
 * Checks the pooled containers, the sorted queue and the sequence, list and dictionary helpers
 * against small literal inputs. The tests share no fixture, but the pools outlive the scopes that
 * borrow from them, so the pool and scope tests depend on the order in which containers are
 * returned and borrowed again. Several tests carry one collection through a chain of calls, so
 * each expectation there rests on what the calls before it left behind. Misuse shows up as a
 * thrown error, a logged message or a default value, and the tests pin down which of these each
 * helper gives.
 */
#include "foundation/EnumerableExtensions.h"
#include "foundation/SortedQueue.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <memory>
#include <thread>

namespace ember {
namespace {

using namespace EnumerableExtensions;
using testing::ElementsAre;
using testing::Pair;

TEST(Pool, IsLastInFirstOutPerThreadAndRefusesDuplicates) {
    test::LogCapture log;
    using Shorts = Pool<std::shared_ptr<short>>;
    const auto create = [] { return std::make_shared<short>(0); };
    const auto count = [](const std::shared_ptr<short>& value) { ++*value; };
    // The callback runs on a, making it 1, while the false keeps it from running on b, which stays
    // 0.
    const auto a = Shorts::PopOrCreate(create, count), b = Shorts::PopOrCreate(create, count, false);
    Shorts::Push(a, count);
    Shorts::Push(b);
    // The second push of a is refused before its callback runs: a went from 1 to 2 at the first
    // push and would be 3 otherwise.
    Shorts::Push(a, count);
    EXPECT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(*a, 2);
    EXPECT_EQ(*b, 0);

    // The new thread has a pool of its own, so it cannot be handed b, although b is on top of this
    // thread's pool. The join keeps the expectations in order.
    std::thread([&] { EXPECT_NE(Shorts::PopOrCreate(create), b); }).join();
    EXPECT_EQ(Shorts::PopOrCreate(create), b);
    EXPECT_EQ(Shorts::PopOrCreate(create), a);
    EXPECT_NE(Shorts::PopOrCreate(create), a);
}

struct Counted {
    static inline int made = 0;
    Counted() { ++made; }
};

// Tells whether an array of this length is kept after its scope ends. The counter is set to zero
// only once the first array is back, so it counts the second scope's constructions alone: a new
// array makes at least length of them.
bool ReusedAfterReturn(int length) {
    {
        ArrayScope<Counted> returned(length);
    }
    Counted::made = 0;
    const ArrayScope<Counted> again(length);
    return Counted::made < length;
}

TEST(Scopes, ReuseTheirContainersAndKeepNothingAlive) {
    const auto item = std::make_shared<int>();
    const void* storage = nullptr;
    {
        // Both scopes are open at once, so they must hold different lists. Inner is destroyed
        // first and outer last, which puts outer's list next in line to be borrowed.
        ListScope<std::shared_ptr<int>> outer, inner;
        outer->push_back(item);
        storage = outer->data();
        EXPECT_TRUE(inner->empty());
    }
    // The count is back to 1 because the returned list was emptied. The same data address below
    // shows that its storage was kept all the same.
    EXPECT_EQ(item.use_count(), 1);
    EXPECT_EQ(ListScope<std::shared_ptr<int>>()->data(), storage);

    // Each temporary scope ends with its statement, so the second line may borrow the stopwatch
    // that was just started, and must find it reset.
    StopwatchScope()->Start();
    EXPECT_EQ(StopwatchScope()->ElapsedSeconds(), 0);

    // Lengths are rounded up to a power of two and to at least 8, so index 7 exists for a length
    // of 5. The next line expects zeros in all 8 places, so clearing must not stop at the length
    // asked for.
    ArrayScope<char>(5).Value()[7] = 'x';
    EXPECT_THAT(ArrayScope<char>(0).Value(), testing::AllOf(testing::SizeIs(8), testing::Each(0)));
    EXPECT_EQ(ArrayScope<char>(9).Value().size(), 16u);
    EXPECT_EQ(ArrayScope<char>(40'000).Value().size(), 65536u);
    // Arrays up to 262144 are kept once returned; larger ones are not. An array made anew constructs every element,
    // while a kept one comes back as it was cleared, so the constructions tell the two apart whatever the allocator
    // does.
    EXPECT_TRUE(ReusedAfterReturn(200'000));
    // By the same rounding 200000 becomes 262144, just within the limit, while 300000 becomes
    // 524288 and is dropped.
    EXPECT_FALSE(ReusedAfterReturn(300'000));
}

TEST(SortedQueue, PopsInOrderWithAFixedOrderAmongTies) {
    // 37 and 100 have no common factor, so i * 37 % 100 gives each number from 0 to 99 once, in
    // mixed order: 0, 37, 74, 11 and so on.
    SortedQueue<int> numbers;
    for (int i = 0; i < 100; ++i)
        numbers.Push(i * 37 % 100);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(numbers.Pop(), i);
    // On an empty queue Peek gives the default value, whereas Pop throws.
    EXPECT_EQ(numbers.Peek(), 0);
    EXPECT_THROW(numbers.Pop(), InvalidOperationError);

    // The comparison calls no item less than another, so all three tie. In a binary heap, popping
    // A moves the last item, C, to the root, where nothing displaces it, hence A, C, B.
    SortedQueue<char, decltype([](char, char) { return false; })> ties;
    for (const char item : {'A', 'B', 'C'})
        ties.Push(item);
    // The braces matter: an initializer list evaluates its items from left to right, so the pops
    // happen in the order written.
    EXPECT_EQ((std::string{ties.Pop(), ties.Pop(), ties.Pop()}), "ACB");
}

// Pop and Clear let go of the items; Reset only empties the queue, whose items stay held until pushes write over them.
TEST(SortedQueue, ClearLetsGoOfItsItemsAndResetKeepsThem) {
    using Queue = SortedQueue<std::shared_ptr<int>, decltype([](const auto& x, const auto& y) { return *x < *y; })>;
    const auto one = std::make_shared<int>(1);
    const auto two = std::make_shared<int>(2);
    Queue cleared;
    Queue reset;
    for (Queue* queue : {&cleared, &reset}) {
        queue->Push(two);
        queue->Push(one);
    }
    EXPECT_EQ(cleared.Pop(), one);
    cleared.Clear();
    reset.Reset();
    EXPECT_EQ(cleared.Count(), 0);
    EXPECT_EQ(reset.Count(), 0);
    // The slots still hold their pointers here, but Peek goes by the count and gives null.
    EXPECT_EQ(reset.Peek(), nullptr);
    EXPECT_THROW(reset.Pop(), InvalidOperationError);
    EXPECT_EQ(one.use_count(), 2) << "held by the reset queue alone";
    EXPECT_EQ(two.use_count(), 2);

    // One was the smallest and so lay in the first slot, two in the second. This push replaces one
    // only, and the Pop after it leaves two untouched.
    reset.Push(std::make_shared<int>(3));
    EXPECT_EQ(one.use_count(), 1) << "the first slot is written over";
    EXPECT_EQ(*reset.Pop(), 3);
    EXPECT_EQ(reset.Count(), 0);
    EXPECT_EQ(two.use_count(), 2);
}

TEST(Sequences, ACachedWalkMayEmptyItsSource) {
    OrderedMap<int, char> map{{3, 'c'}, {1, 'a'}};
    // Nothing is read yet: key 2, added on the next line, still turns up in the walk.
    const auto cached = Cache(map);
    map[2] = 'b';
    std::string walked;
    // The walk runs over copies taken when it starts, so erasing from the map cannot upset it. The
    // second walk reads the source again, finds it empty and adds nothing.
    for (const auto& [key, value] : cached) {
        walked += value;
        map.erase(key);
    }
    for (const auto& [key, value] : cached)
        walked += value;
    EXPECT_EQ(walked, "cab");
}

TEST(Sequences, ChunkSelectAndSearch) {
    test::LogCapture log;
    const std::vector numbers{3, 1, 3, 12, 1, 22, 7};
    std::vector<std::string> chunks;
    for (const auto chunk : Chunk(numbers, 3))
        chunks.push_back(ConcatToString(chunk, ","));
    EXPECT_THAT(chunks, ElementsAre("3,1,3", "12,1,22", "7"));
    EXPECT_THROW(Chunk(numbers, 0), OutOfRangeError);

    EXPECT_THAT(RemoveDuplicates(numbers), ElementsAre(3, 1, 12, 22, 7));
    EXPECT_TRUE(ContainsAny(numbers, std::vector{9, 7}));
    const auto isEven = [](int n) { return n % 2 == 0; };
    // The key is only true or false, so 12 and 22 tie for the maximum. The first of them wins
    // unless the last argument asks for the last one.
    EXPECT_EQ(FindMax(numbers, isEven), 12);
    EXPECT_EQ(FindMax(numbers, isEven, true), 22);
    EXPECT_EQ(FindMin(std::vector<int>(), isEven), 0);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Collection is empty - returning default value."));

    std::vector<int> evens;
    EXPECT_TRUE(TrySelect(numbers, evens, isEven));
    EXPECT_THAT(ToDictionary(evens, std::negate(), isEven), ElementsAre(Pair(-12, true), Pair(-22, true)));
    // Both 12 and 22 give the key true, and a repeated key is an error here rather than an
    // overwrite.
    EXPECT_THROW(ToDictionary(evens, isEven, isEven), ArgumentError);

    PlatformRandom random(1);
    EXPECT_EQ(GetRandomItem(OrderedMap<char, float>{{'a', 0}, {'b', 1}, {'c', 0}}, random), 'b');

    int keys = 0;
    EXPECT_EQ(FindMin(numbers, [&](int n) { return ++keys, n; }), 1);
    // Seven items cost eight calls, so a key function must not count on running once per item.
    EXPECT_EQ(keys, 8);
}

TEST(Sequences, CastItemsPicksOutWhatTheWalkFinds) {
    ArgumentError argument("");
    Error plain("");
    std::vector<Error*> errors{&plain, nullptr};
    // The cast is lazy: the pointer pushed afterwards is still found. The null and the plain Error
    // are skipped.
    auto arguments = CastItems<ArgumentError>(errors);
    errors.push_back(&argument);
    EXPECT_THAT(std::vector(arguments.begin(), arguments.end()), ElementsAre(&argument));
}

TEST(Lists, TakeElementsOutWithinBounds) {
    using namespace ListExtensions;
    std::vector list{1, 2, 3, 4, 5, 4};
    EXPECT_EQ(IndexOf(list, [](int n) { return n > 2; }), 2);
    // Only the first 4 goes, leaving 1, 2, 3, 5, 4. The two pops then take the last item and the
    // one at index 0, leaving 2, 3, 5 for the bounds checks.
    EXPECT_TRUE(Remove(list, 4));
    EXPECT_EQ(Pop(list), 4);
    EXPECT_EQ(Pop(list, 0), 1);
    EXPECT_THAT(GetSubArray(list, 1), ElementsAre(3, 5));
    EXPECT_THROW(GetSubArray(list, 2, 2), OutOfRangeError);
    EXPECT_THROW(RemoveBefore(list, 3), OutOfRangeError);
    EXPECT_THROW(PullOut(list, -1), OutOfRangeError);
    // Drops the items before index 2, so only 5 is left.
    RemoveBefore(list, 2);

    // The walk must look up the size and the item afresh at each step, because the callback grows
    // the list and may move its storage: 5 adds 6, 6 adds 7, and 7 adds nothing.
    ListExtensions::ForEach(list, [&](int n) {
        if (n < 7)
            list.push_back(n + 1);
    });
    EXPECT_THAT(list, ElementsAre(5, 6, 7));
    list.clear();
    EXPECT_EQ(Pop(list), 0);
    EXPECT_THROW(GetLast(list), InvalidOperationError);
}

TEST(Dictionaries, AddUpToTheFirstDuplicateAndPull) {
    using namespace DictionaryExtensions;
    OrderedMap<int, char> map;
    // The pairs before the duplicate stay in the map and those after it are never reached, so 1
    // and 2 are there and 3 is not.
    EXPECT_THROW(AddRange(map, std::vector<std::pair<int, char>>{{1, 'a'}, {2, 'b'}, {1, 'c'}, {3, 'd'}}),
                 ArgumentError);
    EXPECT_EQ(TryPullValue(map, 1), 'a');
    EXPECT_EQ(TryPullValue(map, 1), std::nullopt);
    EXPECT_EQ(GetValue(map, 3, '?'), '?');
    EXPECT_THAT(map, ElementsAre(Pair(2, 'b')));
}

} // namespace
} // namespace ember
