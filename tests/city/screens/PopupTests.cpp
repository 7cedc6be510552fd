/*
 * Tests popups that come up over the city, above all the watchdog that offers to lower graphics
 * quality when frames are slow. Those tests feed frames at a chosen rate, let the watchdog judge
 * them, answer its offer and read the quality from the player's settings. The offer is also run on
 * its own, to pin when it waits and that it reports its end once. The remaining tests open small
 * popups with given models, compare their texts and check how they close.
 */
#include "city/root/CityGameStates.h"
#include "city/screens/popups/BadPerformanceUI.h"
#include "city/screens/popups/FadingPopups.h"
#include "city/screens/popups/RewardsUI.h"
#include "cutscenes/CutsceneConfig.h"
#include "cutscenes/CutsceneEvents.h"
#include "cutscenes/CutsceneManager.h"
#include "engine/canvas/Image.h"
#include "foundation/SceneExtensions.h"
#include "foundation/TimeHelper.h"
#include "session/FpsManager.h"
#include "session/commands/SettingsCommands.h"
#include "support/UiTest.h"

namespace ember::city {
namespace {

using namespace session;
using localization::LocaleData;
using enum GraphicsQuality;

class WatchdogTest : public test::UiTest {
protected:
    // Moves the clock and the engine by the same amount per frame, so real time and frame time
    // agree: at 25 frames a second each step is 0.04 seconds.
    void RunAt(int fps, size_t frames) {
        for (size_t frame = 0; frame < frames; ++frame) {
            _clock.Advance(1.0 / fps);
            _engine->Step(1.f / static_cast<float>(fps));
        }
    }
    // Long enough for the samples to fill up, and for the next look at them.
    void Play(int fps) { RunAt(fps, FpsManager::Length + 10); }

    // Plays the events of a cutscene's life in their order around the measured frames. The state
    // lives on the stack and the events carry its address, so it has to outlast the frames run
    // here.
    void PlayCutscene(int fps, size_t frames) {
        CityCutsceneState cutscene({}, {});
        GlobalEventManager::Publish(OnGameStateEnterFinishedEvent{&cutscene, nullptr});
        RunAt(fps, frames);
        GlobalEventManager::Publish(OnGameStateExitStartedEvent{&cutscene});
        // The city comes back as the cutscene leaves.
        GlobalEventManager::Publish(OnGameStateEnterFinishedEvent{nullptr, &cutscene});
        // These frames last a second each and would look very slow if they still counted. The fast
        // cases come out as Medium, so measuring must have ended with the cutscene.
        RunAt(1, 15);
    }

    // A failed assertion leaves this helper but not the test that called it, so the test runs on
    // and later checks may fail as well.
    void Answer(std::string_view button) {
        ASSERT_TRUE(Offer());
        Tap(*Offer(), button);
        StepSeconds(0.5f);
    }

    static Handle<BadPerformanceUI> Offer() { return Ui().TryGetUi<BadPerformanceUI>(); }
    static GraphicsQuality Quality() { return Progress().SettingsState.GraphicsQuality; }
};

// A cutscene that began measuring but left no median counts as slow; one with no frame at all never began.
TEST_F(WatchdogTest, ACutsceneDecidesTheQualityByItsOwnFrames) {
    // With 300 frames the border lies between 25 and 26 a second. Forty frames are enough for a
    // median, while a single one is not and counts as slow even at 60. Where a verdict falls, the
    // quality stops being automatic.
    const struct {
        int fps;
        size_t frames;
        GraphicsQuality quality;
        bool isStillAutomatic;
    } cases[] = {{25, 300, Low, false},   {26, 300, Medium, false}, {20, 40, Low, false},
                 {60, 40, Medium, false}, {60, 1, Low, false},      {20, 0, Medium, true}};
    for (const auto& [fps, frames, quality, isStillAutomatic] : cases) {
        SCOPED_TRACE(testing::Message() << frames << " frames at " << fps);
        // Each case starts from fresh settings, as a verdict turns the automatic choice off and
        // would carry over into the next case.
        ChangeProgress([](PlayerProgress& progress) { progress.SettingsState = {}; });
        PlayCutscene(fps, frames);
        EXPECT_EQ(Quality(), quality);
        EXPECT_EQ(Progress().SettingsState.AutoQuality, isStillAutomatic);
    }
}

TEST_F(WatchdogTest, AnAcceptedOfferLetsItLowerTheQualityUnasked) {
    SetGraphicsQualityCommand(High, /*isUserAction=*/true).Execute();
    // The border is narrow here: 48 frames a second are accepted and 47 bring the offer.
    Play(48);
    EXPECT_FALSE(Offer());
    Play(47);
    Answer("Lower");
    EXPECT_EQ(Quality(), Medium);

    // The same rate is still too slow at the new quality, but the earlier consent stands, so it
    // goes down a step without asking.
    Play(47);
    EXPECT_FALSE(Offer());
    EXPECT_EQ(Quality(), Low);

    SetFpsLimitCommand(false, /*isUserAction=*/true).Execute();
    Play(10);
    EXPECT_FALSE(Offer()) << "there is nothing lower";
}

TEST_F(WatchdogTest, ADeclinedOfferReturnsAfterADayAndThreeTimesAtMost) {
    // With the frame limit on, less is expected: 28 frames a second pass and 27 do not.
    SetFpsLimitCommand(true, /*isUserAction=*/true).Execute();
    Play(28);
    EXPECT_FALSE(Offer());
    Play(27);
    for (int declined = 0; declined < 3; ++declined) {
        Answer("Keep");
        // Stops a hundred seconds short of a day to show that the offer stays away until then. The
        // hundred added below complete the day, and the next round's answer needs the offer to be
        // back.
        _clock.Advance(TimeHelper::DAY_IN_S - 100);
        RunAt(27, 10);
        EXPECT_FALSE(Offer());
        _clock.Advance(100);
        RunAt(27, 10);
    }
    // The third refusal is a day old by now, so it is the number of refusals that keeps the offer
    // away.
    EXPECT_FALSE(Offer());
    EXPECT_EQ(Quality(), Medium);
}

TEST_F(WatchdogTest, ThePlayerCanSilenceIt) {
    Play(30);
    // The switch leaves the offer open, so it still has to be answered. A plain "Keep" would let
    // the offer return after a day; with the switch, ten days bring nothing.
    Answer("Switch");
    Answer("Keep");
    _clock.Advance(10 * TimeHelper::DAY_IN_S);
    RunAt(30, 10);
    EXPECT_FALSE(Offer());
}

TEST_F(WatchdogTest, AnOfferThatIsNoLongerNeededEndsUnseen) {
    // Two ways to lose its point: the frame rate has recovered, or the player has picked High
    // after the action was made for Low.
    for (const bool hasRecovered : {true, false}) {
        int ends = 0;
        const auto action = std::make_shared<BadPerformanceAction>(Low, [&] { ++ends; }, [=] { return hasRecovered; });
        if (!hasRecovered)
            SetGraphicsQualityCommand(High, /*isUserAction=*/true).Execute();
        // The action must finish by itself, with nobody to answer. Disposing of it afterwards must
        // not report the end a second time.
        Await(action->Execute());
        action->Dispose();
        EXPECT_EQ(ends, 1);
    }
}

// The offer keeps waiting while cutscenes follow one another: the end of one that another follows at once is not
// the end of them.
TEST_F(WatchdogTest, AnOfferWaitsForTheLastOfCutscenesInARow) {
    // The manager may already be in the session, so it is added if it is not there.
    if (!GameSession::HasManager<cutscenes::CutsceneManager>())
        GameSession::AddManager<cutscenes::CutsceneManager>();
    const cutscenes::CutsceneConfig scene;
    GlobalEventManager::Publish(cutscenes::CutsceneStartedEvent{&scene});
    int ends = 0;
    const auto action = std::make_shared<BadPerformanceAction>(Low, [&] { ++ends; }, [] { return false; });
    Task<> running = action->Execute();
    StepSeconds(0.5f);
    // One cutscene ends and the next starts with no step between. An offer that took the first end
    // at its word would show up in the half second that follows.
    GlobalEventManager::Publish(cutscenes::CutsceneFinishedEvent{&scene, false});
    GlobalEventManager::Publish(cutscenes::CutsceneStartedEvent{&scene});
    StepSeconds(0.5f);
    EXPECT_FALSE(Offer()) << "a cutscene is playing";
    GlobalEventManager::Publish(cutscenes::CutsceneFinishedEvent{&scene, false});
    StepSeconds(0.5f);
    EXPECT_TRUE(Offer());
    // Disposing of an offer on screen, unanswered, also counts as its end and is reported once.
    action->Dispose();
    StepSeconds(0.5f);
    EXPECT_EQ(ends, 1);
}

using SmallPopupTest = test::UiTest;

TEST_F(SmallPopupTest, AGoalAndANoteShowWhatTheyAreGivenAndFadeAway) {
    const auto goal = Open<LocationGoalUI>(std::make_shared<LocationGoalUIModel>(
        LocaleData("heroes.title"), std::nullopt, LocaleData("cancel"), AssetRef<Sprite>("Icons/Gem")));
    StepSeconds(0.5f);
    EXPECT_EQ(TextOf(*goal, "Title"), "Heroes");
    EXPECT_EQ(TextOf(*goal, "Message"), "Cancel");
    // The model was given no value, and the field must then be empty instead of keeping a text of
    // its own.
    EXPECT_EQ(TextOf(*goal, "Value"), "");
    const auto banner =
        TransformExtensions::GetComponentInChild<Image>(goal->Owner(), "Frame/Window/Body/Banner/Picture");
    // The picture shown has to be the one from the model and not the sprite the image was set up
    // with.
    EXPECT_NE(banner->DisplayedSprite(), banner->GetSprite());

    const auto note = Open<InfoPopupUI>(std::make_shared<InfoPopupUIModel>("cancel", "heroes.title"));
    EXPECT_EQ(TextOf(*note, "Message"), "Heroes");
    Step();
    Tap(*note, "Close");
    StepSeconds(0.5f);
    // The handle turns false once the popup is gone, which here takes some time to fade after the
    // tap.
    EXPECT_FALSE(note);
    Tap(*goal, "Tasks");
    StepSeconds(0.5f);
    EXPECT_FALSE(goal);
}

TEST_F(SmallPopupTest, TheRewardListKeepsItsOrderAndClosesAtOnce) {
    const auto list = Open<RewardsUI>(std::make_shared<RewardsUIModel>(Rewards{
        std::make_shared<RewardItem>(ItemId::Gem, 25), std::make_shared<RewardInfiniteItem>(ItemId::Energy, 600)}));
    Step(3);
    std::vector<std::string> counts;
    for (const auto& item : list->Owner().GetComponentsInChildren<RewardItemView>())
        counts.push_back(TextOf(*item, "Value"));
    // The order is that of the rewards given. A plain item shows its amount, an infinite one its
    // duration: 600 seconds are ten minutes, "00:10:00".
    EXPECT_EQ(counts, (std::vector<std::string>{"25", "00:10:00"}));
    Tap(*list, "Close");
    // No step lies between the tap and this check, so the list must be gone at once, with no
    // fading.
    EXPECT_FALSE(list);
}

} // namespace
} // namespace ember::city
