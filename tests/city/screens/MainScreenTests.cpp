/*
 * Checks the main screen over the fixture city: thermometer and frost, badges, purses, buttons,
 * banner and the places rewards fly to, and the schedule shown by the daytime popup. The tests
 * enter the city, change the player's progress or the city's models or publish an event, and read
 * the screen's parts by path. Where something moves or runs out, time is stepped by hand to a
 * chosen moment; where no step comes before a check, the change must show at once.
 */
#include "city/screens/MainScreenTest.h"

#include "adventure/AdventureContextFixture.h"
#include "city/config/CityConfig.h"
#include "city/economy/EnergyManager.h"
#include "city/screens/main/EnergyPanel.h"
#include "city/screens/main/NeedsUI.h"
#include "city/screens/main/TemperaturePanel.h"
#include "city/simulation/Citizen.h"
#include "city/viewmodels/CitizenViewModel.h"
#include "city/viewmodels/ViewModelTest.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "session/Reward.h"
#include "shop/BankEvents.h"
#include "ui/effects/ScreenDissolveEffect.h"
#include "ui/screens/DaytimeUI.h"

namespace ember::city {
namespace {

using session::ItemId;
using testing::ElementsAre;

TEST_F(MainScreenTest, TheThermometerGlidesAndTheFrostFollowsIt) {
    // Set before the city is entered, so that the degrees read below are those the test sets.
    ChangeProgress([](session::PlayerProgress& progress) { progress.SettingsState.CelsiusTemperature = true; });
    EnterCity();
    TemperaturePanel& panel = *Part("Temperature").GetComponent<TemperaturePanel>();
    const Animator& frost = *Part("Frost").GetComponent<Animator>();
    const auto& sheet = *Part("Frost").GetComponent<ui::ScreenDissolveEffect>();
    // The test's own temperature takes the place of the city's, so the weather cannot disturb the
    // figures.
    ObservableProperty<double> temperature;
    // The value is set before the panel is set up anew, which makes it the starting point and not
    // the goal of a glide. The checks after it therefore need no time to pass.
    const auto startAt = [&](double degrees) {
        temperature.SetValue(degrees);
        panel.Initialize(temperature, *Core()->GetCityConfig().WeatherConfig());
    };

    // The values lie on and just past the limits: -15 still has the strength of 0 and -15.5 the
    // next, -40 still has that one and -41 the full strength. Each turn starts from 0.5, where
    // nothing is frozen, so the frost is seen to set in every time.
    for (const auto [degrees, strength] : {std::pair{0., .76f}, {-15, .76f}, {-15.5, .88f}, {-40, .88f}, {-41, 1}}) {
        startAt(0.5);
        EXPECT_FALSE(frost.GetBool("Frozen"));
        startAt(degrees);
        EXPECT_TRUE(frost.GetBool("Frozen"));
        EXPECT_EQ(frost.GetFloat("Strength"), strength) << degrees;
    }
    StepSeconds(2.2f);
    EXPECT_NEAR(sheet.Progress(), 1, 0.01);

    temperature.SetValue(9);
    StepSeconds(1.25f);
    // Half way from -41 to 9, which is -16. The second step brings the time to 2.55 seconds, by
    // when the glide has ended exactly on 9.
    EXPECT_NEAR(std::stod(TextOf("Degrees")), -16, 0.7);
    StepSeconds(1.3f);
    EXPECT_EQ(std::stod(TextOf("Degrees")), 9);
    StepSeconds(3);
    EXPECT_EQ(sheet.Progress(), 0);
}

// Two badges, the worn out and the hungry: illness has none of its own on the main screen.
TEST_F(MainScreenTest, TheBadgesCountTheHungryAndForgetTheDead) {
    EnterCity();
    const size_t people = Core()->ViewModel().Citizens().size();
    // The hungry one is the first of the list and the ill one the last, so there must be two for
    // them to be different people.
    ASSERT_GE(people, 2U);
    EXPECT_FALSE(Shows("Hungry"));

    Citizen& citizen = Core()->ViewModel().Citizens().front()->Model();
    citizen.SetStatus(CitizenStatus::Hunger, true);
    Core()->ViewModel().Citizens().back()->Model().SetStatus(CitizenStatus::Disease, true);
    // Called by hand to bring the changed statuses to the view models without running the
    // simulation, which might change them again.
    Core()->ViewModel().BeforeSimulationTick();
    ASSERT_TRUE(Shows("Hungry"));
    EXPECT_EQ(TextOf("Hungry/Count"), "1");
    EXPECT_FALSE(Shows("Overworked"));
    const SceneObject& troubles = Part("Troubles");
    int badges = 0;
    // Counts whatever is switched on below the badges' parent, so a badge for illness would be
    // found under any name.
    for (int i = 0; i < troubles.ChildCount(); ++i)
        badges += troubles.Child(i)->IsActiveSelf();
    EXPECT_EQ(badges, 1) << "the ill one adds no badge";

    citizen.SetStatus(CitizenStatus::Alive, false);
    // The dead leave the list only after a while, so the test waits for it to grow shorter before
    // it reads the badge and the count.
    Await(WaitUntil([people] { return Core()->ViewModel().Citizens().size() < people; }));
    EXPECT_FALSE(Shows("Hungry"));
    EXPECT_EQ(TextOf("Citizens"), Format("{0}/{1}", people - 1, Core()->ViewModel().MaxCitizenCount().Value()));
}

TEST_F(MainScreenTest, ThePursesFollowTheItemsAndLeadToTheirPartsOfTheShop) {
    EnterCity();
    // The fixture city has no land, so its energy panel is handed a land's context, which offers the energy.
    adventure::ContextFixture land;
    land.context->SetEnergyManager(&session::GameSession::GetManager<EnergyManager>());
    Hud().Owner().GetComponentInChildren<EnergyPanel>()->Initialize(&*land.context);
    // What is passed on is the difference from the present count, so that the count ends at the
    // one asked for: going from 12500 gems to 7 passes -12493.
    const auto set = [](ItemId id, int count) {
        ChangeProgress([=](session::PlayerProgress& progress) {
            progress.ItemsState.SetAmount(id, count - progress.ItemsState.GetItemCount(id), {});
        });
    };
    set(ItemId::Gem, 12500);
    EXPECT_EQ(TextOf("Gems/Count"), "12.5K");
    // Above what it refills to, the store waits for no unit: it says it is stocked, not full, and counts down to the
    // next unit as soon as it falls below.
    set(ItemId::Energy, 199);
    StepSeconds(0.1f);
    EXPECT_EQ(TextOf("Timer"), "Stocked");
    set(ItemId::Energy, session::GameSession::GetManager<EnergyManager>().MaxCapacity() - 1);
    StepSeconds(0.1f);
    // Under ten minutes with a single unit lacking, and the same again below with the store empty:
    // the timer counts to the next unit, not to a full store.
    EXPECT_THAT(TextOf("Timer"), testing::MatchesRegex("0[0-9]:[0-5][0-9]"));
    set(ItemId::Energy, 0);
    StepSeconds(0.1f);
    EXPECT_EQ(TextOf("Energy/Lines/Count"), "0");
    EXPECT_EQ(Part("Gauge/Fill").GetComponent<Image>()->FillAmount(), 0);
    EXPECT_THAT(TextOf("Timer"), testing::MatchesRegex("0[0-9]:[0-5][0-9]"));

    // While it is hidden it hears nothing.
    Hud().Hide();
    set(ItemId::Gem, 7);
    Hud().Show();
    // The change made while the screen was hidden has to be caught up with by Show itself, as no
    // time passes before the check.
    EXPECT_EQ(TextOf("Gems/Count"), "7");

    Inbox<shop::OpenBankEvent> requests;
    for (const char* button : {"Gems", "Energy", "Shop"})
        Press(button);
    const auto opens = [](shop::BankGroupId id) { return testing::Field(&shop::OpenBankEvent::GroupId, id); };
    using enum shop::BankGroupId;
    // The gems lead to one part of the shop, the energy and the shop's own button to another, with
    // one request for each press and in that order.
    EXPECT_THAT(requests.Events, ElementsAre(opens(Inapp), opens(Ingame), opens(Ingame)));
}

TEST_F(MainScreenTest, TheButtonsMakeWayAndComeBackEvenIfTheScreenNeverOpens) {
    EnterCity();
    Press("Needs");
    EXPECT_FALSE(Shows("Heroes") || Shows("Settings"));
    Ui().CloseAllOpenedUI();
    EXPECT_TRUE(Shows("Heroes") && Shows("Settings"));

    // Only the events are published and no screen is made. Buttons that waited for a screen to
    // close would stay hidden for good, so the failure has to bring them back as well.
    GlobalEventManager::Publish(ui::UIStartedCreating{"BuildingUI"});
    EXPECT_FALSE(Shows("Heroes"));
    GlobalEventManager::Publish(ui::UICreationFailedEvent{"BuildingUI"});
    EXPECT_TRUE(Shows("Heroes"));
}

TEST_F(MainScreenTest, TheQuestBadgeCountsCompletedQuestsInTheSlots) {
    EnterCity();
    EXPECT_FALSE(Shows("Quests/Counter"));
    ChangeProgress([](session::PlayerProgress& progress) {
        using enum quests::QuestStage;
        quests::QuestsState& book = progress.CitiesState.Get("city1").GetQuestsState();
        book.Slots = {{0, "done"}, {1, "begun"}};
        // Of the three quests one counts: "begun" has a slot but is not completed, and "elsewhere"
        // is completed but has no slot.
        book.Stage = {{"done", Completed}, {"begun", Activated}, {"elsewhere", Completed}};
    });
    // The stages were written straight into the progress, so the event that goes with a completed
    // quest is published by hand.
    GlobalEventManager::Publish(quests::QuestCompletedEvent{"done"});
    ASSERT_TRUE(Shows("Quests/Counter"));
    EXPECT_EQ(TextOf("Counter/Count"), "1");
}

TEST_F(MainScreenTest, ANewBannerTakesThePlaceOfTheLast) {
    EnterCity();
    GlobalEventManager::Publish(NeedMoreDwellingsEvent{});
    StepSeconds(2);
    GlobalEventManager::Publish(NeedMoreWorkersEvent{});
    StepSeconds(2);
    // Four seconds after the first banner and two after the second. A banner is gone within three
    // seconds of its event, so if the first one's end still counted, it would have taken the
    // second away already.
    EXPECT_TRUE(Shows("Banner"));
    EXPECT_EQ(TextOf("Message"), "No free workers");
    StepSeconds(1);
    EXPECT_FALSE(Shows("Banner"));
}

TEST_F(MainScreenTest, RewardsLandOnTheirButtons) {
    EnterCity();
    Step();
    for (const auto [id, path] : {std::pair{"gemIcon", "Gems/Icon"},
                                  {"energyIcon", "Gauge"},
                                  {"heroesBtn", "Heroes"},
                                  {"resourcesBtn", "Inventory"}})
        EXPECT_EQ(Hud().GetFlyEndPosition(id), Part(path).Position()) << id;
    // An unknown destination falls back to the screen's own position and is logged as an error, so
    // the flight still has somewhere to end.
    EXPECT_EQ(Hud().GetFlyEndPosition("moon"), Hud().Owner().Position());
    EXPECT_THAT(_log.TakeErrors(), ElementsAre("Unknown fly end destination 'moon'"));

    Hud().NotifyFlyEnd("resourcesBtn", session::RewardItem());
    StepSeconds(0.1f);
    // Caught while the icon swells on arrival; the gauge keeps its size, as nothing has landed
    // there.
    EXPECT_GT(Part("Inventory/Icon").LocalScale().x, 1.1f);
    EXPECT_EQ(Part("Gauge").LocalScale().x, 1);
}

TEST_F(MainScreenTest, TheAuthoredScheduleIsTheCitysRoutine) {
    EnterCity();
    Press("Daytime");
    const auto views = Ui().TryGetUi<ui::DaytimeUI>()->Owner().GetComponentsInChildren<ui::DaytimeRoutineView>();
    int hours = 0;
    for (const auto& view : views) {
        // The city is asked at the minute each period begins, when the whole of it is still ahead.
        // A period from 6 to 12 must start at minute 360 and have 360 minutes to go.
        const auto routine = City::GetCurrentRoutine(view->StartHour() * CityTime::MinutesInHour);
        EXPECT_EQ(routine.StartMinute, view->StartHour() * CityTime::MinutesInHour);
        EXPECT_EQ(routine.MinutesToChange, (view->EndHour() - view->StartHour()) * CityTime::MinutesInHour);
        hours += view->EndHour() - view->StartHour();
    }
    // Each period has matched the city's by now, so a sum of one full day means that none is
    // missing or shown twice.
    EXPECT_EQ(hours, CityTime::HoursInDay);
}

} // namespace
} // namespace ember::city
