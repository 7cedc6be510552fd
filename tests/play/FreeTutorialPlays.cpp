#include "adventure/AdventureManager.h"
#include "adventure/AdventureState.h"
#include "adventure/entities/EntityConfig.h"
#include "adventure/entities/IEntity.h"
#include "adventure/map/AxialPosition.h"
#include "adventure/map/IAdventureMap.h"
#include "adventure/ui/markers/WorldMarkers.h"
#include "adventure/ui/tooltips/WorldTooltip.h"
#include "base/Files.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/simulation/Building.h"
#include "city/simulation/City.h"
#include "city/simulation/CityTime.h"
#include "city/view/CameraController.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "drive/Driver.h"
#include "drive/ScreenQuery.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "foundation/GlobalEventManager.h"
#include "play/VeilHole.h"
#include "quests/QuestEvents.h"
#include "quests/QuestsModel.h"
#include "quests/QuestsState.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"
#include "support/AwayReport.h"
#include "support/TemporaryFolder.h"
#include "tutorial/GameTutorials.h"
#include "tutorial/Restrictions.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/scripts/CityTutorials.h"
#include "tutorial/scripts/MapTutorials.h"
#include "tutorial/scripts/ObstacleTutorials.h"
#include "ui/widgets/HighlightFrameView.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ranges>

namespace ember::test {
namespace {

using session::GameSession;

constexpr int BigDrift = 108;
constexpr int Bridge = 105;
constexpr int Funicular = 106;
constexpr std::string_view Planks = "76d47471c6f794547ac7e3d6dac9a944";

struct Look {
    int width, height;
    Language language;
};

bool IsComplete(std::string_view id) {
    return GameSession::GetPlayerProgress().TutorialState.IsTutorComplete(id);
}

city::CityCore& Core() {
    return *GameSession::GetManager<city::CityCoresManager>().TryGetFirst();
}

adventure::IAdventureMap& Land() {
    return Required(Required(adventure::AdventureManager::Instance()).Context().Map());
}

// A panel of a tutorial's window: the name of its picture, and what its veil's hole lights, if it has one.
struct Panel {
    std::string_view picture;
    std::string_view lit;
};

// An hour of the city's day, and the window of its tutorial with its panels, in order.
struct HourCase {
    int hour;
    city::CitizenRoutine routine;
    std::string_view window;
    std::vector<Panel> panels;
};

// The tutorials that wait for their moment rather than for the one before them, in a new game's first city, where the
// player meets their moments by pointer. The land is laid out for each moment first, as an earlier game would have
// left it. With EMBERLINE_PICTURES naming a folder, every step is photographed there.
class FreeTutorialPlay : public testing::TestWithParam<Look> {
protected:
    // A new player's game, kept past the arrival and the first city's chain of tutorials, but not its free ones.
    FreeTutorialPlay()
        : FreeTutorialPlay(TutorialDoneGame, [](const tutorial::ListedTutorial& listed) {
              return listed.required || listed.tutorial->ID() == "01CollectIron";
          }) {
        AwaitCity();
    }

    // The game kept in the folder, with the tutorials that `done` takes recorded as complete, and no others, started.
    FreeTutorialPlay(std::string_view folder, bool (*done)(const tutorial::ListedTutorial&)) {
        _data.CopyFrom(folder);
        const std::string path = _data.Path() + "/PlayerProgress";
        std::string progress = ReadFile(path);
        const size_t list = progress.find('[', progress.find("\"_completedTutors\""));
        std::string record;
        for (const tutorial::ListedTutorial& listed : tutorial::GameTutorials())
            if (done(listed))
                record += fmt::format("{}\"{}\"", record.empty() ? "" : ", ", listed.tutorial->ID());
        progress.replace(list + 1, progress.find(']', list) - list - 1, record);
        _data.Write("PlayerProgress", progress);
        Start();
    }

    void Start() {
        _driver.emplace(drive::DriverSetup{.contentFolders = {"content"},
                                           .dataFolder = _data.Path(),
                                           .width = GetParam().width,
                                           .height = GetParam().height,
                                           .language = GetParam().language});
    }

    // As though the player had cleared them in an earlier game, which is then taken up again.
    // With `hour`, half an hour into that hour of the city's day, the next time it comes round.
    void ComeBackWithCleared(const std::vector<int>& cleared, const std::vector<uint8_t>& highFog,
                             std::optional<int> hour = std::nullopt) {
        adventure::AdventureState& state = Required(adventure::AdventureManager::Instance()).Context().State();
        for (const int id : cleared)
            state.AddRemovedEntities(id);
        for (const uint8_t fog : highFog)
            state.AddUnlockedHighFog(fog);
        double away = 1;
        if (hour) {
            const int64_t now = Core().GetCity().Time().ThisDayMinutes();
            const int64_t minutes =
                ((*hour * 60 + 30 - now) % city::CityTime::MinutesInDay + city::CityTime::MinutesInDay) %
                city::CityTime::MinutesInDay;
            away = static_cast<double>(city::CityTime::TicksToRealTime(minutes * city::CityTime::Minute)) / 1000;
        }
        _driver->Away(away);
        AwaitCity();
    }

    // The city, with the report of the time away claimed when there is one.
    void AwaitCity() {
        ClaimAwayReport(*_driver);
        _driver->Await("CityMainUI/Heroes");
        // The camera comes to rest where the game opens.
        _driver->Wait(3);
    }

    static void SetStock(std::string_view guid, double count) {
        city::City& town = Core().GetCity();
        for (const city::CityResource& resource : town.Resources().Resources())
            if (resource.Config && resource.Config->Guid() == guid)
                town.Resources().Set({resource.Config, count});
    }

    // Stands the building at once, as though it had been built.
    static city::BuildingViewModel& Raise(std::string_view name) {
        for (const auto& building : Core().ViewModel().Buildings())
            if (building->Name() == name) {
                city::Building& model = Required(Core().GetCity().GetBuilding(building->Id()));
                if (!model.IsBuilt()) {
                    model.LevelUp();
                    model.ForceCompleteLevelUp();
                }
                return *building;
            }
        throw std::runtime_error(fmt::format("there is no {}", name));
    }

    // Where the player sees a point of the land.
    static Vec2 OnScreen(Vec3 world) {
        const Vec3 at = Core().GetCamera()->GetCamera().WorldToScreenPoint(world);
        return {at.x, GetScreen().Size().y - at.y};
    }

    // Drags the land until the entity stands near the middle of the screen, as a player looks for it.
    void Bring(int id) {
        const Vec2 size = GetScreen().Size();
        const Vec2 middle = size / 2.0f;
        for (int attempt = 0; attempt < 16; ++attempt) {
            const Vec2 off = OnScreen(Required(Land().GetEntity(id)).WorldPosition()) - middle;
            if (std::abs(off.x) < size.x * 0.15f && std::abs(off.y) < size.y * 0.12f)
                return;
            _driver->Drag(middle + glm::clamp(off, -size * 0.35f, size * 0.35f), middle);
        }
        throw std::runtime_error(fmt::format("entity {} could not be brought into view", id));
    }

    static std::string NameOf(int id) {
        return "Adventure/Entities/" + Required(Land().GetEntity(id)).AsWorldEntity().Owner().Name();
    }

    // A tap on an obstacle within reach opens its popup; one out of reach shows its tooltip, whose tap sends a hero
    // who opens it on arrival.
    void OpenPopup(int id) {
        _driver->Tap(NameOf(id));
        _driver->WaitUntil(
            [] {
                return !drive::FindActive("BlockerUI/Buttons").empty() ||
                       !drive::FindActive("WorldCanvas/BlockerTooltip").empty();
            },
            "the obstacle's popup or tooltip");
        if (drive::FindActive("BlockerUI/Buttons").empty())
            _driver->Tap("WorldCanvas/BlockerTooltip");
        _driver->Await("BlockerUI/Buttons");
        _driver->Wait(1);
    }

    // As a player reads the words, while the veil darkens.
    void Shoot(std::string_view name) {
        _driver->Wait(1.2);
        if (const char* folder = std::getenv("EMBERLINE_PICTURES")) {
            const Look look = GetParam();
            _driver->Shot(fmt::format("{}/free-{}-{}x{}-{}.png", folder, name, look.width, look.height,
                                      look.language == Language::RU ? "ru" : "en"));
        }
    }

    // A sawmill at work, and the bridge's planks searched for at that hour: the search shows the sawmill's production,
    // and the hour's tutorial explains it, a panel at a time, each tapped away.
    void SearchThePlanksAt(const HourCase& at) {
        ComeBackWithCleared({}, {});
        city::BuildingViewModel& sawmill = Raise("Sawmill");
        _driver->Wait(1);
        ASSERT_TRUE(sawmill.AssignNewWorker());
        ComeBackWithCleared({BigDrift}, {2}, at.hour);
        ASSERT_EQ(Core().GetCity().CurrentRoutine(), at.routine);
        SetStock(Planks, 0);
        Bring(Bridge);
        OpenPopup(Bridge);
        _driver->Tap("BlockerUI/Search");
        for (size_t step = 0; step < at.panels.size(); ++step) {
            const std::string panel = fmt::format("{}/Step{}", at.window, step + 1);
            _driver->Await(panel + "/Bubble");
            Shoot(at.panels[step].picture);
            if (!at.panels[step].lit.empty())
                ExpectHoleFramesOnly(*_driver, panel, at.panels[step].lit);
            _driver->Tap(panel + "/Tap");
        }
        _driver->AwaitGone(at.window);
    }

    // A tap on anything but the lit control is swallowed.
    void ExpectCovered(std::string_view name) { EXPECT_ANY_THROW(_driver->Tap(name)) << name; }

    TemporaryFolder _data;
    std::optional<drive::Driver> _driver;
};

// A kept game taken up with the first city's chain of tutorials recorded as complete, in its city.
class KeptInTheChainPlay : public FreeTutorialPlay {
protected:
    explicit KeptInTheChainPlay(const std::string& kept)
        : FreeTutorialPlay(kept, [](const tutorial::ListedTutorial& listed) {
              return listed.required || listed.tutorial->ID() == "01CollectIron";
          }) {
        AwaitCity();
    }
};

// The game kept as the quest book's tutorial first pointed at the book, with the kitchen's quest under way and its site
// bare.
class ConstructionQuestPlay : public KeptInTheChainPlay {
protected:
    ConstructionQuestPlay() : KeptInTheChainPlay("tests/play/construction-quest.data") {}
};

// The game kept as the chain's tutorial asked for the boards, whose cache of the opening still stands on the land for
// the planks' search to fly to.
class BoardsOnTheLandPlay : public KeptInTheChainPlay {
protected:
    BoardsOnTheLandPlay() : KeptInTheChainPlay("tests/play/boards-on-the-land.data") {}
};

TEST_P(BoardsOnTheLandPlay, TheBridgeShowsWhereToFindItsPlanksAndOnceTheyAreThereLeadsToItsClearing) {
    ComeBackWithCleared({BigDrift}, {2});
    SetStock(Planks, 0);

    // Too few planks: only the search of their slot answers.
    Bring(Bridge);
    OpenPopup(Bridge);
    _driver->Await("Tutorial7BlockerUI/Step1/Bubble");
    Shoot("bridge-search");
    ExpectHoleFramesOnly(*_driver, "Tutorial7BlockerUI/Step1", "BlockerUI/Search");
    const Vec3 looked = Core().GetCamera()->Owner().Position();
    _driver->Tap("BlockerUI/Search");
    _driver->AwaitGone("Tutorial7BlockerUI");
    EXPECT_FALSE(IsComplete("7Blocker")) << "only the bridge's clearing completes it";
    // The promise is kept: the camera goes to where planks are to be had.
    _driver->WaitUntil([&] { return glm::distance(Core().GetCamera()->Owner().Position(), looked) > 2; },
                       "the camera to go where the planks are");
    _driver->Wait(1);
    Shoot("bridge-found");

    // With the watchtower standing and the planks in store, the bridge is pointed at, and in its popup the slot and
    // then Clear.
    Raise("Watchtower");
    SetStock(Planks, 40);
    _driver->WaitUntil([] { return GameSession::GetUiManager().IsNoOpenedUI(); }, "the search's screens to close", 30);
    _driver->Await("Tutorial72BlockerBuildUI/Step0/Bubble");
    Shoot("bridge-go");
    OpenPopup(Bridge);
    _driver->Await("Tutorial72BlockerBuildUI/Step1/Bubble");
    EXPECT_FALSE(drive::FindActive("Tutorial7BlockerUI").size()) << "the planks are there";
    Shoot("bridge-fill");
    // One slot after another: planks, wood and iron, each lit in its turn.
    for (int slot = 0; slot < 3; ++slot) {
        ExpectHoleFramesOnly(*_driver, "Tutorial72BlockerBuildUI/Step1", "BlockerUI/Fill");
        _driver->Tap("BlockerUI/Fill");
        _driver->Wait(0.5);
    }
    _driver->Await("Tutorial72BlockerBuildUI/Step2/Bubble");
    Shoot("bridge-clear");
    ExpectHoleFramesOnly(*_driver, "Tutorial72BlockerBuildUI/Step2", "BlockerUI/Complete");
    _driver->Tap("BlockerUI/Complete");
    _driver->AwaitGone("Tutorial72BlockerBuildUI");
    EXPECT_TRUE(IsComplete("72BlockerBuild"));
}

// Where an arrow of the land points: the point of the screen under its tip.
std::optional<Vec2> UnderTheArrowOver(int entityId) {
    for (const Handle<adventure::WorldArrow>& arrow : Scenes().FindComponents<adventure::WorldArrow>()) {
        const int* key = std::get_if<int>(&arrow->ArrowModel().Key);
        if (!arrow->IsActiveAndEnabled() || !key || *key != entityId || !arrow->Pivot())
            continue;
        const std::optional<Rect> drawn = drive::VisibleRect(arrow->Owner());
        if (!drawn)
            continue;
        // The rectangle's y is up: its bottom is the arrow's tip.
        return Vec2(drawn->Center().x, GetScreen().Size().y - drawn->y + 12);
    }
    return std::nullopt;
}

// As the game comes to it: the watchtower stands and the stores hold the bridge's price while the deep drift before
// it still stands, and the wilds' fog over the bridge with it.
TEST_P(FreeTutorialPlay, TheBridgeIsPointedAtOnceItIsInTheOpenAndATapUnderItsArrowOpensIt) {
    ComeBackWithCleared({}, {1});
    ASSERT_TRUE(Land().GetEntity(BigDrift));
    Raise("Watchtower");
    SetStock(Planks, 40);
    SetStock("wood", 100);
    SetStock("iron", 20);
    _driver->Wait(3);
    EXPECT_FALSE(_driver->IsVisible("Tutorial72BlockerBuildUI")) << "the bridge takes no tap under the fog";
    EXPECT_TRUE(Core().GetCamera()->IsInputEnabled());

    // The player clears the deep drift, which lifts the fog.
    Bring(BigDrift);
    Shoot("bridge-fog");
    _driver->Tap(OnScreen(Required(Land().GetEntity(BigDrift)).WorldPosition()) + Vec2(0, 5));
    _driver->Await("WorldCanvas/ResourceTooltip");
    _driver->Tap("WorldCanvas/ResourceTooltip");
    _driver->WaitUntil([] { return !Land().GetEntity(BigDrift); }, "the deep drift to be cleared", 120);

    _driver->Await("Tutorial72BlockerBuildUI/Step0/Bubble");
    _driver->Wait(1.5);
    Shoot("bridge-open");
    const std::optional<Vec2> under = UnderTheArrowOver(Bridge);
    ASSERT_TRUE(under) << "the words ask for a tap on the bridge, and its arrow shows where";
    _driver->Tap(*under);
    _driver->Await("Tutorial72BlockerBuildUI/Step1/Bubble");
    _driver->Expect("BlockerUI/Header/Title",
                    GetParam().language == Language::RU ? "Разрушенный мост" : "Broken bridge");

    // Paid and cleared, the broken bridge gives way to its half-mended stage, which has a name of its own; the arrow
    // goes with the broken bridge.
    for (int slot = 0; slot < 3; ++slot) {
        _driver->Tap("BlockerUI/Fill");
        _driver->Wait(0.5);
    }
    _driver->Await("Tutorial72BlockerBuildUI/Step2/Bubble");
    _driver->Tap("BlockerUI/Complete");
    _driver->AwaitGone("Tutorial72BlockerBuildUI");
    EXPECT_TRUE(IsComplete("72BlockerBuild"));
    _driver->WaitUntil([] { return !Land().GetEntity(Bridge); }, "the broken bridge to be mended", 120);
    _driver->Wait(2);
    Shoot("bridge-half-mended");
    EXPECT_FALSE(UnderTheArrowOver(Bridge)) << "the arrow stays where the broken bridge stood";
    const std::vector<adventure::IEntity*> stages = Land().GetEntities([](const adventure::IEntity& entity) {
        return std::ranges::count(entity.Tags(), tutorial::Tutorial72BlockerBuild::BRIDGE_TAG) > 0;
    });
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_TRUE(std::ranges::none_of(Scenes().FindComponents<adventure::WorldArrow>(), [](const auto& arrow) {
        return arrow->IsActiveAndEnabled() && drive::VisibleRect(arrow->Owner());
    })) << "an arrow is left on the land";
    SetStock(Planks, 40);
    OpenPopup(stages.front()->InstanceId());
    _driver->Expect("BlockerUI/Header/Title",
                    GetParam().language == Language::RU ? "Наполовину починенный мост" : "Half-mended bridge");
}

// The second city, just arrived, with its way to the husks' den opened as its book opens it.
class DenMarkerPlay : public FreeTutorialPlay {
protected:
    DenMarkerPlay()
        : FreeTutorialPlay("tests/play/guided-second-city.data", [](const tutorial::ListedTutorial&) { return true; }) {
        AwaitCity();
    }
};

// What the den's marker stands over answers its tap: the den, and no pine before it.
TEST_P(DenMarkerPlay, ATapOnTheDensMarkerOffersTheDensFight) {
    constexpr int Den = 104;
    ComeBackWithCleared({101, 102, 103}, {1, 2, 3});
    adventure::IEntity& den = Required(Land().GetEntity(Den));
    ASSERT_TRUE(den.IsReachable());
    Bring(Den);
    _driver->Wait(1);
    const Vec2 at = OnScreen(den.WorldPosition());
    std::optional<Vec2> marker;
    for (const Handle<SceneObject>& shown : drive::FindActive("WorldCanvas/MobMarker"))
        if (const std::optional<Rect> drawn = drive::VisibleRect(*shown)) {
            const Vec2 centre(drawn->Center().x, GetScreen().Size().y - drawn->Center().y);
            if (glm::distance(centre, at) < 80 && (!marker || glm::distance(centre, at) < glm::distance(*marker, at)))
                marker = centre;
        }
    ASSERT_TRUE(marker) << "the den shows no marker";
    _driver->Tap(*marker);
    _driver->Await("WorldCanvas/BattleTooltip");
    EXPECT_FALSE(_driver->IsVisible("WorldCanvas/ResourceTooltip")) << "a pine took the tap";
}

TEST_P(FreeTutorialPlay, TheFunicularIsShownOnceTheWatchtowersQuestIsDone) {
    ComeBackWithCleared({BigDrift}, {1, 2});
    // The book has taken the watchtower's reward: its quest is finished.
    auto& stages =
        const_cast<quests::QuestsState&>(Required(Core().QuestsModel()).ObserveContext().GetQuestsState()).Stage;
    stages.insert_or_assign("254fbbeeddd1443ea7827835eae0210c", quests::QuestStage::Finished);
    GlobalEventManager::Publish(quests::QuestFinishedEvent{"254fbbeeddd1443ea7827835eae0210c"});

    // The camera goes to the station, and only it answers.
    _driver->WaitUntil([] { return !Core().GetCamera()->IsInputEnabled(); }, "the camera to be taken");
    _driver->Wait(1.5);
    Shoot("funicular-go");
    OpenPopup(Funicular);
    _driver->Await("TutorialRepairFunicularUI/Step1/Bubble");
    Shoot("funicular");
    _driver->Tap("TutorialRepairFunicularUI/Step1/Tap");
    _driver->AwaitGone("TutorialRepairFunicularUI");
    _driver->AwaitGone("BlockerUI");
    EXPECT_TRUE(IsComplete("RepairFunicular"));
    EXPECT_TRUE(Core().GetCamera()->IsInputEnabled());
}

TEST_P(FreeTutorialPlay, EnergyIsShownOnceTheStashInThePinesIsInReach) {
    // The first ring's fog lifted, as the drift by the track lifts it.
    ComeBackWithCleared({}, {1});
    adventure::IEntity& stash = Required(Land().GetEntity(tutorial::Tutorial6Energy::EntityId));
    EXPECT_FALSE(stash.IsReachable()) << "pines wall it in";

    // The player clears the pines nearest to it, one after another, until a hero can get to it.
    for (int cleared = 0; !stash.IsReachable(); ++cleared) {
        ASSERT_LT(cleared, 4) << "the stash stays walled in";
        std::vector<adventure::IEntity*> pines = Land().GetEntities([](const adventure::IEntity& entity) {
            return entity.RuntimeConfig() && entity.RuntimeConfig()->Name == "Pine" && entity.IsReachable();
        });
        ASSERT_FALSE(pines.empty());
        const adventure::IEntity* pine = *std::ranges::min_element(pines, {}, [&](const adventure::IEntity* entity) {
            return glm::distance(entity->WorldPosition(), stash.WorldPosition());
        });
        const int id = pine->InstanceId();
        Bring(id);
        _driver->Tap(NameOf(id));
        _driver->Await("WorldCanvas/ResourceTooltip");
        _driver->Tap("WorldCanvas/ResourceTooltip");
        _driver->WaitUntil([&] { return !Land().GetEntity(id); }, "the pine to be cleared", 120);
        _driver->Wait(1);
    }
    _driver->Await("Tutorial6EnergyUI/Step1/Bubble");
    _driver->Await("WorldCanvas/ArrowPointer");
    // The arrow over the source that the words tell of is not darkened with the land.
    const auto arrow = drive::DrawnAt("WorldCanvas/ArrowPointer");
    const auto veil = drive::DrawnAt("Tutorial6EnergyUI/Step1/Veil");
    ASSERT_TRUE(arrow && veil);
    EXPECT_GT(arrow->first, veil->second) << "the source's arrow is drawn beneath the veil";
    Shoot("energy");
    // The source that the words ask to collect is marked: the stash just come in reach, which gives energy.
    EXPECT_TRUE(UnderTheArrowOver(tutorial::Tutorial6Energy::EntityId)) << "the stash is not marked";
    ExpectHoleFramesOnly(*_driver, "Tutorial6EnergyUI/Step1", "CityMainUI/Side/Energy");
    _driver->Tap("Tutorial6EnergyUI/Step1/Tap");
    _driver->AwaitGone("Tutorial6EnergyUI");
    EXPECT_TRUE(IsComplete("6Energy"));
}

TEST_P(FreeTutorialPlay, AtNightTheSearchedProducersWindowExplainsTheNightAndItsOvertime) {
    SearchThePlanksAt({2,
                       city::CitizenRoutine::Sleep,
                       "TutorialNightTimeUI",
                       {{"night", ""}, {"night-overtime", "Overtime/Switch"}}});
    EXPECT_TRUE(IsComplete("NightTime"));
}

TEST_P(FreeTutorialPlay, AtAMealTheSearchedProducersWindowExplainsTheDaysRoutine) {
    SearchThePlanksAt({13, city::CitizenRoutine::Meal, "TutorialMealTimeUI", {{"meal", "CityMainUI/Daytime"}}});
    EXPECT_TRUE(IsComplete("MealTime"));
}

// Whether a highlight frame stands over the control, as the advisor puts it.
bool Framed(std::string_view control) {
    const std::vector<Handle<SceneObject>> found = drive::FindActive(control);
    return !found.empty() && found.front()->GetComponentInChildren<ui::HighlightFrameView>();
}

TEST_P(ConstructionQuestPlay, AConstructionQuestsGoOpensTheSiteAndFramesItsBuild) {
    SetStock(Planks, 100);
    _driver->Tap("CityMainUI/Quests");
    _driver->Await("QuestBookUI/c1-kitchen/Go");
    _driver->Tap("QuestBookUI/c1-kitchen/Go");
    _driver->Await("ConstructionUI/Build");
    _driver->WaitUntil([] { return Framed("ConstructionUI/Build"); }, "the Build button to be framed");
    Shoot("quest-go-build");
}

// The first city with every quest of its book done, and every tutorial but the chain's last.
class FinishCityPlay : public FreeTutorialPlay {
protected:
    FinishCityPlay()
        : FreeTutorialPlay("tests/play/complete-city.data", [](const tutorial::ListedTutorial& listed) {
              return listed.tutorial->ID() != "9FinishCity";
          }) {}
};

TEST_P(FinishCityPlay, TheBookIsOpenedAndTheCitysCompletionPressedOnceEveryQuestIsDone) {
    // The quest button is all that answers, and then the book's completion of the city.
    _driver->Await("Tutorial9FinishCityUI/Step1/Bubble");
    Shoot("finish-book");
    ExpectHoleFramesOnly(*_driver, "Tutorial9FinishCityUI/Step1", "CityMainUI/Quests");
    ExpectCovered("CityMainUI/Heroes");
    _driver->Tap("CityMainUI/Quests");
    _driver->Await("Tutorial9FinishCityUI/Step2/Bubble");
    _driver->AwaitGone("Tutorial9FinishCityUI/Step1");
    Shoot("finish-city");
    ExpectHoleFramesOnly(*_driver, "Tutorial9FinishCityUI/Step2", "QuestBookUI/CompleteCity");
    ExpectCovered("QuestBookUI/Close");
    EXPECT_FALSE(IsComplete("9FinishCity"));
    _driver->Tap("QuestBookUI/CompleteCity");
    _driver->AwaitGone("Tutorial9FinishCityUI");
    EXPECT_TRUE(IsComplete("9FinishCity"));
    EXPECT_TRUE(Core().GetCamera()->IsInputEnabled());
    // The city's end follows.
    _driver->Await("DialogueUI/Line");
}

// A player who comes back at the city's end, with its tutorial still to come, hears nothing of the time away: the
// tutorial asks for the book at once.
TEST_P(FinishCityPlay, AReturnAtTheCitysEndShowsNoReportOfTheTimeAwayWhileItsTutorialIsToCome) {
    _driver->Await("Tutorial9FinishCityUI/Step1/Bubble");
    _driver->Away(60);
    _driver->Await("Tutorial9FinishCityUI/Step1/Bubble");
    _driver->Wait(3);
    EXPECT_TRUE(drive::FindActive("OfflineReportUI").empty()) << "a report came";
    ExpectHoleFramesOnly(*_driver, "Tutorial9FinishCityUI/Step1", "CityMainUI/Quests");
}

// The first city with the quest book's tutorials done, and the kitchen's cook still to be asked for.
class KitchenPlay : public FreeTutorialPlay {
protected:
    KitchenPlay()
        : FreeTutorialPlay(TutorialDoneGame, [](const tutorial::ListedTutorial& listed) {
              return !listed.required || !IsLaterThan(listed, "5Quest");
          }) {
        AwaitCity();
    }

    // Whether the tutorial comes after the one of that id in the chain.
    static bool IsLaterThan(const tutorial::ListedTutorial& listed, std::string_view id) {
        for (const tutorial::TutorialBase* before = listed.required; before; before = before->RequiredTutorial())
            if (before->ID() == id)
                return true;
        return false;
    }
};

TEST_P(KitchenPlay, AnotherBuildingsWindowOpenAsTheCookIsAskedForClosesAndTheKitchenIsPointedAt) {
    city::BuildingViewModel& kitchen = Raise("Kitchen");
    _driver->Wait(1);
    while (!kitchen.HasVacantWorkplace())
        ASSERT_TRUE(kitchen.UnassignWorker());
    _driver->Tap("City/Train");
    _driver->Await("BuildingUI/Close");
    _driver->Wait(1);

    // The quest book's tutorial ends with the train's window open, as a Go that leads to it would leave it.
    GlobalEventManager::Publish(tutorial::TutorialCompleteEvent{"5Quest"});
    _driver->AwaitGone("BuildingUI");
    _driver->WaitUntil([] { return tutorial::RestrictUtils::Manager().Has<tutorial::OneBuildingTapRestriction>(); },
                       "the kitchen to be pointed at");
    _driver->Wait(1);
    EXPECT_FALSE(drive::FindActive("Tutorial53AssignWorkerKitchenUI/Step1").size()) << "nothing is veiled yet";
    _driver->Tap("City/Kitchen");
    _driver->Await("Tutorial53AssignWorkerKitchenUI/Step1/Bubble");
    Shoot("kitchen-cook");
    _driver->Tap("Workers/Hire");
    _driver->AwaitGone("Tutorial53AssignWorkerKitchenUI");
    EXPECT_TRUE(IsComplete("53AssignWorkerKitchen"));
}

std::vector<Look> Looks() {
    // Every look for the pictures; two of them otherwise.
    if (std::getenv("EMBERLINE_PICTURES"))
        return {
            {540, 810, Language::EN}, {540, 810, Language::RU}, {1600, 900, Language::EN}, {1600, 900, Language::RU}};
    return {{540, 810, Language::EN}, {1600, 900, Language::RU}};
}

std::string LookName(const testing::TestParamInfo<Look>& info) {
    return fmt::format("{}x{}{}", info.param.width, info.param.height,
                       info.param.language == Language::RU ? "Ru" : "En");
}

INSTANTIATE_TEST_SUITE_P(Looks, FreeTutorialPlay, testing::ValuesIn(Looks()), LookName);
INSTANTIATE_TEST_SUITE_P(Looks, FinishCityPlay, testing::ValuesIn(Looks()), LookName);
INSTANTIATE_TEST_SUITE_P(Looks, KitchenPlay, testing::ValuesIn(Looks()), LookName);
INSTANTIATE_TEST_SUITE_P(Looks, ConstructionQuestPlay, testing::ValuesIn(Looks()), LookName);
INSTANTIATE_TEST_SUITE_P(Looks, BoardsOnTheLandPlay, testing::ValuesIn(Looks()), LookName);
INSTANTIATE_TEST_SUITE_P(Looks, DenMarkerPlay, testing::ValuesIn(Looks()), LookName);

} // namespace
} // namespace ember::test
