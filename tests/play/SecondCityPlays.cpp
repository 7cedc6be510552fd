#include "adventure/AdventureContext.h"
#include "adventure/ecs/AdventureECSController.h"
#include "adventure/entities/IEntity.h"
#include "adventure/map/IAdventureMap.h"
#include "adventure/systems/mobs/MobComponents.h"
#include "adventure/tags/TagsController.h"
#include "base/Checked.h"
#include "city/config/HeroConfig.h"
#include "city/economy/CitiesState.h"
#include "city/economy/CityState.h"
#include "city/root/CityCore.h"
#include "city/viewmodels/CityHeroViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "city/viewmodels/WeatherDisasterViewModel.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "localization/LocalizationManager.h"
#include "play/LookPlay.h"
#include "play/PointerHands.h"
#include "play/QuestHands.h"
#include "play/SecondCityHands.h"
#include "quests/QuestsState.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"
#include "support/FinishedBook.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

namespace ember::test {
namespace {

// Whether the running city's quest has been claimed.
bool Claimed(std::string_view quest) {
    const auto& stages =
        Required(session::GameSession::GetPlayerProgress().CitiesState.GetCurrentCityState()).GetQuestsState().Stage;
    const auto found = stages.find(std::string(quest));
    return found != stages.end() && found->second == quests::QuestStage::Finished;
}

// A play from the kept game whose first city has every quest claimed, by pointer: its hands, and the second city's
// hands that play on through the first city's end into the second.
class FromTheCompleteCity : public LookPlay {
protected:
    using LookPlay::LookPlay;

    // Starts the kept game, and the hands that play it.
    void StartTheCompleteCity() {
        StartKeptGame("complete-city");
        _hands.emplace(*_driver);
        _second.emplace(*_driver, *_hands, [this](std::string_view name) { Shoot(name); });
    }

    // The first city's end by its book and tutorial, the ride, and the second city's arrival.
    void RideIntoTheSecondCity() {
        _second->CompleteTheCity();
        _second->EnterTheSecondCity();
    }

    std::optional<PointerHands> _hands;
    std::optional<SecondCityHands> _second;
};

// The first city's end and the second city's first quests, by pointer, from the kept game whose first city has
// every quest claimed.
class SecondCityPlay : public FromTheCompleteCity {
protected:
    SecondCityPlay() : FromTheCompleteCity("second-city") {}
};

TEST_P(SecondCityPlay, TheFinishedCityRidesOnToTheSecondWhoseFirstQuestsArePlayedAcrossRestarts) {
    const auto began = std::chrono::steady_clock::now();
    // The city's last tutorial is under way, as in a game played from its start: it asks for the book.
    StartTheCompleteCity();
    SecondCityHands& second = *_second;
    try {
        // The arrival, the kitchen, its cook, the coal pit, its miner and the shelter's level.
        second.PlayOnIntoTheSecondCity(6);
    } catch (const std::exception& failure) {
        FAIL() << failure.what() << " on this screen:\n" << (_driver->IsRunning() ? _driver->Dump() : "");
    }
    // Raising the shelter brings the first ice storm down off the peaks, which its cutscene shows by the shelter.
    EXPECT_THAT(second.Heard(), testing::IsSupersetOf({"cutscene.city2.start.1", "cutscene.city2.storm.1",
                                                       "cutscene.city2.storm.2", "cutscene.city2.storm.3"}));
    EXPECT_TRUE(second.SawAStormThatAQuestStarted());
    fmt::print("The way into the second city and {} of its quests took {:.0f} s of the machine's time.\n",
               second.Claimed(), std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
}

INSTANTIATE_TEST_SUITE_P(Looks, SecondCityPlay, PictureLooks(), LookName);

// The second city's book played on by pointer until its snowshed is open: the arrows of the kitchen's and the
// rockfall's quests, the storm that the cleared pass ends, the snowshed paid slot by slot once the sawmill stands, and
// the far land that its quest lifts out of the fog while the cutscene looks at the depot.
class SecondCityOnwardPlay : public FromTheCompleteCity {
protected:
    SecondCityOnwardPlay() : FromTheCompleteCity("second-city-onward", PortraitEnglish) {}
};

TEST_F(SecondCityOnwardPlay, TheBookLeadsThroughThePassAndTheSnowshedIntoTheFarLand) {
    StartTheCompleteCity();
    PointerHands& hands = *_hands;
    SecondCityHands& second = *_second;
    try {
        RideIntoTheSecondCity();
        second.PlayTheBookUntil([] { return Claimed("c2-pass"); }, "the pass cleared", 120);
        for (const auto& disaster : PointerHands::Core().ViewModel().TriggerDisasters())
            EXPECT_FALSE(disaster->Active().Value()) << "the storm ends with the pass cleared";
        EXPECT_FALSE(QuestHands::Land().Map()->IsHighFogUnlocked(3));
        second.PlayTheBookUntil([] { return Claimed("c2-snowshed"); }, "the snowshed open", 240);
        // Out of the fog, the depot answers a tap only with what bars the way to it while the den stands.
        hands.CloseSheet();
        QuestHands eyes(*_driver, hands);
        adventure::IEntity& depot = *Required(QuestHands::Land().MapEntitiesTags())
                                         .Get<adventure::IEntity>(adventure::TagSelector({"TAG_c2_depot"}))
                                         .front();
        ASSERT_TRUE(eyes.Bring(depot));
        hands.TapAt(QuestHands::Topmost(QuestHands::NameOf(depot)).value());
        _driver->WaitUntil(
            [&] { return _driver->Dump().find("The husks' den bars the way to the depot.") != std::string::npos; },
            "the depot's answer");
        Shoot("depot");
        // Beside the den, the husks' trail, a spawner that shows in the map's own view, answers with its text alone:
        // nobody works it, and no hero is sent to it.
        hands.CloseSheet();
        adventure::IEntity& trail = *Required(QuestHands::Land().MapEntitiesTags())
                                         .Get<adventure::IEntity>(adventure::TagSelector({"TAG_c2_husk_trail"}))
                                         .front();
        EXPECT_EQ(QuestHands::NameOf(trail), "Adventure/Entities/HuskTrail[106]")
            << "the trail stands in the map's view for spawners";
        ASSERT_TRUE(eyes.Bring(trail));
        hands.TapAt(QuestHands::Topmost(QuestHands::NameOf(trail)).value());
        _driver->WaitUntil(
            [&] {
                return _driver->Dump().find("The husks' trail: the pack comes out of the den by here") !=
                       std::string::npos;
            },
            "the trail's answer");
        Shoot("husk-trail");
    } catch (const std::exception& failure) {
        FAIL() << failure.what() << " on this screen:\n" << (_driver->IsRunning() ? _driver->Dump() : "");
    }
    EXPECT_TRUE(second.SawAStormThatAQuestStarted());
    EXPECT_THAT(second.Heard(), testing::IsSupersetOf({"cutscene.city2.far.1", "cutscene.city2.far.2"}));
    EXPECT_TRUE(QuestHands::Land().Map()->IsHighFogUnlocked(3)) << "the far land is out of its fog";
}

// The second city's book played on by pointer past the snowshed: the train's third level, for whose long timber the
// woodcutter goes up to the high pines and is away from the city and its land until it is claimed, and whence she
// sees the grounds that then come out of the fog, and the energy that the land's work costs, which a quest of its own
// counts.
class SecondCityFarPlay : public FromTheCompleteCity {
protected:
    SecondCityFarPlay() : FromTheCompleteCity("second-city-far") {}
};

TEST_P(SecondCityFarPlay, TheWoodcutterIsAwayWhileTheTrainRisesAndTheLandsWorkSpendsEnergy) {
    StartTheCompleteCity();
    SecondCityHands& second = *_second;
    const auto woodcutterHidden = [] {
        for (const auto& hero : PointerHands::Core().ViewModel().Heroes())
            if (hero->Balance().Guid() == "woodcutter")
                return hero->Hidden().Value();
        throw std::runtime_error("the city has no woodcutter");
    };
    bool sawHerAway = false;
    try {
        RideIntoTheSecondCity();
        second.PlayTheBookUntil(
            [&] {
                sawHerAway = sawHerAway || woodcutterHidden();
                return Claimed("c2-train-3");
            },
            "the train's third level claimed", 240);
    } catch (const std::exception& failure) {
        const BookPage page = SecondCityHands::ReadTheBook();
        FAIL() << failure.what() << " with " << fmt::format("{}", fmt::join(page.claimed, ", ")) << " claimed"
               << (woodcutterHidden() ? " and the woodcutter away" : "") << ", on this screen:\n"
               << (_driver->IsRunning() ? _driver->Dump() : "");
    }
    EXPECT_TRUE(sawHerAway) << "the woodcutter goes up to the high pines while the train's third level is raised";
    EXPECT_FALSE(woodcutterHidden()) << "and is back once it is";
    // The land's work has been counting towards the energy's quest since it came, right after the arrival.
    const BookPage page = SecondCityHands::ReadTheBook();
    const auto energy =
        std::ranges::find(page.rows, std::string("c2-energy"), [](const auto& row) { return row.first; });
    EXPECT_TRUE(Claimed("c2-energy") || (energy != page.rows.end() && energy->second > 0))
        << "no energy spent on the land was counted";
    EXPECT_THAT(second.Heard(), testing::IsSupersetOf({"cutscene.city2.pines.1", "cutscene.city2.pines.2"}));
    // Her words are a lesson's, which no skip passes over; the storm's are a story's, which may be skipped.
    EXPECT_THAT(second.Skippable(), testing::AllOf(testing::Contains("cutscene.city2.storm.1"),
                                                   testing::Not(testing::Contains("cutscene.city2.pines.1")),
                                                   testing::Not(testing::Contains("cutscene.city2.pines.2"))));
    // What she saw from up there comes out of the fog: the hunting grounds west and south, and the south valley,
    // which nobody has reached.
    EXPECT_TRUE(QuestHands::Land().Map()->IsHighFogUnlocked(4));
    EXPECT_TRUE(QuestHands::Land().Map()->IsLowFogUnlocked(9));
}

INSTANTIATE_TEST_SUITE_P(Looks, SecondCityFarPlay, PictureLooks(), LookName);

// Back from the high pines, the woodcutter tells of the hollow under the south cliffs by whether the city has dug its
// way in: the hollow is snowed in at both ends, and keeps its own fog until a drift across one end is dug away.
class SecondCityHollowPlay : public FromTheCompleteCity {
protected:
    static constexpr uint8_t Hollow = 10;

    SecondCityHollowPlay() : FromTheCompleteCity("second-city-hollow", PortraitEnglish) {}

    // From the kept game whose first city has every quest claimed into the second, whose book `play` then plays on.
    // Gives what the woodcutter said of the hollow back from the high pines, of the two things she may say.
    std::vector<std::string> PlayTheSecondCity(const std::function<void(SecondCityHands&, PointerHands&)>& play) {
        StartTheCompleteCity();
        PointerHands& hands = *_hands;
        SecondCityHands& second = *_second;
        try {
            RideIntoTheSecondCity();
            play(second, hands);
        } catch (const std::exception& failure) {
            ADD_FAILURE() << failure.what() << " on this screen:\n" << (_driver->IsRunning() ? _driver->Dump() : "");
        }
        std::vector<std::string> said;
        std::ranges::copy_if(second.Heard(), std::back_inserter(said), [](const std::string& line) {
            return line == "cutscene.city2.pines.hollow" || line == "cutscene.city2.pines.shut";
        });
        return said;
    }

    static void PlayUntil(SecondCityHands& second, std::string_view quest, std::string_view what) {
        second.PlayTheBookUntil([&] { return Claimed(quest); }, what, 240);
    }
};

TEST_F(SecondCityHollowPlay, TheWoodcutterTellsAStrangerWhoLeftTheHollowShutThatThereIsSmokeInIt) {
    const std::vector<std::string> said = PlayTheSecondCity([](SecondCityHands& second, PointerHands&) {
        PlayUntil(second, "c2-train-3", "the train's third level claimed");
    });
    EXPECT_FALSE(QuestHands::Land().Map()->IsLowFogUnlocked(Hollow)) << "nobody led the stranger into the hollow";
    EXPECT_THAT(said, testing::ElementsAre("cutscene.city2.pines.shut"));
}

TEST_F(SecondCityHollowPlay, TheWoodcutterTellsAPlayerWhoDugIntoTheHollowWhereItsTrackRuns) {
    const std::vector<std::string> said = PlayTheSecondCity([this](SecondCityHands& second, PointerHands& hands) {
        PlayUntil(second, "c2-pass", "the pass cleared");
        // Out of the pass, the hollow shows under its own fog, and a drift across its upper end is in reach.
        adventure::IAdventureMap& map = *QuestHands::Land().Map();
        ASSERT_TRUE(map.IsHighFogUnlocked(2));
        ASSERT_FALSE(map.IsLowFogUnlocked(Hollow));
        const adventure::AxialPosition middle = map.GetLowFogZoneCenter(Hollow);
        const auto farFromTheHollow = [&](const adventure::IEntity* drift) {
            const adventure::AxialPosition at = drift->AxialPosition();
            return (at.X - middle.X) * (at.X - middle.X) + (at.Y - middle.Y) * (at.Y - middle.Y);
        };
        const std::vector<adventure::IEntity*> drifts = QuestHands::Reachable(adventure::TagSelector({"TAG_drift"}));
        ASSERT_FALSE(drifts.empty());
        adventure::IEntity& end = *std::ranges::min(drifts, {}, farFromTheHollow);
        ASSERT_LE(farFromTheHollow(&end), 9) << "a drift across the hollow's end is in reach";
        hands.CloseSheet();
        QuestHands eyes(*_driver, hands);
        ASSERT_TRUE(eyes.Bring(end));
        Shoot("snowed-in");
        ASSERT_TRUE(eyes.WorkOn(end));
        _driver->WaitUntil([&] { return map.IsLowFogUnlocked(Hollow); }, "the hollow's fog lifting", 120);
        Shoot("dug-open");
        PlayUntil(second, "c2-train-3", "the train's third level claimed");
    });
    EXPECT_THAT(said, testing::ElementsAre("cutscene.city2.pines.hollow"));
}

// The second city's book played on by pointer until its den is claimed, with the heroes that playing the first city
// gave: the woodcutter, and the stoker whom the first city's free chests brought. They win the den's fight together,
// and the den's fall takes the husks' trail beside it off the land.
class SecondCityDenPlay : public FromTheCompleteCity {
protected:
    SecondCityDenPlay() : FromTheCompleteCity("second-city-den", PortraitEnglish) {}
};

TEST_F(SecondCityDenPlay, TheFirstCitysHeroesWinTheDensFightAndItsFallTakesTheHusksTrail) {
    StartTheCompleteCity();
    PointerHands& hands = *_hands;
    SecondCityHands& second = *_second;
    const auto tagged = [](std::string_view tag) {
        return QuestHands::Land().MapEntitiesTags()->Get<adventure::IEntity>(
            adventure::TagSelector({std::string(tag)}));
    };
    // Where the trail stood, while it did.
    std::optional<Vec3> trailAt;
    try {
        RideIntoTheSecondCity();
        ASSERT_GE(PointerHands::Core().ViewModel().Heroes().size(), 2U) << "the first city gave one hero";
        second.PlayTheBookUntil(
            [&] {
                if (const auto trail = tagged("TAG_c2_husk_trail"); !trail.empty())
                    trailAt = trail.front()->WorldPosition();
                return Claimed("c2-den");
            },
            "the den claimed", 300);
        ASSERT_TRUE(trailAt) << "the husks' trail stood while the den did";
        // Out on the land, by what stands nearest in reach of where the den and its trail stood, nothing of them is
        // left to see.
        hands.CloseSheet();
        if (QuestHands::Land().CityVisibility().Value()) {
            _driver->Tap("CityMainUI/Expedition");
            _driver->WaitUntil([] { return !QuestHands::Land().CityVisibility().Value(); }, "the land in sight");
        }
        std::vector<adventure::IEntity*> left = QuestHands::Land().Map()->GetEntities(
            [](const adventure::IEntity& entity) { return entity.IsReachable() && !entity.InFog(); });
        ASSERT_FALSE(left.empty());
        std::ranges::sort(left, {}, [&](const adventure::IEntity* entity) {
            return glm::length(entity->WorldPosition() - *trailAt);
        });
        QuestHands eyes(*_driver, hands);
        ASSERT_TRUE(eyes.Bring(*left.front())) << QuestHands::NameOf(*left.front()) << " stays out of sight";
        _driver->Wait(1);
        EXPECT_FALSE(_driver->IsVisible("Adventure/Entities/Den[104]")) << "the den still shows";
        EXPECT_FALSE(_driver->IsVisible("Adventure/Entities/HuskTrail[106]")) << "the trail still shows";
        Shoot("den-fallen");
    } catch (const std::exception& failure) {
        const BookPage page = SecondCityHands::ReadTheBook();
        FAIL() << failure.what() << " with " << fmt::format("{}", fmt::join(page.claimed, ", ")) << " claimed, on this "
               << "screen:\n"
               << (_driver->IsRunning() ? _driver->Dump() : "");
    }
    EXPECT_GE(second.Tally().fightsWon, 1) << "the den's fight was not won by pointer";
    EXPECT_THAT(tagged("TAG_c2_den"), testing::IsEmpty());
    EXPECT_THAT(tagged("TAG_c2_husk_trail"), testing::IsEmpty()) << "the den's fall leaves the trail";
}

// The depot's yard lies under a fog of its own, which only the den's fall lifts: out past the snowshed, the quest that
// opens the way to the depot is not done while the den stands, and is once the pack has been driven out.
class SecondCityDepotPlay : public FromTheCompleteCity {
protected:
    static constexpr uint8_t DepotYard = 7;

    SecondCityDepotPlay() : FromTheCompleteCity("second-city-depot") {}
};

TEST_P(SecondCityDepotPlay, TheDenBarsTheWayToTheDepotUntilItFalls) {
    StartTheCompleteCity();
    PointerHands& hands = *_hands;
    SecondCityHands& second = *_second;
    try {
        RideIntoTheSecondCity();
        second.PlayTheBookUntil([] { return Claimed("c2-snowshed"); }, "the snowshed open", 240);
        adventure::IAdventureMap& map = *QuestHands::Land().Map();
        ASSERT_TRUE(map.IsHighFogUnlocked(3)) << "the far land is out of its fog";
        EXPECT_FALSE(map.IsLowFogUnlocked(DepotYard)) << "the way to the depot is open while the den stands";
        EXPECT_FALSE(Claimed("c2-depot"));
        // Out of the fog, the depot answers a tap only with what bars the way to it.
        hands.CloseSheet();
        QuestHands eyes(*_driver, hands);
        const auto only = [](std::string tag) -> adventure::IEntity& {
            return *Required(QuestHands::Land().MapEntitiesTags())
                        .Get<adventure::IEntity>(adventure::TagSelector({std::move(tag)}))
                        .front();
        };
        adventure::IEntity& depot = only("TAG_c2_depot");
        ASSERT_TRUE(eyes.Bring(depot));
        hands.TapAt(QuestHands::Topmost(QuestHands::NameOf(depot)).value());
        _driver->WaitUntil([&] { return _driver->IsVisible("WorldCanvas/Notification"); }, "the depot's answer");
        Shoot("den-stands");
        // Beside the den, the husks' trail answers with its text, which takes the place of the depot's answer rather
        // than standing with it over the den.
        adventure::IEntity& trail = only("TAG_c2_husk_trail");
        ASSERT_TRUE(eyes.Bring(trail));
        hands.TapAt(QuestHands::Topmost(QuestHands::NameOf(trail)).value());
        _driver->WaitUntil([&] { return _driver->IsVisible("WorldCanvas/TextTooltip"); }, "the trail's answer");
        EXPECT_FALSE(_driver->IsVisible("WorldCanvas/Notification")) << "two answers stand over the den";
        Shoot("husk-trail");
        // The first city's heroes, led by the book, win the den's fight, and its fall lifts the yard's fog.
        ASSERT_TRUE(only("TAG_c2_den").IsReachable()) << "the den is in reach from the far land";
        hands.CloseSheet();
        second.PlayTheBookUntil([] { return Claimed("c2-den"); }, "the den claimed", 300);
        _driver->WaitUntil([&] { return map.IsLowFogUnlocked(DepotYard); }, "the depot's yard coming out of the fog",
                           30);
        _driver->Wait(3);
        Shoot("den-fallen");
    } catch (const std::exception& failure) {
        FAIL() << failure.what() << " on this screen:\n" << (_driver->IsRunning() ? _driver->Dump() : "");
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, SecondCityDepotPlay, PictureLooks(), LookName);

// The second city completed by pointer, from the stranger's kept game in it with its book played through: the book
// and the end cutscene say the second city's own last words, that the line on to the third stop is still snowed in,
// and the global map that follows shows where the train stands, with that stop locked and marked as still to come.
class SecondCityEndPlay : public LookPlay {
protected:
    SecondCityEndPlay() : LookPlay("second-city-end") {}
};

TEST_P(SecondCityEndPlay, TheSecondCityEndsWithItsOwnWordsAndTheMapSaysTheThirdStopIsStillToCome) {
    StartKeptGame("guided-second-city");
    FinishTheBook();
    Restart();
    PointerHands hands(*_driver);
    SecondCityHands second(*_driver, hands, [this](std::string_view name) { Shoot(name); });
    std::string words;
    try {
        words = second.CompleteTheSecondCity();
    } catch (const std::exception& failure) {
        FAIL() << failure.what() << " on this screen:\n" << (_driver->IsRunning() ? _driver->Dump() : "");
    }
    const auto text = [](const std::string& key) { return localization::LocalizationManager::Instance().GetText(key); };
    EXPECT_EQ(words, text("city2.complete"));
    EXPECT_NE(words, text("city1.complete"));
    EXPECT_THAT(second.Heard(),
                testing::ElementsAre("cutscene.city2.end.1", "cutscene.city2.end.2", "cutscene.city2.end.3"));
    // A visit: the train stands at the second city, whose marker leads back into it; the third stop waits locked.
    EXPECT_EQ(session::GameSession::GetPlayerProgress().CitiesState.CurrentCityId(), "city2");
    EXPECT_FALSE(QuestHands::IsShown("City2Marker/Soon"));
    // The map dragged on along the line until the third stop stands in the middle, as a player looks where it goes.
    const Vec2 middle = GetScreen().Size() / 2.f;
    const Camera& camera = *Scenes().FindObject("CameraRig")->GetComponentInChildren<Camera>();
    for (int drag = 0; drag < 12; ++drag) {
        const Vec3 at = camera.WorldToScreenPoint(Scenes().FindObject("City3Marker")->Position());
        const Vec2 off = Vec2(at.x, middle.y * 2 - at.y) - middle;
        if (glm::length(off) < middle.x * 0.2f)
            break;
        const float reach = std::min(middle.x, middle.y) * 0.6f;
        _driver->Drag(middle, middle - (glm::length(off) > reach ? off * (reach / glm::length(off)) : off));
        _driver->Wait(1);
    }
    Shoot("third-stop");
    _driver->Expect("City3Marker/Soon", text("globalmap.still_to_come"));
    _driver->Tap("City3Marker/Plate");
    _driver->Await("City3Marker/Tooltip");
    _driver->Expect("City3Marker/Tooltip", text("globalmap.locked"));
    Shoot("third-stop-locked");
    // The way back is into the second city, the one the train stands at.
    _driver->Tap("GoToCity");
    AwaitCity();
    EXPECT_EQ(PointerHands::Core().CityId(), "city2");
}

INSTANTIATE_TEST_SUITE_P(Looks, SecondCityEndPlay, PictureLooks(), LookName);

} // namespace
} // namespace ember::test
