/*
 * Checks how a generator's ticks follow from its saved start time and the city's clock, and what
 * starts, fills, collects and restarts it. The clock is set by hand in milliseconds, so no test
 * waits: the count is the time from the saved start to now, divided by the tick and held to a
 * maximum. Where a test needs an earlier start, it writes the saved record before placing the
 * entity, and `Frame` then brings the twin's brain and components in line.
 */
#include "adventure/AdventureState.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/systems/SystemsFixture.h"
#include "adventure/systems/generators/ResourceGeneratorComponents.h"
#include "city/simulation/SavedRanges.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <climits>

namespace ember::adventure::test {
namespace {

using session::ItemId;

TEST(ResourceGeneratorUtils, CountsWholeTicksUpToTheMost) {
    struct Case {
        int64_t startTime, now, tickMs;
        int maxTicks, ticks;
    };
    constexpr int64_t longAgo = -(int64_t(1) << 40);
    // Whole ticks count, up to `maxTicks`: 16000 / 1500 is 10.67 and gives 10, 4900 / 1000 gives
    // 4, 2999 / 1000 gives 2. A tick of zero length and a start after now both give 0. The start
    // of long ago spans 2^40 ticks of 1 ms, more than an `int` holds, so the limit has to be
    // applied before the result is narrowed.
    for (const Case& c : {Case{0, 16000, 1500, 10, 10}, Case{0, 4900, 1000, 10, 4}, Case{0, 9000, 0, 10, 0},
                          Case{5000, 1000, 1000, 10, 0}, Case{longAgo, 0, 1, 10, 10}, Case{0, 2999, 1000, 10, 2}})
        EXPECT_EQ(ResourceGeneratorUtils::CalculateByTimestamp(c.startTime, c.now, c.tickMs, c.maxTicks), c.ticks)
            << c.now - c.startTime << " ms";
    // The duration is configured in seconds and counted in milliseconds.
    EXPECT_EQ(ResourceGenerator(1.5, 10, nullptr).TickDurationMs(), 1500);
    EXPECT_EQ(ResourceGeneratorUtils::CalculateByTicks(0, 100, 0, 5), 0);
}

class ResourceGeneratorSystemsTest : public SystemsTest {
protected:
    ResourceGeneratorSystemsTest() {
        // One gem for each tick of 1500 ms, up to 10, so a cache is full 15000 ms after its start.
        Configure("Cache", R"([{"$type": "ResourceGenerator", "tickDuration": 1.5, "maxTicks": 10,
            "reward": {"$type": "RewardItem", "itemId": "Gem", "count": 1}}])");
        Start();
        // Comes after `Start`, which brings up the city whose clock this sets.
        SetNow(1'000'000);
    }

    void SetNow(int64_t now) { _city->Time().Timestamp = now; }
    const ResourceGeneratorState& Saved(int id) { return *_fixture.state.GetResourceGeneratorsState().GetItem(id); }
    int Ticks(int id) { return Twin(id).Get<ResourceGeneratorBrain>().CurrentTicks->Value(); }
};

TEST_F(ResourceGeneratorSystemsTest, AGeneratorStartsWhenFirstReachableAndFillsToItsMost) {
    KeepTooltipRequests();
    MapEntity& cache = Place(1, "Cache", false);
    Frame();
    EXPECT_TRUE(Twin(1).Has<EntityWaitReachable>());
    EXPECT_FALSE(Saved(1).Started());
    // One that never started is empty, not full.
    EXPECT_EQ(Ticks(1), 0);

    // The map tells it that heroes can reach it now; it starts in that very frame.
    SetNow(2'000'000);
    cache.SetIsReachable(true);
    Twin(1).Add(EntityReachabilityChanged(true));
    Frame();
    EXPECT_TRUE(Saved(1).Started());
    EXPECT_EQ(Saved(1).StartTime(), 2'000'000);
    EXPECT_TRUE(Twin(1).Has<ResourceGeneratorWorking>());
    EXPECT_TRUE(Twin(1).Get<ShowTooltip>().IsPermanent);

    // 16000 ms after the start is 10.67 ticks, held to the full 10.
    SetNow(2'016'000);
    Frame();
    EXPECT_EQ(Ticks(1), 10);
    EXPECT_TRUE(Twin(1).Has<ResourceGeneratorReadyToCollect>());
    EXPECT_FALSE(Twin(1).Has<ResourceGeneratorWorking>());
}

TEST_F(ResourceGeneratorSystemsTest, ACacheUnderFogCountsButShowsItsTooltipOnlyOnceTheFogLifts) {
    KeepTooltipRequests();
    MapEntity& cache = Place(1, "Cache");
    cache.SetInFog(true);
    Frame();
    EXPECT_TRUE(Saved(1).Started()) << "heroes can reach it, so it counts";
    EXPECT_TRUE(Twin(1).Has<EntityWaitFogUnlock>());
    EXPECT_FALSE(Twin(1).Has<ShowTooltip>());

    // 4500 ms after the start under fog: exactly 3 ticks of 1500.
    SetNow(1'004'500);
    cache.SetInFog(false);
    Twin(1).Add(EntityFogChanged(false));
    Frame();
    EXPECT_FALSE(Twin(1).Has<EntityWaitFogUnlock>());
    EXPECT_TRUE(Twin(1).Get<ShowTooltip>().IsPermanent);
    EXPECT_EQ(Ticks(1), 3) << "counted from when it was first reached";
}

TEST_F(ResourceGeneratorSystemsTest, ATapCollectsTheWholeTicksOnceAndCountsAgainFromThen) {
    // 7400 ms hold 4 whole ticks and 1400 ms of a fifth; collecting restarts the count at now, so
    // that remainder is given up.
    _fixture.state.GetResourceGeneratorsState().GetItem(1)->Start(1'000'000 - 7'400);
    Place(1, "Cache");
    const int gems = Items(ItemId::Gem);
    Frame();
    EXPECT_EQ(Ticks(1), 4);

    Twin(1).Add(TapTarget(true));
    Frame();
    EXPECT_EQ(Items(ItemId::Gem), gems + 4);
    EXPECT_EQ(Ticks(1), 0);
    EXPECT_EQ(Saved(1).StartTime(), 1'000'000);
    EXPECT_TRUE(Twin(1).Has<ResourceGeneratorWorking>());

    // Nothing has filled since: a tap pays nothing and the count runs on.
    Twin(1).Add(TapTarget(true));
    Frame();
    EXPECT_EQ(Items(ItemId::Gem), gems + 4);
    EXPECT_EQ(Saved(1).StartTime(), 1'000'000);
}

TEST_F(ResourceGeneratorSystemsTest, AFullGeneratorWorksAgainOnceCollected) {
    _fixture.state.GetResourceGeneratorsState().GetItem(1)->Start(0);
    Place(1, "Cache");
    Frame();
    EXPECT_TRUE(Twin(1).Has<ResourceGeneratorReadyToCollect>());
    const int gems = Items(ItemId::Gem);
    Twin(1).Add<InteractionRequest>();
    Frame();
    EXPECT_EQ(Items(ItemId::Gem), gems + 10);
    EXPECT_FALSE(Twin(1).Has<ResourceGeneratorReadyToCollect>());
    EXPECT_TRUE(Twin(1).Has<ResourceGeneratorWorking>());
}

// A save is outside input: a start that the city's clock could not have given would overflow the count, or fill the
// cache for nothing. It starts again, empty, at the load; the earliest start that the clock gives still counts full.
TEST_F(ResourceGeneratorSystemsTest, ASavedStartThatTheCityClockCouldNotHaveGivenStartsAgainEmpty) {
    constexpr int64_t earliest = -city::SavedRanges::LatestTimestamp;
    // The two ends of the type, a neighbour of the lowest, and the first value outside the
    // accepted range on each side.
    const int64_t impossible[] = {INT64_MIN, INT64_MIN + 1, earliest - 1, -earliest + 1, INT64_MAX};
    int id = 0;
    for (const int64_t start : impossible) {
        _fixture.state.GetResourceGeneratorsState().GetItem(++id)->Start(start);
        Place(id, "Cache");
    }
    _fixture.state.GetResourceGeneratorsState().GetItem(++id)->Start(earliest);
    Place(id, "Cache");
    // Set up before the frame, because the warnings come from the pass and not from placing the
    // caches.
    ember::test::LogCapture log;
    Frame();
    EXPECT_EQ(std::ranges::count_if(
                  log.Warnings(),
                  [](const std::string& line) { return line.find("could not have given") != std::string::npos; }),
              std::ssize(impossible));
    // Ids start at 1 and the array at 0, hence `mended - 1`; the loop stops before the last id,
    // which holds the accepted start.
    for (int mended = 1; mended < id; ++mended) {
        EXPECT_EQ(Saved(mended).StartTime(), 1'000'000) << impossible[mended - 1];
        EXPECT_EQ(Ticks(mended), 0);
        EXPECT_TRUE(Twin(mended).Has<ResourceGeneratorWorking>());
    }
    EXPECT_EQ(Saved(id).StartTime(), earliest);
    EXPECT_TRUE(Twin(id).Has<ResourceGeneratorReadyToCollect>());
}

} // namespace
} // namespace ember::adventure::test
