#include "city/screens/MainScreenTest.h"

#include "city/screens/main/NeedsUI.h"
#include "city/screens/notifications/CityNotificationPanel.h"
#include "city/screens/notifications/CityNotifications.h"
#include "city/screens/notifications/CityNotificationsManager.h"
#include "city/simulation/Citizen.h"
#include "city/viewmodels/CitizenViewModel.h"
#include "city/viewmodels/TrainViewModel.h"
#include "city/viewmodels/WeatherDisasterViewModel.h"
#include "engine/canvas/RectTransform.h"

namespace ember::city {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// News that does as it is told, under the configuration of some kind. Its title is its name.
template <class KindConfig>
struct Rumour final : BaseCityNotification {
    using ConfigType = KindConfig;

    bool PrepareToShow() override { return Name == "broken" ? throw InvalidDataError("No news") : Name != "stale"; }
    std::string GetValue() const override { return Name; }
    bool Click() override { return ++Clicks > 0; }
    void Hide() override { ++Hides; }

    std::string Name;
    int Clicks = 0;
    int Hides = 0;
};

// Kinds that the fixture city never raises by itself, with no quests.
using Plain = CitizenSavedNotificationConfig;
using Urgent = CitizenDiedNotificationConfig;
using Rare = QuestSpawnedNotificationConfig;
using Late = QuestCompletedNotificationConfig;
using Forbidden = DawnNotificationConfig;
using Inert = BlizzardNotificationConfig;
using Faceless = IceStormNotificationConfig;

class NotificationFeedTest : public MainScreenTest {
protected:
    NotificationFeedTest() {
        for (const char* language : {"EN", "RU"})
            AddContent(Format("Localizations/{0}/Rumours.json", language), R"({"rumour": "{n}"})");
        AddContent("Configs/CityNotificationsConfig.json", R"({
            "$type": "CityNotificationsConfig",
            "$define": {
                "card": {"icon": "Icons/Gem", "titleLocalizationKey": "rumour", "priority": 5},
                "never": [{"$type": "RequirementDISABLED"}]
            },
            "configs": [
                {"$type": "CitizenSavedNotificationConfig", "$use": "@card", "allowMultiple": true},
                {"$type": "CitizenDiedNotificationConfig", "$use": "@card", "priority": 1},
                {"$type": "QuestSpawnedNotificationConfig", "$use": "@card", "cooldown": 8},
                {"$type": "QuestCompletedNotificationConfig", "$use": "@card", "delay": 2},
                {"$type": "DawnNotificationConfig", "$use": "@card", "requirements": "@never"},
                {"$type": "BlizzardNotificationConfig", "$use": "@card", "actionRequirements": "@never"},
                {"$type": "IceStormNotificationConfig", "titleLocalizationKey": "rumour"}]})");
        AddContent("Fixture/City.json", test::FixtureCityWithQuestBoard(R"("main": [], "side": [])"));
        EnterCity();
    }

    template <class Config>
    static auto Spread(std::string name) {
        const auto rumour = CityNotificationsManager::CreateNotification<Rumour<Config>>();
        rumour->Name = std::move(name);
        CityNotificationsManager::Notify(rumour);
        return rumour;
    }

    // From the top down, without those that are fading.
    static std::vector<Handle<CityNotificationPanel>> Cards() {
        auto cards = Hud().Owner().GetComponentsInChildren<CityNotificationPanel>();
        std::erase_if(cards, [](const auto& card) { return !card->Notification; });
        std::ranges::sort(cards, {}, [](const auto& card) { return -Height(*card); });
        return cards;
    }
    static float Height(const Component& card) { return RectTransform::Of(card.Owner()).AnchoredPosition().y; }

    std::vector<std::string> TitlesAfter(float seconds) {
        StepSeconds(seconds);
        std::vector<std::string> titles;
        for (const auto& card : Cards())
            titles.push_back(card->Owner().FindBelow("Title")->GetComponent<Text>()->GetText());
        return titles;
    }
};

TEST_F(NotificationFeedTest, ThreeCardsStackByPriorityAndTheRestMoveUpAsTheyExpire) {
    const auto first = Spread<Plain>("a");
    EXPECT_THAT(TitlesAfter(1), ElementsAre("a"));
    const float top = Height(*Cards().front());
    Spread<Plain>("b");
    Spread<Plain>("b");
    Spread<Urgent>("!");
    EXPECT_THAT(TitlesAfter(0.1f), ElementsAre("a", "!"));
    EXPECT_THAT(TitlesAfter(4.3f), ElementsAre("a", "!", "b"));
    EXPECT_THAT(TitlesAfter(0.9f), ElementsAre("!", "b", "b"));
    EXPECT_NEAR(Height(*Cards().front()), top, 1);
    EXPECT_EQ(first->Hides, 1);
    EXPECT_THAT(TitlesAfter(6), IsEmpty());
}

TEST_F(NotificationFeedTest, RefusedNewsIsDroppedWithItsReason) {
    Spread<Rare>("stale");
    Spread<Rare>("too soon");
    Spread<Forbidden>("forbidden");
    Spread<Plain>("broken");
    Spread<Urgent>("once");
    Spread<Urgent>("once");
    EXPECT_THAT(TitlesAfter(1), ElementsAre("once"));
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(testing::HasSubstr("No news")));
    for (const char* line : {"QuestSpawnedNotificationConfig because it is in cooldown",
                             "QuestSpawnedNotificationConfig because it is not ready to be shown",
                             "DawnNotificationConfig because requirements are not met",
                             "CitizenDiedNotificationConfig because it is not allowed to be shown multiple times"})
        EXPECT_THAT(_log.Infos(), Contains(std::string("Skip notification ") + line));

    StepSeconds(7.1f);
    Spread<Rare>("again");
    Spread<Faceless>("no icon");
    EXPECT_THAT(TitlesAfter(0.5f), testing::UnorderedElementsAre("again", "no icon"));
    EXPECT_THAT(_log.TakeErrors(), ElementsAre("Failed to load notification icon \"\""));
    EXPECT_EQ(CityNotificationsManager::CreateNotification<NightNotification>(), nullptr);
}

TEST_F(NotificationFeedTest, ATapActsOnceAndClosesThePopupsUnlessItsRequirementsFail) {
    Press("Needs");
    const auto inert = Spread<Inert>("inert");
    StepSeconds(0.2f);
    Cards().at(0)->Click();
    EXPECT_THAT(TitlesAfter(0.5f), IsEmpty());
    EXPECT_EQ(inert->Clicks, 0);
    EXPECT_TRUE(Ui().IsUIOpened<NeedsUI>());

    const auto plain = Spread<Plain>("plain");
    StepSeconds(0.2f);
    const Handle<CityNotificationPanel> card = Cards().at(0);
    card->Click();
    card->Click();
    StepSeconds(0.5f);
    EXPECT_EQ(std::pair(plain->Clicks, plain->Hides), std::pair(1, 1));
    EXPECT_FALSE(Ui().IsUIOpened<NeedsUI>());
}

TEST_F(NotificationFeedTest, HidingTheFeedClearsItAndLosesNothingThatWaits) {
    const auto shown = Spread<Plain>("shown");
    Spread<Late>("late");
    EXPECT_THAT(TitlesAfter(1), ElementsAre("shown"));
    Spread<Plain>("in flight");
    Hud().SetNotificationsVisible(false);
    Hud().SetNotificationsVisible(false);
    EXPECT_EQ(shown->Hides, 1);
    Spread<Urgent>("held");
    Hud().SetNotificationsVisible(true);
    EXPECT_THAT(TitlesAfter(3), IsEmpty());
    Hud().SetNotificationsVisible(true);
    EXPECT_THAT(TitlesAfter(0.6f), testing::UnorderedElementsAre("late", "in flight", "held"));
}

TEST_F(NotificationFeedTest, NeitherHeldNewsNorAHiddenFeedOutlastsItsCity) {
    Hud().SetNotificationsVisible(false);
    Spread<Plain>("old");
    EnterCity();
    Spread<Plain>("new");
    EXPECT_THAT(TitlesAfter(1), ElementsAre("new"));
}

class NotificationKindTest : public MainScreenTest {
protected:
    NotificationKindTest() { EnterCity(); }

    // The value of a kind's news, or "no" if it would not be shown.
    template <class Kind>
    static std::string Says() {
        const auto news = CityNotificationsManager::CreateNotification<Kind>();
        return news->PrepareToShow() ? news->GetValue() : "no";
    }

    static void Mark(int citizen, CitizenStatus status, bool on = true) {
        At(Core()->ViewModel().Citizens(), citizen)->Model().SetStatus(status, on);
        Core()->ViewModel().BeforeSimulationTick();
    }
};

TEST_F(NotificationKindTest, NewsOfCitizensHoldsOnlyWhileItIsTrue) {
    EXPECT_EQ(Says<HungerNotification>(), "no");
    EXPECT_FALSE(CityNotificationsManager::CreateNotification<CitizenDiseaseNotification>()->Click());
    Mark(0, CitizenStatus::Hunger);
    Mark(0, CitizenStatus::Disease);
    EXPECT_EQ(Says<HungerNotification>(), "no");
    EXPECT_EQ(Says<CitizenDiseaseNotification>(), "1");
    Mark(1, CitizenStatus::Hunger);
    EXPECT_EQ(Says<HungerNotification>(), "2");

    const auto arrival = CityNotificationsManager::CreateNotification<CitizenSpawnedNotification>();
    arrival->Citizen = Core()->ViewModel().Citizens().front();
    EXPECT_TRUE(arrival->PrepareToShow());
    EXPECT_EQ(arrival->GetValue(), arrival->Citizen->Name());
    Mark(0, CitizenStatus::Alive, false);
    EXPECT_FALSE(arrival->PrepareToShow());
    EXPECT_EQ(Says<CitizenDiseaseNotification>(), "no");
}

TEST_F(NotificationKindTest, NewsOfFuelAndStormsFollowsTheCity) {
    const auto secondsLeft = [] { return Core()->ViewModel().GetTrain()->OutOfFuelRemainingTime().Value().ToDouble(); };
    SetStock("Wood", 1e6);
    Skip(0);
    EXPECT_EQ(Says<LowFuelNotification>(), "no");
    SetStock("Wood", 1e6 / secondsLeft() * 100);
    Skip(0);
    EXPECT_EQ(Says<LowFuelNotification>(), "2");
    EXPECT_EQ(Says<OutOfFuelNotification>(), "no");
    SetStock("Wood", 0);
    Skip(0);
    EXPECT_EQ(Says<OutOfFuelNotification>(), "");
    EXPECT_EQ(Says<LowFuelNotification>(), "0");

    EXPECT_EQ(Says<IceStormNotification>(), "no");
    Core()->ViewModel().TriggerDisasters().front()->Start();
    Skip(0);
    EXPECT_EQ(Says<IceStormNotification>(), "");
    EXPECT_EQ(Says<BlizzardNotification>(), "no");
    // A storm's news points at what helps through it: the train's furnace, and the kitchen.
    EXPECT_TRUE(CityNotificationsManager::CreateNotification<IceStormNotification>()->Click());
    EXPECT_TRUE(CityNotificationsManager::CreateNotification<BlizzardNotification>()->Click());
}

} // namespace
} // namespace ember::city
