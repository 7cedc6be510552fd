/*
 * Checks how a chest decides its weighted rewards, how an id is turned into a hash and how a
 * cooldown is worded. The scripted random source replaces chance, so a test picks the draw and
 * reads back the range that was asked for. The chest itself is loaded from JSON as game content,
 * which puts the parsing of its probabilities under test as well.
 */
#include "shop/GachaConfig.h"

#include "engine/assets/AssetCatalogue.h"
#include "foundation/Random.h"
#include "foundation/TextHash.h"
#include "localization/LocalizationManager.h"
#include "shop/screens/GachaViews.h"
#include "support/SessionTest.h"

#include <gtest/gtest.h>

namespace ember::shop {
namespace {

// Gives the draws it is told to, and notes the ranges that were asked for.
struct ScriptedRandom final : IRandom {
    uint32_t GetSeed() const override { return 0; }
    void SetSeed(uint32_t) override {}
    uint32_t GetCycle() const override { return 0; }
    void Reset() override {}
    double NextDouble() override { return 0; }
    // The draw is returned even if it lies outside the range, so a test must choose one that fits.
    int NextRange(int, int max) override {
        ranges.push_back(max);
        return draw;
    }
    float NextRange(float, float) override { return 0; }

    int draw = 0;
    std::vector<int> ranges;
};

constexpr std::string_view Chests = R"({"$assets": {
  "Odds": {"$type": "GachaConfig", "guid": "odds", "cityId": "city1", "name": "gacha.wooden",
    "icon": "Icons/Shop/ChestCommon", "freeCooldownSeconds": 86400,
    "constantRewards": [{"$type": "RewardItem", "itemId": "Gem", "count": 1}],
    "rewardsWeighted": [[0.1, {"$type": "RewardItem", "itemId": "Gem", "count": 2}],
                        [0.3, {"$type": "RewardItem", "itemId": "Gem", "count": 3}],
                        [0.25, {"$type": "RewardItem", "itemId": "Gem", "count": 4}],
                        [0.6, {"$type": "RewardItem", "itemId": "Gem", "count": 5}],
                        [1, {"$type": "RewardItem", "itemId": "Gem", "count": 6}],
                        [2, {"$type": "RewardItem", "itemId": "Gem", "count": 7}]]}}})";

struct GachaTest : test::SessionTest {
    // The content has to be registered before Odds loads it by this path.
    GachaTest() { AddContent("Test/Chests.json", Chests); }

    static const GachaConfig& Odds() { return Assets().Load<GachaConfig>("Test/Chests#Odds"); }
};

// A tenth is ten in single precision, where double precision would truncate 9.99... to 9.
TEST_F(GachaTest, AnEntryWinsOnceInTheWholePartOfOneOverItsProbability) {
    const std::vector<GachaReward>& entries = Odds().WeightedRewards();
    ScriptedRandom random;
    for (const GachaReward& entry : entries)
        entry.CalculateRewards(random, 0);
    // One over each probability, cut to a whole number: 1/0.1 = 10, 1/0.3 = 3, 1/0.25 = 4, 1/0.6 =
    // 1, 1/1 = 1 and 1/2 = 0.
    EXPECT_EQ(random.ranges, std::vector({10, 3, 4, 1, 1, 0}));

    // Above 1 the entry still draws, and wins only the first claim.
    const GachaReward& tenth = entries.at(0);
    const GachaReward& firstOnly = entries.at(5);
    // The entry wins when the draw equals the attempt's place within its block. With blocks of
    // ten, attempt 13 has place 3, so a draw of 3 wins and 2 loses. The last entry has a range of
    // 0, where no remainder can be taken: attempt 0 wins and attempt 1 does not.
    for (const auto& [entry, attempt, draw, wins] : {std::tuple{&tenth, 13, 3, true},
                                                     {&tenth, 13, 2, false},
                                                     {&tenth, 0, 0, true},
                                                     {&tenth, 9, 9, true},
                                                     {&firstOnly, 0, 0, true},
                                                     {&firstOnly, 1, 0, false}}) {
        random.draw = draw;
        EXPECT_EQ(entry->CalculateRewards(random, attempt) != nullptr, wins) << attempt << " drawing " << draw;
    }
}

// What seeds a player's draws: the same on every device, whatever the letters of the id.
TEST(GachaSeedTest, AnIdIsHashedByItsUtf16UnitsInPairs) {
    // The cases cover an empty id, an odd number of units, letters outside ASCII and a character
    // that takes two UTF-16 units. The last one gives its length of 5, because the literal would
    // otherwise end at the zero inside it.
    for (const auto& [id, hash] : {std::pair<std::string_view, int32_t>{"", 371857150},
                                   {"a", 372029373},
                                   {"c05496ef04b1542d", -1845734194},
                                   {"Игрок", 1545573775},
                                   {"a\U0001F600", 923825468},
                                   {std::string_view("ab\0cd", 5), 1093630535}})
        EXPECT_EQ(GetStableHashCode(id), hash) << id;
}

TEST_F(GachaTest, ADayLongCooldownReadsInTotalHours) {
    // The text can be looked up only after the language has loaded.
    Await(localization::LocalizationManager::Instance().Initialize(Language::EN));
    // 86400 seconds are 24 hours, which must not turn over into a day and 00:00:00.
    EXPECT_EQ(CooldownDescription(Odds()).GetLocalizedText(), "Every 24:00:00");
}

} // namespace
} // namespace ember::shop
