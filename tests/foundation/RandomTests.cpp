/*
 * Checks the random sources and the picking and shuffling built on them. The real generators are
 * tested for repeatable sequences, even spread and draw counts. A fake source with a fixed draw
 * then puts the helpers exactly on their boundaries. The cycle, which counts draws, shows where a
 * helper returns or throws without drawing.
 */
#include "foundation/RandomUtils.h"

#include "base/OrderedMap.h"
#include "foundation/ListExtensions.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace ember {
namespace {

using testing::ElementsAre;

// Always draws the same fraction.
struct FixedRandom : IRandom {
    explicit FixedRandom(double draw) : draw(draw) {}

    uint32_t GetSeed() const override { return 0; }
    void SetSeed(uint32_t) override {}
    uint32_t GetCycle() const override { return cycle; }
    void Reset() override { cycle = 0; }
    // The integer and float ranges go through here too, so each of them counts as one draw.
    double NextDouble() override { return ++cycle, draw; }
    // A draw of 1 gives max itself, which a caller expecting an exclusive bound has to cope with.
    int NextRange(int min, int max) override { return min + static_cast<int>(NextDouble() * (max - min)); }
    float NextRange(float min, float max) override { return min + static_cast<float>(NextDouble()) * (max - min); }

    double draw;
    uint32_t cycle = 0;
};

TEST(Random, HashRandomFollowsItsKnownSequence) {
    HashRandom random(1);
    // The divisor is the largest 32-bit value, not 2 to the 32nd, so the highest hash gives
    // exactly 1.
    for (const double hash : {1238107203u, 4005958034u, 1490880951u})
        EXPECT_EQ(random.NextDouble(), hash / 4294967295);
    random.Reset();
    // Reset goes back to the first draw, about 0.288, which lands at 12.88 and is cut to 12.
    EXPECT_EQ(random.NextRange(10, 20), 12);
    EXPECT_EQ(random.GetCycle(), 1u);
}

TEST(Random, PlatformRandomRepeatsItselfAndIsEvenAcrossNeighbouringSeeds) {
    PlatformRandom random(-7);
    const double first = random.NextDouble();
    EXPECT_NE(random.NextDouble(), first);
    random.SetSeed(random.GetSeed());
    EXPECT_EQ(random.NextDouble(), first);
    // Setting the seed restarts the sequence but not the count: three draws were made in all.
    EXPECT_EQ(random.GetCycle(), 3u);

    // The upper bound is exclusive, so the results are -3 to 2, shifted to 0 to 5. Each seed is
    // drawn from once, so about 1000 per value shows that neighbouring seeds do not give similar
    // first draws.
    std::vector<int> counts(6);
    for (int seed = 0; seed < 6000; ++seed)
        ++counts.at(PlatformRandom(seed).NextRange(-3, 3) + 3);
    EXPECT_THAT(counts, testing::Each(testing::AllOf(testing::Gt(900), testing::Lt(1100))));
    // The width of this range does not fit in an int, so computing it as one would overflow.
    EXPECT_LT(random.NextRange(INT32_MIN, INT32_MAX), INT32_MAX);
}

TEST(Random, ReversedRangesTakeNoDraw) {
    test::LogCapture log;
    PlatformRandom random(1);
    // A reversed float range logs and gives the second bound, RandomFromRange logs and gives 0,
    // and the integer range throws.
    EXPECT_EQ(random.NextRange(5.f, 2.f), 2);
    EXPECT_EQ(RandomUtils::RandomFromRange(random, 3, 1), 0);
    EXPECT_THROW(random.NextRange(3, 1), ArgumentError);
    EXPECT_EQ(random.GetCycle(), 0u);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Random range float min > max",
                                              "Random From Range: invalid arguments: min > max! Max: 1 Min: 3"));
}

TEST(Random, WeightedPicksKeepTheirBoundaries) {
    using Weights = std::vector<std::pair<char, float>>;
    // The second case is the boundary: 0.25 of the total 4 is exactly 1, a's whole weight. The
    // strict pick moves on to b, the inclusive one stays with a. Weights of 0 or less are passed
    // over for c, two zero weights give the last item, and an empty list gives the default value.
    const struct {
        Weights weights;
        double draw;
        char strict, inclusive;
    } cases[] = {
        {{{'a', 1}, {'b', 3}}, 0.2, 'a', 'a'},
        {{{'a', 1}, {'b', 3}}, 0.25, 'b', 'a'},
        {{{'a', -2}, {'b', 0}, {'c', 5}, {'d', 1}}, 0, 'c', 'c'},
        {{{'a', 0}, {'b', 0}}, 0.1, 'b', 'b'},
        {{}, 0.1, 0, 0},
    };
    for (const auto& [weights, draw, strict, inclusive] : cases) {
        FixedRandom random(draw);
        EXPECT_EQ(RandomUtils::GetRandomWithWeight(random, weights), strict);
        EXPECT_EQ(ListExtensions::GetRandomItem(weights, random), inclusive);
    }

    FixedRandom half(0.5);
    EXPECT_EQ(RandomUtils::GetRandomWithWeight(half, Weights{{'a', 0}}), 'a');
    // A single candidate is returned without a draw, even with a weight of 0.
    EXPECT_EQ(half.GetCycle(), 0u);
    EXPECT_EQ(RandomUtils::GetRandomWithWeight(half, OrderedMap<char, float>{{'z', 1}, {'a', 1}}), 'z');
    // The -0.5 in the message is the draw of 0.5 times the total weight of -1.
    EXPECT_THAT([&] { RandomUtils::GetRandomWithWeight(half, OrderedMap<char, float>{{'a', -1}}); },
                testing::ThrowsMessage<Error>("Can't get random with weight: -0.5 Pairs:   [0:-1]  "));
}

TEST(Random, ShuffleWorksFromTheEnd) {
    FixedRandom random(0);
    std::vector list{1, 2, 3, 4};
    // Each place from the last down to the second swaps with the drawn one, here always the first:
    // 4 2 3 1, then 3 2 4 1, then 2 3 4 1. Four items therefore take three draws.
    EXPECT_THAT(RandomUtils::Shuffle(list, random), ElementsAre(2, 3, 4, 1));
    EXPECT_EQ(random.GetCycle(), 3u);
    EXPECT_THROW(RandomUtils::GetRandomElementFromList(random, std::vector<int>()), InvalidOperationError);

    // A hashed source can draw exactly 1, and so its upper bound: that counts as the last place.
    FixedRandom one(1);
    // Each item now swaps with itself, so the list keeps the order that the first shuffle left in
    // it.
    EXPECT_THAT(RandomUtils::Shuffle(list, one), ElementsAre(2, 3, 4, 1));
    EXPECT_EQ(one.GetCycle(), 3u);
    EXPECT_EQ(RandomUtils::GetRandomElementFromList(one, list), 1);
}

} // namespace
} // namespace ember
