/*
 * Drives the city's news from three sides. One fixture spreads made-up news through the manager
 * under a small configuration of its own, steps time and reads the cards from the screen, which
 * pins queueing, refusal, tapping and hiding. Another enters a city, bends its state and asks each
 * kind directly whether it would show and with what value. The last adds the land around the city
 * and taps news to see where the camera comes to. State changes and taps take effect over stepped
 * time, so most checks step first and the seconds chosen are part of what is tested.
 */
#include "city/screens/MainScreenTest.h"

#include "adventure/AdventureContext.h"
#include "adventure/map/AdventureMap.h"
#include "adventure/map/grid/MapGrid.h"
#include "adventure/ui/markers/MarkersController.h"
#include "city/screens/main/NeedsUI.h"
#include "city/screens/notifications/CityNotificationPanel.h"
#include "city/screens/notifications/CityNotifications.h"
#include "city/screens/notifications/CityNotificationsManager.h"
#include "city/simulation/Citizen.h"
#include "city/view/BuildingView.h"
#include "city/view/CameraController.h"
#include "city/view/CitizenView.h"
#include "city/view/CityViewController.h"
#include "city/viewmodels/CitizenViewModel.h"
#include "city/viewmodels/TrainViewModel.h"
#include "city/viewmodels/WeatherDisasterViewModel.h"
#include "engine/canvas/RectTransform.h"
#include "foundation/EnumFlags.h"
#include "quests/screens/QuestBookUI.h"
#include "tutorial/MapTutorialFixture.h"

namespace ember::city {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// News that does as it is told, under the configuration of some kind. Its title is its name.
template <class KindConfig>
struct Rumour final : BaseCityNotification {
    using ConfigType = KindConfig;

    // The name picks the behaviour: "broken" throws, "stale" declines, and any other name agrees
    // to be shown. Tests therefore choose the path through the feed by the name they spread.
    bool PrepareToShow() override { return Name == "broken" ? throw InvalidDataError("No news") : Name != "stale"; }
    std::string GetValue() const override { return Name; }
    // Counts the tap and answers true, since the count is at least 1 by the time it is compared.
    // Tests read the count to see whether the feed passed a tap on at all.
    bool Click() override { return ++Clicks > 0; }
    void Hide() override { ++Hides; }

    // Serves as the value too, which the fixture's "{n}" text turns into the card's title, so a
    // test can recognise its own news on the screen.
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

// Runs the feed on a fixed configuration in which each kind differs from the shared card by one
// trait, so a test that fails points at one rule. The content must be added before the city is
// entered.
class NotificationFeedTest : public MainScreenTest {
protected:
    NotificationFeedTest() {
        // Both languages get the text, so the titles do not depend on which one the test runs in.
        for (const char* language : {"EN", "RU"})
            AddContent(Format("Localizations/{0}/Rumours.json", language), R"({"rumour": "{n}"})");
        // Cards share priority 5, and a lower number goes first: the kind with priority 1
        // overtakes them. Cooldown and delay are in seconds. One kind can't pass its requirements,
        // another can be shown but not acted on, and the last has neither icon nor priority of its
        // own. A kind left out here, such as night, can't be created.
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
        // An empty quest board keeps the city from raising quest news by itself, which would mix
        // with the rumours that borrow the quest kinds.
        AddContent("Fixture/City.json", test::FixtureCityWithQuestBoard(R"("main": [], "side": [])"));
        EnterCity();
    }

    // Returns the rumour so that a test can go on reading its counters after the feed has taken
    // it. The kind must be in the configuration, as the manager gives null for one that is not and
    // the next line would dereference it.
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
        // A card that is leaving has already let go of its notification, though its object is
        // still in the tree.
        std::erase_if(cards, [](const auto& card) { return !card->Notification; });
        // Sorting by the negated height puts the highest card first: cards at y of -10 and -120
        // get the keys 10 and 120.
        std::ranges::sort(cards, {}, [](const auto& card) { return -Height(*card); });
        return cards;
    }
    static float Height(const Component& card) { return RectTransform::Of(card.Owner()).AnchoredPosition().y; }

    // Moves time on before it looks, so consecutive calls add up: 1, then 0.1, then 4.3 reads the
    // feed 5.4 seconds after the start.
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
    // Two equal rumours of a kind that allows multiples must both be shown in the end, so neither
    // may be taken for a repeat of the other.
    Spread<Plain>("b");
    Spread<Plain>("b");
    Spread<Urgent>("!");
    // Three wait, yet a tenth of a second later one has joined, the urgent one, although it was
    // spread last. Cards come one after another, not all at once.
    EXPECT_THAT(TitlesAfter(0.1f), ElementsAre("a", "!"));
    // All three places are taken, so the second "b" has to wait although it has been due as long
    // as the first.
    EXPECT_THAT(TitlesAfter(4.3f), ElementsAre("a", "!", "b"));
    // With "a" gone the waiting "b" takes the free place at the bottom.
    EXPECT_THAT(TitlesAfter(0.9f), ElementsAre("!", "b", "b"));
    // The new first card must have slid to where "a" stood; one unit of slack leaves room for the
    // end of the movement.
    EXPECT_NEAR(Height(*Cards().front()), top, 1);
    EXPECT_EQ(first->Hides, 1);
    EXPECT_THAT(TitlesAfter(6), IsEmpty());
}

TEST_F(NotificationFeedTest, RefusedNewsIsDroppedWithItsReason) {
    // This one declines when asked, yet it is enough to start the cooldown of its kind, and so the
    // next is refused for that reason and not for its own answer.
    Spread<Rare>("stale");
    Spread<Rare>("too soon");
    Spread<Forbidden>("forbidden");
    // An exception from one piece of news is logged as an error and costs that piece alone;
    // "once", spread after it, still appears.
    Spread<Plain>("broken");
    Spread<Urgent>("once");
    Spread<Urgent>("once");
    EXPECT_THAT(TitlesAfter(1), ElementsAre("once"));
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(testing::HasSubstr("No news")));
    // Each refusal leaves an info line naming the kind's configuration and the reason. The order
    // of the lines is not checked.
    for (const char* line : {"QuestSpawnedNotificationConfig because it is in cooldown",
                             "QuestSpawnedNotificationConfig because it is not ready to be shown",
                             "DawnNotificationConfig because requirements are not met",
                             "CitizenDiedNotificationConfig because it is not allowed to be shown multiple times"})
        EXPECT_THAT(_log.Infos(), Contains(std::string("Skip notification ") + line));

    // Together with the second stepped above this makes 8.1 seconds, just past the cooldown of 8.
    StepSeconds(7.1f);
    Spread<Rare>("again");
    Spread<Faceless>("no icon");
    EXPECT_THAT(TitlesAfter(0.5f), testing::UnorderedElementsAre("again", "no icon"));
    // A missing icon is an error in the log but no reason to withhold the card, which was among
    // the titles just read.
    EXPECT_THAT(_log.TakeErrors(), ElementsAre("Failed to load notification icon \"\""));
    // Night is absent from the fixture's configuration, and creating such a kind gives null
    // instead of throwing.
    EXPECT_EQ(CityNotificationsManager::CreateNotification<NightNotification>(), nullptr);
}

TEST_F(NotificationFeedTest, ATapActsOnceAndClosesThePopupsUnlessItsRequirementsFail) {
    // Opens a popup whose fate tells the two taps apart: it must survive the first and be closed
    // by the second.
    Press("Needs");
    const auto inert = Spread<Inert>("inert");
    StepSeconds(0.2f);
    // The action's requirements fail here, so the card goes away without the rumour hearing of the
    // tap and without the popups being closed.
    Cards().at(0)->Click();
    EXPECT_THAT(TitlesAfter(0.5f), IsEmpty());
    EXPECT_EQ(inert->Clicks, 0);
    EXPECT_TRUE(Ui().IsUIOpened<NeedsUI>());

    const auto plain = Spread<Plain>("plain");
    StepSeconds(0.2f);
    // Both taps must hit the same card, so it is kept in a handle; after the first tap Cards() may
    // leave it out as fading.
    const Handle<CityNotificationPanel> card = Cards().at(0);
    card->Click();
    card->Click();
    StepSeconds(0.5f);
    // The second tap on a leaving card must neither act again nor hide the news twice.
    EXPECT_EQ(std::pair(plain->Clicks, plain->Hides), std::pair(1, 1));
    EXPECT_FALSE(Ui().IsUIOpened<NeedsUI>());
}

TEST_F(NotificationFeedTest, HidingTheFeedClearsItAndLosesNothingThatWaits) {
    // Four rumours stand at different stages when the feed is hidden: one on screen, one still in
    // its delay of 2 seconds, one just handed over, and one that arrives while nothing may be
    // shown.
    const auto shown = Spread<Plain>("shown");
    Spread<Late>("late");
    EXPECT_THAT(TitlesAfter(1), ElementsAre("shown"));
    Spread<Plain>("in flight");
    Hud().SetNotificationsVisible(false);
    // Hiding is counted, not switched: two calls to hide need two to show. The second must not
    // hide the card's news again, hence the single hide expected below.
    Hud().SetNotificationsVisible(false);
    EXPECT_EQ(shown->Hides, 1);
    Spread<Urgent>("held");
    Hud().SetNotificationsVisible(true);
    // One of the two hides is still in force, so three seconds bring nothing, though the delay of
    // "late" runs out meanwhile.
    EXPECT_THAT(TitlesAfter(3), IsEmpty());
    Hud().SetNotificationsVisible(true);
    // What waited now comes up within 0.6 seconds. "shown" is missing because it had its turn
    // before the feed was hidden.
    EXPECT_THAT(TitlesAfter(0.6f), testing::UnorderedElementsAre("late", "in flight", "held"));
}

TEST_F(NotificationFeedTest, NeitherHeldNewsNorAHiddenFeedOutlastsItsCity) {
    // The feed is left hidden on purpose. Entering the city anew has to reset that and drop "old",
    // or "new" would either stay unseen or not stand alone.
    Hud().SetNotificationsVisible(false);
    Spread<Plain>("old");
    EnterCity();
    Spread<Plain>("new");
    EXPECT_THAT(TitlesAfter(1), ElementsAre("new"));
}

// Asks the kinds directly, past the feed: a notification is created, prepared and read by hand, so
// no delay, priority or cooldown plays a part.
class NotificationKindTest : public MainScreenTest {
protected:
    NotificationKindTest() { EnterCity(); }

    // The value of a kind's news, or "no" if it would not be shown.
    template <class Kind>
    static std::string Says() {
        const auto news = CityNotificationsManager::CreateNotification<Kind>();
        // "no" differs from an empty string, which is a kind that would be shown but has no value
        // to put in its text.
        return news->PrepareToShow() ? news->GetValue() : "no";
    }

    // Writes the status to the model and then gives the view models their turn before a tick, so
    // the next question sees the change without simulated time altering the citizens further.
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
    // One hungry citizen is not yet news, while one ill citizen is. With a second hungry one the
    // count appears as "2".
    EXPECT_EQ(Says<HungerNotification>(), "no");
    EXPECT_EQ(Says<CitizenDiseaseNotification>(), "1");
    Mark(1, CitizenStatus::Hunger);
    EXPECT_EQ(Says<HungerNotification>(), "2");

    const auto arrival = CityNotificationsManager::CreateNotification<CitizenSpawnedNotification>();
    // News of an arrival speaks of one citizen, who has to be set before it is prepared.
    arrival->Citizen = Core()->ViewModel().Citizens().front();
    EXPECT_TRUE(arrival->PrepareToShow());
    EXPECT_EQ(arrival->GetValue(), arrival->Citizen->Name());
    Mark(0, CitizenStatus::Alive, false);
    // The same object is asked again after the citizen has died, so the answer must come from the
    // present state, not from when the news was made.
    EXPECT_FALSE(arrival->PrepareToShow());
    // Citizen 0 still carries the disease but no longer counts among the ill, being dead.
    EXPECT_EQ(Says<CitizenDiseaseNotification>(), "no");
}

TEST_F(NotificationKindTest, NewsOfFuelAndStormsFollowsTheCity) {
    const auto secondsLeft = [] { return Core()->ViewModel().GetTrain()->OutOfFuelRemainingTime().Value().ToDouble(); };
    SetStock("Wood", 1e6);
    Skip(0);
    EXPECT_EQ(Says<LowFuelNotification>(), "no");
    // Picks a stock that lasts about 100 seconds, taking time to grow in proportion to wood: if
    // 1e6 lasted 50000 seconds, this would set 2000. The time is read before the stock changes.
    // 100 seconds are 1.67 minutes, and the news says "2".
    SetStock("Wood", 1e6 / secondsLeft() * 100);
    Skip(0);
    EXPECT_EQ(Says<LowFuelNotification>(), "2");
    EXPECT_EQ(Says<OutOfFuelNotification>(), "no");
    SetStock("Wood", 0);
    Skip(0);
    EXPECT_EQ(Says<OutOfFuelNotification>(), "");
    EXPECT_EQ(Says<LowFuelNotification>(), "") << "no time left is no number";

    EXPECT_EQ(Says<IceStormNotification>(), "no");
    // The first disaster of this city counts as an ice storm, so the blizzard's news must stay
    // silent while it runs.
    Core()->ViewModel().TriggerDisasters().front()->Start();
    Skip(0);
    EXPECT_EQ(Says<IceStormNotification>(), "");
    EXPECT_EQ(Says<BlizzardNotification>(), "no");
}

// The city with its land. A tap on a kind's news moves the camera to what the kind names and does no more: no window
// opens and no arrow stands over a building.
class NotificationTapTest : public tutorial::MapTutorials {
protected:
    NotificationTapTest() {
        StartAdventureOnLand();
        EnterCity();
        EnterLand();
        StepSeconds(1);
    }
    // Lets go of the adventure before the base fixtures are torn down, since a derived destructor
    // runs ahead of theirs.
    ~NotificationTapTest() override { _adventure.reset(); }

    // What the camera came to: the nearest building or citizen to where it looks, "still" when it did not move, and
    // "refused" when the tap found nothing.
    template <class Kind>
    std::string Tap() {
        const Vec3 before = Looks();
        const bool done = CityNotificationsManager::CreateNotification<Kind>()->Click();
        // Gives the camera time to arrive, and a window or an arrow time to appear if one wrongly
        // would.
        StepSeconds(1);
        EXPECT_TRUE(session::GameSession::GetUiManager().IsNoOpenedUI()) << "a window opened";
        for (const auto& building : Core()->ViewModel().Buildings())
            EXPECT_FALSE(_adventure->Context().MarkersController()->IsShown(building->Id()))
                << "an arrow over " << building->Id();
        // A refused tap must also leave the camera alone; the second answer makes a failure say
        // which of the two went wrong.
        if (!done)
            return glm::distance(before, Looks()) < 0.01f ? "refused" : "refused, but moved";
        if (glm::distance(before, Looks()) < 0.01f)
            return "still";
        std::string nearest;
        float best = std::numeric_limits<float>::max();
        const auto consider = [&](std::string name, Vec3 at) {
            // Height is left out, so a tall building or a raised camera does not change which one
            // is nearest.
            const float away = glm::distance(Vec2(at.x, at.z), Vec2(Looks().x, Looks().z));
            // The strict comparison keeps the earlier candidate on a tie.
            if (away < best)
                std::tie(best, nearest) = std::pair(away, std::move(name));
        };
        for (const auto& building : Core()->ViewModel().Buildings())
            consider(building->Id(), Core()->GetBuildingView(building->Id())->WorldPosition());
        // Citizens are considered if no building lies within 0.5 of the camera. Otherwise someone
        // standing in the kitchen could be nearer than the kitchen itself and take its place in
        // the answer.
        if (nearest.empty() || best > 0.5f)
            for (const auto& citizen : Core()->ViewModel().Citizens())
                if (const Handle<CitizenView> view = Core()->CityView()->GetCitizen(citizen.get()))
                    consider(fmt::format("citizen {}", citizen->Id()), view->Owner().Position());
        return nearest;
    }
    static Vec3 Looks() { return Core()->GetCamera()->Owner().Position(); }
    static void Mark(int citizen, CitizenStatus status) {
        At(Core()->ViewModel().Citizens(), citizen)->Model().SetStatus(status, true);
        Core()->ViewModel().BeforeSimulationTick();
    }
};

TEST_F(NotificationTapTest, EachKindLeadsToWhatItNamesAndStormsLeadNowhere) {
    EXPECT_EQ(Tap<BlizzardNotification>(), "refused");
    EXPECT_EQ(Tap<IceStormNotification>(), "refused");
    EXPECT_EQ(Tap<CitizenDiseaseNotification>(), "refused") << "nobody is ill";

    // The order matters: each tap leads somewhere other than the one before. Two kitchen kinds in
    // a row would make the second answer "still".
    EXPECT_EQ(Tap<HungerNotification>(), "kitchen");
    EXPECT_EQ(Tap<LowFuelNotification>(), "train");
    EXPECT_EQ(Tap<LunchTimeNotification>(), "kitchen");
    EXPECT_EQ(Tap<OutOfFuelNotification>(), "train");

    // The first building in the city's order with a place still free, whatever else could make room.
    const auto& buildings = Core()->ViewModel().Buildings();
    const auto free = std::ranges::find_if(buildings, &BuildingViewModel::HasVacantWorkplace);
    ASSERT_NE(free, buildings.end());
    EXPECT_EQ(Tap<FreeWorkplaceNotification>(), (*free)->Id());

    // The ill themselves, not where they would be cared for.
    const auto& people = Core()->ViewModel().Citizens();
    ASSERT_GE(people.size(), 2u);
    Mark(1, CitizenStatus::Disease);
    EXPECT_EQ(Tap<CitizenDiseaseNotification>(), fmt::format("citizen {}", people[1]->Id()));

    // Hunger leads to the kitchen also while it has its cook and the hunters' lodge still wants hands.
    BuildingViewModel& kitchen = Required(Core()->ViewModel().GetBuilding(BuildingType::Kitchen));
    // A place without a worker is a null entry in the list, so the list being non-empty would not
    // prove that there is a cook.
    const auto cooks = [&] {
        return std::ranges::any_of(kitchen.AssignedWorkers(), [](const auto& cook) { return cook != nullptr; });
    };
    if (!cooks())
        kitchen.AssignNewWorker();
    StepSeconds(0.5f);
    ASSERT_TRUE(cooks());
    const auto lodge = Core()->ViewModel().GetBuilding(BuildingType::HuntingLodge);
    // Makes sure there is a rival for the camera, a lodge unbuilt or short of hands. Without one
    // the last check would pass too easily.
    ASSERT_TRUE(lodge && (!lodge->Has(BuildingState::Built) || lodge->HasVacantWorkplace()));
    EXPECT_EQ(Tap<HungerNotification>(), "kitchen");
}

// Dawn and night lead to where the land's grid holds the city, which is not where its train stands.
TEST_F(NotificationTapTest, DawnAndNightLeadToTheCityOnTheLand) {
    const Vec3 city = _adventure->Map()->Grid().CityPosition();
    const Vec3 train = Core()->GetBuildingView(Core()->ViewModel().GetTrain()->Id())->WorldPosition();
    // The two places must be well apart, or the tolerance of 0.1 below could not tell the city
    // from the train.
    ASSERT_GT(glm::distance(Vec2(city.x, city.z), Vec2(train.x, train.z)), 1.0f);
    const auto lands = [] { return Vec2(Looks().x, Looks().z); };
    for (const bool dawn : {true, false}) {
        // Sends the camera back to the train each time. Without this the night's tap would find it
        // already at the city after dawn's and pass without moving it.
        Core()->GetCamera()->Focus(train, Core()->GetCamera()->AvgZoom(), 0);
        StepSeconds(0.5f);
        // The two kinds have different pointer types, so one branch is turned into the base
        // pointer to give the conditional a common type.
        const auto news = dawn ? std::shared_ptr<BaseCityNotification>(
                                     CityNotificationsManager::CreateNotification<DawnNotification>())
                               : CityNotificationsManager::CreateNotification<NightNotification>();
        EXPECT_TRUE(news->Click());
        StepSeconds(1);
        EXPECT_LT(glm::distance(lands(), Vec2(city.x, city.z)), 0.1f) << (dawn ? "dawn" : "night");
    }
}

// The land finds what is ready: with the city in view, a building of the city before the land's obstacle, and a site
// to be built before a building to be raised; with the city out of view, the obstacle first; either with an arrow.
TEST_F(NotificationTapTest, ConstructionNewsLeadsToTheNearerOfWhatIsReady) {
    const adventure::MarkersController& markers = Required(_adventure->Context().MarkersController());
    const auto tap = [this] {
        const bool done = CityNotificationsManager::CreateNotification<ConstructionNotification>()->Click();
        StepSeconds(1);
        return done;
    };
    // With no wood nothing in the city can be built or raised, which leaves the field to the
    // obstacle alone.
    SetStock("Wood", 0);
    Skip(0);
    ASSERT_TRUE(_adventure->Context().CityVisibility().Value());
    EXPECT_FALSE(tap()) << "nothing is ready";
    const std::vector<int> ready{1380};
    _adventure->Context().UpdateReadyBlockers(ready);
    EXPECT_TRUE(tap());
    EXPECT_TRUE(markers.IsShown(1380)) << "nothing of the city is ready, so the obstacle";

    SetStock("Wood", 1e6);
    Skip(0);
    std::string site;
    // Takes the first building that could go up a level but is not built yet, which is a site. The
    // check for an empty name keeps later ones from replacing it.
    for (const auto& building : Core()->ViewModel().Buildings())
        if (FlagsUtils::IsFlagSet(building->State().Value(), BuildingState::CanLevelUp) &&
            !building->Has(BuildingState::Built) && site.empty())
            site = building->Id();
    ASSERT_FALSE(site.empty());
    // The tap on the obstacle came in between, so the view of the city is checked again before
    // relying on it.
    ASSERT_TRUE(_adventure->Context().CityVisibility().Value());
    EXPECT_TRUE(tap());
    EXPECT_TRUE(markers.IsShown(site)) << "the city is in view";
    EXPECT_TRUE(session::GameSession::GetUiManager().IsNoOpenedUI());

    // With the city out of view, the obstacle comes first though the site is ready too.
    Required(_adventure->Context().MarkersController()).HideAll();
    _adventure->Context().UpdateReadyBlockers(ready);
    // The visibility is written directly instead of moving the camera away. The context's
    // interface was used above for reading, and the cast reaches the class that lets the value be
    // set.
    Required(dynamic_cast<adventure::AdventureContext*>(&_adventure->Context()))
        .WritableCityVisibility()
        .SetValue(false);
    EXPECT_TRUE(tap());
    EXPECT_TRUE(markers.IsShown(1380)) << "the city is out of view";
    // All arrows were hidden before this tap, so the one over the site from the earlier tap can't
    // be mistaken for a new one.
    EXPECT_FALSE(markers.IsShown(site));
}

// A free place is news while anybody is well, and the ill are not counted among those free to take it.
TEST_F(NotificationKindTest, AFreePlaceIsNewsWhileAnybodyIsWell) {
    ASSERT_TRUE(std::ranges::any_of(Core()->ViewModel().Buildings(), &BuildingViewModel::HasVacantWorkplace));
    const auto& people = Core()->ViewModel().Citizens();
    ASSERT_GE(people.size(), 2u);
    // Works out the expected number from the citizens themselves: those without work and not ill.
    // It is called again after each change because the answer moves with them.
    const auto idle = [&] {
        return std::to_string(std::ranges::count_if(people, [](const auto& citizen) {
            return !citizen->Work().Value() && !citizen->Has(CitizenStatus::Disease);
        }));
    };
    EXPECT_EQ(Says<FreeWorkplaceNotification>(), idle());
    // Leaves out the last citizen: with five people it marks 0 to 3. Adding to the index, not
    // subtracting from the size, keeps the unsigned arithmetic from wrapping.
    for (size_t index = 0; index + 1 < people.size(); ++index)
        Mark(static_cast<int>(index), CitizenStatus::Disease);
    EXPECT_EQ(Says<FreeWorkplaceNotification>(), idle()) << "one is well";
    Mark(static_cast<int>(people.size() - 1), CitizenStatus::Disease);
    EXPECT_EQ(Says<FreeWorkplaceNotification>(), "no");

    // Everyone well again and at work, with places still free: news all the same, of nobody without work.
    for (size_t index = 0; index < people.size(); ++index)
        Mark(static_cast<int>(index), CitizenStatus::Disease, false);
    for (const auto& building : Core()->ViewModel().Buildings())
        while (building->HasVacantWorkplace() && building->AssignNewWorker())
            Core()->ViewModel().BeforeSimulationTick();
    ASSERT_TRUE(std::ranges::any_of(Core()->ViewModel().Buildings(), &BuildingViewModel::HasVacantWorkplace));
    ASSERT_EQ(idle(), "0");
    // Zero without work is still news: whether it shows hangs on somebody being well, not on the
    // number it tells.
    EXPECT_EQ(Says<FreeWorkplaceNotification>(), "0");
}

// News of the quests holds while the book is closed. A tap opens it and says so, and the feed's closing of the popups
// that were open leaves the book that is on its way; with the book shown, a tap does nothing and says so.
TEST_F(NotificationKindTest, QuestNewsOpensTheBookOnceAndWaitsWhileItIsOpen) {
    ASSERT_NE(Says<QuestSpawnedNotification>(), "no");
    // Made before the book opens and tapped after, to show that a tap looks at the book as it is
    // then.
    const auto earlier = CityNotificationsManager::CreateNotification<QuestSpawnedNotification>();
    CityNotificationsManager::Notify<QuestSpawnedNotification>();
    StepSeconds(1.5f);
    Hud().Owner().FindBelow("QuestSpawnedNotification")->GetComponent<CityNotificationPanel>()->Click();
    StepSeconds(1);
    ASSERT_TRUE(Ui().IsUIOpened<quests::QuestBookUI>());
    EXPECT_EQ(Says<QuestSpawnedNotification>(), "no");
    EXPECT_EQ(Says<QuestCompletedNotification>(), "no");
    EXPECT_FALSE(earlier->Click());
    StepSeconds(1);
    EXPECT_TRUE(Ui().IsUIOpened<quests::QuestBookUI>());

    // Once more, with the book closed: a screen made before may come back at once.
    Ui().TryGetUi<quests::QuestBookUI>()->TweenOutAndClose();
    StepSeconds(1);
    ASSERT_FALSE(Ui().IsUIOpened<quests::QuestBookUI>());
    // As the feed does with a tap's answer.
    ASSERT_TRUE(CityNotificationsManager::CreateNotification<QuestSpawnedNotification>()->Click());
    // Comes straight after the tap with no step between, when the book has been asked for but may
    // not have arrived.
    ui::UIPopupBase::CloseAll();
    StepSeconds(1);
    EXPECT_TRUE(Ui().IsUIOpened<quests::QuestBookUI>());
}

} // namespace
} // namespace ember::city
