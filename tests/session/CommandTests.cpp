/*
 * Executes commands, prices and rewards against a real player record and watches the record, the
 * log and the events. A command checks its preconditions, changes the record and then announces
 * the change; a failed check or an exception leads to a log entry and no announcement. Prices and
 * rewards can also be applied directly within `ChangeProgress`, which skips a command's check and
 * so reaches the limits in the item state itself. The fixture subscribes to the events and keeps
 * what it hears for comparison.
 */
#include "engine/assets/AssetCatalogue.h"
#include "engine/render/Sprite.h"
#include "foundation/GlobalEventManager.h"
#include "foundation/TimeHelper.h"
#include "session/Descriptions.h"
#include "session/Price.h"
#include "session/SessionEvents.h"
#include "session/commands/CoreCommands.h"
#include "session/commands/SettingsCommands.h"
#include "support/SessionTest.h"

#include <gmock/gmock.h>

namespace ember::session {
namespace {

using enum ItemId;
using enum PreconditionResult;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr ItemChangeReason Reason = ItemChangeReason::Quest;

// Its preconditions answer from a list, going on through it from one check to the next.
class ScriptedCommand final : public BaseCommand {
public:
    // `preconditions` is how many questions one check may ask; `answers` must be long enough for
    // all the checks of a test together.
    ScriptedCommand(size_t preconditions, std::vector<PreconditionResult> answers)
        : _preconditions(preconditions), _answers(std::move(answers)) {}

    // Mutable because preconditions are asked through const methods.
    mutable size_t asked = 0;
    Action change;

private:
    Preconditions GetPreconditionFuncs() const override {
        // `at` throws if the command asks more often than the test has planned for.
        return Preconditions(_preconditions, [this] { return _answers.at(asked++); });
    }
    void ExecuteInternal() override { change(); }

    size_t _preconditions;
    std::vector<PreconditionResult> _answers;
};

class Commands : public test::SessionTest, public ISubscriber<PlayerProgressChangedEvent, ItemCountChangedLogicEvent> {
protected:
    Commands() { GlobalEventManager::Subscribe(*this); }

    static int Count(ItemId id) { return Progress().ItemsState.GetItemCount(id); }
    // Applies the reward directly, without a command and its preconditions.
    static void Grant(const RewardBase& reward) {
        ChangeProgress([&](PlayerProgress& progress) { reward.Apply(progress, Reason); });
    }
    // Commands work with differences, so going from 100 to 5 is sent as -95. The resulting event
    // is recorded like any other.
    static void SetGems(int count) { ApplyItemsDeltaCommand(Gem, count - Count(Gem), Reason).Execute(); }

    void OnEvent(const PlayerProgressChangedEvent&) override { ++_changes; }
    void OnEvent(const ItemCountChangedLogicEvent& event) override {
        _itemEvents.emplace_back(event.CountBefore, event.Delta);
    }

    int _changes = 0;
    // The count before the change and the requested delta, in the order of the events.
    std::vector<std::pair<int, int>> _itemEvents;
};

TEST_F(Commands, PreconditionsStopAtTheFirstFailure) {
    // Each check stops at its first failure: `Check` uses up the first two answers and `Execute`
    // the last two. The third precondition is never reached.
    ScriptedCommand command(3, {Ok, ConstFalse, Ok, ConstFalse});
    command.change = [] { FAIL(); };
    PreconditionResult reason{};
    EXPECT_FALSE(command.Check(reason));
    EXPECT_EQ(reason, ConstFalse);
    EXPECT_EQ(command.asked, 2u);

    // `Execute` checks again by itself. On a failure it logs the answers it got and leaves the
    // change alone.
    command.Execute();
    EXPECT_EQ(_log.Infos().back(),
              "Tried to Execute command with failed preconditions: ScriptedCommand\n     - Ok\n     - ConstFalse\n");
    EXPECT_THAT(_log.TakeErrors(), ElementsAre("Trying to force execute command with failed preconditions!"));
    EXPECT_EQ(_changes, 0);
}

TEST_F(Commands, TryExecuteIsTrueOnlyWhenTheChangeWasMade) {
    // `TryExecute` checks first and gives up quietly. With the answers Ok and ConstFalse the first
    // check passes and the one inside `Execute` fails, which does log an error.
    EXPECT_FALSE(ScriptedCommand(1, {ConstFalse}).TryExecute());
    EXPECT_THAT(_log.TakeErrors(), IsEmpty());
    EXPECT_FALSE(ScriptedCommand(1, {Ok, ConstFalse}).TryExecute());
    EXPECT_EQ(_log.TakeErrors().size(), 1u);

    ScriptedCommand throwing(0, {});
    // An exception from the change is caught and logged with the command's name. The record is not
    // announced as changed.
    throwing.change = [] { throw Error("derailed"); };
    EXPECT_FALSE(throwing.TryExecute());
    EXPECT_THAT(_log.TakeErrors(), ElementsAre("Command exception: CommandName: ScriptedCommand ERROR: derailed"));
    EXPECT_EQ(_changes, 0);

    // One answer for each of the two checks. A command without a `change` still counts as
    // executed.
    EXPECT_TRUE(ScriptedCommand(1, {Ok, Ok}).TryExecute());
    EXPECT_EQ(_changes, 1);
}

TEST_F(Commands, ACountStopsAtItsLimitsButTheEventTellsTheWholeDelta) {
    EXPECT_FALSE(ApplyItemsDeltaCommand(Gem, -101, Reason).TryExecute());
    // Negating INT32_MIN does not fit in 32 bits, so a check that compares the count with the
    // negated delta has to allow for it.
    EXPECT_FALSE(ApplyItemsDeltaCommand(Gem, INT32_MIN, Reason).TryExecute());
    EXPECT_TRUE(ApplyItemsDeltaCommand(Gem, -100, Reason).Check());
    // Applied directly, so no check stops it: 100 - 102 = -2 is held at 0, while the event reports
    // the full -102.
    ChangeProgress([](PlayerProgress& progress) { Price(Gem, 102).Apply(progress, Reason); });
    EXPECT_EQ(Count(Gem), 0);
    EXPECT_THAT(_itemEvents, ElementsAre(std::pair(100, -102)));
    EXPECT_THAT(_log.Warnings(), Contains("Item count < 0: Gem delta: -102 value: -2"));

    SetGems(5);
    // 5 + INT32_MAX would overflow; the count stays at the largest value.
    EXPECT_TRUE(ApplyItemsDeltaCommand(Gem, INT32_MAX, Reason).TryExecute());
    EXPECT_EQ(Count(Gem), INT32_MAX);
}

TEST_F(Commands, AnInfiniteItemIsSpentForFreeUntilItsPeriodsAreOver) {
    Grant(RewardInfiniteItem(Gem, 3600));
    _clock.Advance(600);
    // A second period is added to what is left of the first: 3600 - 600 + 3600 = 6600.
    Grant(RewardInfiniteItem(Gem, 3600));
    EXPECT_EQ(Progress().ItemsState.GetSecondsLeftToInfiniteEnds(Gem), 6600);

    // The player owns 100 gems, yet a price of 1000 passes and costs nothing. As the count does
    // not move, no event is sent.
    EXPECT_TRUE(Price(Gem, 1000).Check());
    EXPECT_TRUE(ApplyItemsDeltaCommand(Gem, -1000, Reason).TryExecute());
    EXPECT_THAT(_itemEvents, IsEmpty());
    // A reward still reaches the hidden count, though asking for it now logs an error and gives
    // -1. It shows as 105 once the period has run out, 6600 seconds later to the second.
    Grant(RewardItem(Gem, 5));
    EXPECT_EQ(Count(Gem), -1);
    EXPECT_THAT(_log.TakeErrors(), ElementsAre("Infinite item requested for count! Gem"));

    _clock.Advance(6600);
    EXPECT_EQ(Count(Gem), 105);
}

TEST_F(Commands, ACompoundPriceNeedsEveryItem) {
    CompoundPrice price;
    EXPECT_TRUE(price.Check());
    EXPECT_EQ(price.GetDescription(PriceDescriptionType::Common).Name(), "?");

    price.AddPriceItem({Gem, 40});
    // One more than the player owns, so the price fails on energy alone until the next reward
    // fills the gap. Paying then leaves exactly 0.
    price.AddPriceItem({Energy, Count(Energy) + 1});
    EXPECT_FALSE(price.Check());
    Grant(RewardItem(Energy, 1));
    EXPECT_TRUE(price.Check());
    ChangeProgress([&](PlayerProgress& progress) { price.Apply(progress, Reason); });
    EXPECT_EQ(Count(Energy), 0);

    // The short form speaks for the first item: it costs 40 gems, and 60 of the 100 are left after
    // the payment.
    const PriceDescription description = price.GetDescription(PriceDescriptionType::Short);
    EXPECT_EQ(description.CountText().GetLocalizedText(), "40");
    EXPECT_EQ(description.CurrentCountText().GetLocalizedText(), "60");
    EXPECT_EQ(Await(description.GetIconSprite()), &Assets().Load<Sprite>("Icons/Gem"));

    // A second entry for the same item is accepted here and refused at the check, since each entry
    // compared by itself could pass while their sum is too high.
    price.AddPriceItem({Gem, 40});
    EXPECT_THROW(price.Check(), InvalidDataError);
}

TEST_F(Commands, RewardsDescribeThemselves) {
    // The grade is the reward as a percentage of what is owned: 50 of 200 gives 25. With nothing
    // owned it is 0, which avoids a division by zero, and 50 of 10 would be 500 but stops at 100.
    for (const auto& [owned, grade] : {std::pair(200, 25), {0, 0}, {10, 100}}) {
        SetGems(owned);
        EXPECT_EQ(RewardItem(Gem, 50).GetDescription(RewardDescriptionType::Common).CountGrade(), grade) << owned;
    }
    // Three times 600 seconds is half an hour; the flying icon leaves out the empty hours.
    const auto reward = RewardInfiniteItem(Energy, 600).CloneMultiplied(3);
    EXPECT_EQ(reward->GetDescription(RewardDescriptionType::Common).CountText().GetLocalizedText(), "00:30:00");
    EXPECT_EQ(reward->GetDescription(RewardDescriptionType::FlyIcon).CountText().GetLocalizedText(), "30:00");
    EXPECT_EQ(Await(DescriptionIcon(AssetRef<Sprite>("Icons/Energy")).Get({}))->Key(), "Icons/Energy");
}

TEST_F(Commands, RewardsAreAggregatedByKindThenItem) {
    std::vector<std::string> labels;
    // The two gem rewards become 5 + 3 = 8. The timed energy is second in the list but comes last,
    // because plain items go before infinite ones and the two kinds of energy are never added up.
    for (const auto& reward : RewardHelper::AggregateRewards(
             {std::make_shared<RewardItem>(Gem, 5), std::make_shared<RewardInfiniteItem>(Energy, 3600),
              std::make_shared<RewardItem>(Energy, 1), std::make_shared<RewardItem>(Gem, 3)}))
        labels.push_back(reward->DebugLabel());
    EXPECT_THAT(labels, ElementsAre("Gem 8", "Energy 1", "Energy 3600s"));
}

TEST_F(Commands, AStartStampsTheRecordAndMigratesOnlyUpwards) {
    const int64_t firstStart = TimeHelper::NowTotalSeconds();
    _clock.Advance(100);
    NewSessionCommand().Execute();
    // The former start time has to move to the previous stamp before the new one overwrites it.
    EXPECT_EQ(Progress().PreviousSessionTimeStamp, firstStart);
    EXPECT_EQ(Progress().CurrentSessionTimeStamp, firstStart + 100);

    // The same version is no step up, but 9.1.0 counts as higher than 9.1 because of its extra
    // part.
    EXPECT_FALSE(MigrateCommand({9, 1}, {9, 1}).TryExecute());
    EXPECT_TRUE(MigrateCommand({9, 1}, {9, 1, 0}).TryExecute());
    EXPECT_EQ(Progress().CurrentClientVersion.ToString(), "9.1.0");
    EXPECT_EQ(_log.Infos().back(), "Command executed: CommandName: MigrateCommand , OldVersion: 9.1, NewVersion 9.1.0");
}

TEST_F(Commands, ThePlayersChoiceOfQualityOverrulesTheWatchdog) {
    // A reference into the live record, so the checks below see each later change.
    const BadPerformanceState& watchdog = Progress().BadPerformanceState;
    IncreaseBadPerformancePopupCounterCommand().Execute();
    // The last argument marks the player's own choice. It switches automatic quality off and bars
    // the watchdog from changing it, but keeps the popup's history.
    SetGraphicsQualityCommand(GraphicsQuality::High, true).Execute();
    EXPECT_FALSE(Progress().SettingsState.AutoQuality || watchdog.AllowAutoQualityChange);
    EXPECT_EQ(watchdog.PopupShowingsCount, 1);
    EXPECT_EQ(watchdog.LastPopupShowingTime, _clock.UtcMilliseconds());

    // Changes that are not the player's give the watchdog its freedom back and clear the popup's
    // count and time.
    SetGraphicsQualityCommand(GraphicsQuality::Low, false).Execute();
    SetFpsLimitCommand(true, false).Execute();
    EXPECT_TRUE(watchdog.AllowAutoQualityChange);
    EXPECT_EQ(watchdog.PopupShowingsCount + watchdog.LastPopupShowingTime, 0);

    SetFpsLimitCommand(false, true).Execute();
    EXPECT_FALSE(watchdog.AllowAutoQualityChange);
}

} // namespace
} // namespace ember::session
