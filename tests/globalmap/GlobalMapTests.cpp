#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "drive/Driver.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "globalmap/GlobalMapCameraController.h"
#include "globalmap/GlobalMapCityWidget.h"
#include "globalmap/GlobalMapGameState.h"
#include "globalmap/GlobalMapTrainController.h"
#include "session/Configs.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"
#include "sound/SoundManager.h"
#include "support/AwayReport.h"
#include "support/Cutscenes.h"
#include "support/FinishedBook.h"
#include "support/LogCapture.h"
#include "support/TemporaryFolder.h"
#include "tutorial/TutorCommands.h"
#include "ui/UiManager.h"
#include "ui/screens/GameLoadingUI.h"
#include "ui/widgets/ProgressBar.h"

#include <gmock/gmock.h>

#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace ember::globalmap {
namespace {

using session::GameSession;
using testing::ElementsAre;
using testing::HasSubstr;
using enum GlobalMapCityWidget::States;

int64_t AllocatedBytes() {
#if __has_feature(address_sanitizer)
    return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<int64_t>(heap.uordblks + heap.hblkhd);
#endif
}

// The real game, played by the pointer. Only the quest book's two ways to the map are taken by a call, as a city
// whose quests are all done.
class GlobalMapTest : public testing::Test {
protected:
    // As the book's "Complete the city" does, which the city's last tutorial leads the player to.
    static void CompleteCity() {
        tutorial::CompleteTutorCommand("9FinishCity").TryExecute();
        test::FinishTheBook();
        Core()->FinishCity();
    }

    // A game past the tutorial, kept in its first city, or else a new one.
    void Launch(bool isNew = false) {
        if (isNew)
            _data.Write("preferences.json", R"({"gdpr_accepted": 1})");
        else
            _data.CopyFrom(test::TutorialDoneGame);
        _game.emplace(drive::DriverSetup{
            .contentFolders = {_content.Path(), "content"}, .dataFolder = _data.Path(), .failOnLoggedErrors = false});
    }

    void Start() {
        Launch();
        ReturnTo("city1");
    }

    static bool IsEntered() {
        const session::GameStateBase* state = GameSession::Started() ? GameSession::CurrentState() : nullptr;
        return state && state->Status() == session::GameStateBase::StateStatus::Entered;
    }

    void AwaitCity(const std::string& id) {
        _game->WaitUntil(
            [] {
                test::SkipCutscenes();
                return IsEntered() && GameSession::CurrentState()->IsCity();
            },
            "a city");
        EXPECT_EQ(Core()->CityId(), id);
    }

    // Back in a city, the player is told what happened on the way, if anything did, and reads it to the end.
    void ReturnTo(const std::string& id) {
        AwaitCity(id);
        test::ClaimAwayReport(*_game);
    }

    void AwaitMap() {
        _game->WaitUntil(
            [] {
                test::SkipCutscenes();
                return IsEntered() && Train();
            },
            "the map");
    }

    template <class... Ids>
    void OpenMap(Ids... ids) {
        GameSession::SetState(std::make_shared<GlobalMapGameState>(ids...));
        AwaitMap();
    }

    static Handle<city::CityCore> Core() { return GameSession::GetManager<city::CityCoresManager>().TryGetFirst(); }
    static Handle<GlobalMapTrainController> Train() { return Scenes().FindComponent<GlobalMapTrainController>(); }
    static Vec3 Rig() { return Scenes().FindComponent<GlobalMapCameraController>()->Owner().Position(); }
    static bool IsMusicOn() { return sound::SoundManager::Instance().IsPlaying(sound::SoundId::GlobalMapMusic); }

    static bool TrainIsAt(std::string_view place) {
        return glm::distance(Train()->TrainRoot().Position(), Scenes().FindObject(place)->Position()) < 0.01f;
    }

    static std::vector<GlobalMapCityWidget::States> Markers() {
        std::vector<GlobalMapCityWidget::States> states;
        for (const CityPoint& point : Train()->CityPoints())
            states.push_back(point.Widget->State());
        return states;
    }

    // A quick stroke of five frames and a lift, and how far the map coasts on in `seconds` after it.
    Vec3 Fling(Vec2 step, double seconds = 2) {
        Vec2 finger(270, 300);
        GetInput().Press(finger);
        for (int frame = 0; frame < 5; ++frame) {
            _game->Wait(drive::Driver::FrameSeconds);
            GetInput().Move(finger += step);
        }
        GetInput().Release(finger);
        _game->Wait(drive::Driver::FrameSeconds);
        const Vec3 released = Rig();
        _game->Wait(seconds);
        return Rig() - released;
    }

    test::LogCapture _log;
    test::TemporaryFolder _content;
    test::TemporaryFolder _data;
    std::optional<drive::Driver> _game;
};

TEST_F(GlobalMapTest, AFinishedCityIsLeftByTrainForTheSecond) {
    Start();
    CompleteCity();
    // The city's end cutscene comes first, over the city itself.
    _game->Await("DialogueUI/Line");
    _game->Wait(3);
    _game->Expect("DialogueUI/Line", "The engine is whole again, and the boiler holds its steam.");
    EXPECT_TRUE(GameSession::CurrentState()->IsCity());
    AwaitMap();
    EXPECT_TRUE(TrainIsAt("City1"));
    EXPECT_FALSE(_game->IsVisible("GoToCity"));
    const Vec3 followOffset = Rig() - Train()->TrainRoot().Position();

    _game->Await("City1Marker/Completed");
    _game->WaitUntil([] { return !TrainIsAt("City1"); }, "the departure");
    _game->Wait(2);
    _game->Drag({100, 400}, {400, 600});
    EXPECT_TRUE(IsMusicOn());
    EXPECT_FALSE(TrainIsAt("City2"));
    EXPECT_LT(glm::distance(Rig(), Train()->TrainRoot().Position() + followOffset), 0.01f);
    EXPECT_THAT(Markers(), ElementsAre(Completed, Locked, Locked));

    _game->Await("City2Marker/Arrow");
    EXPECT_TRUE(TrainIsAt("City2"));
    _game->Expect("City2Marker/Plate", "Windy Pass");
    _game->Wait(10);
    _game->Tap("City2Marker/Plate");
    AwaitCity("city2");
    // Through its start cutscene, which it plays only once.
    EXPECT_TRUE(GameSession::GetPlayerProgress().CitiesState.CityStarted());
    EXPECT_THAT(Scenes().ActiveScene().Name(), HasSubstr("City2"));
    EXPECT_FALSE(Scenes().FindObject("GlobalMapUI"));
    _game->Wait(5);
    EXPECT_FALSE(IsMusicOn());

    _game->Away(60);
    AwaitCity("city2");
}

TEST_F(GlobalMapTest, QuittingDuringTheRideArrivesAllTheSame) {
    Start();
    CompleteCity();
    AwaitMap();
    _game->Wait(3);
    _game->Away(60);
    AwaitCity("city2");
}

// A report that waits in the city's queue goes with the city, and the way back brings a new one.
TEST_F(GlobalMapTest, AReportLeftOpenGoesWithItsCity) {
    Start();
    test::CompleteEveryTutorial();
    _game->Away(600);
    _game->Await("OfflineReportUI/Claim");
    OpenMap("city1");
    _game->Wait(1);
    EXPECT_FALSE(_game->IsVisible("OfflineReportUI"));
    EXPECT_FALSE(Scenes().FindObject("OfflineReportUI"));
    _game->Tap("GoToCity");
    ReturnTo("city1");
    EXPECT_FALSE(Scenes().FindObject("OfflineReportUI"));
}

TEST_F(GlobalMapTest, OnAVisitOnlyTheCurrentCityLeadsBack) {
    Start();
    OpenMap("city1");
    EXPECT_THAT(Markers(), ElementsAre(Unlocked, Locked, Locked));
    for (int drag = 0; drag < 2; ++drag)
        _game->Drag({440, 300}, {100, 500});
    _game->Tap("City2Marker/Plate");
    _game->Await("City2Marker/Tooltip");
    _game->AwaitGone("City2Marker/Tooltip");
    for (int drag = 0; drag < 2; ++drag)
        _game->Drag({100, 500}, {440, 300});
    _game->Tap("City1Marker/Plate");
    _game->AwaitGone("GoToCity");
    AwaitCity("city1");
}

// The camera is put over the train as the map opens; only the ride's own run has it follow.
TEST_F(GlobalMapTest, OnAVisitTheCameraStaysWhereTheTrainIsMoved) {
    Start();
    OpenMap("city1");
    const Vec3 rig = Rig();
    Train()->MoveTo(Train()->CityPoints()[1].PathLength, 0).Forget();
    _game->Wait(1);
    EXPECT_TRUE(TrainIsAt("City2"));
    EXPECT_EQ(Rig(), rig);
}

// Over the start-up's loading screen no curtain is drawn, and the screen goes as soon as the map is ready, whether or
// not its bar has caught up.
TEST_F(GlobalMapTest, TheLoadingScreenGoesAtOnceWhenTheMapIsReady) {
    Start();
    const auto opening = GameSession::GetUiManager().GetOrCreateUiAsync<ui::GameLoadingUI>();
    _game->WaitUntil([&] { return !opening.IsPending(); }, "the loading screen");
    const Handle<ui::GameLoadingUI> loading = opening.Result();
    const Handle<ui::ProgressBarSliced> bar = loading->GetProgressBar();
    GameSession::SetState(std::make_shared<GlobalMapGameState>("city1"));
    // How the bar stood in the last frame that showed it.
    bool settled = false;
    _game->WaitUntil(
        [&] {
            if (!loading || loading->IsClosed() || !bar)
                return true;
            settled = bar->LerpComplete();
            return false;
        },
        "the loading screen closed");
    EXPECT_FALSE(settled);
    EXPECT_FALSE(Scenes().FindObject("CurtainUI"));
    AwaitMap();
}

TEST_F(GlobalMapTest, ADragHoldsTheGroundAndAFlingCoastsToTheEdge) {
    Start();
    OpenMap("city1");
    const Handle<Camera> camera = Scenes().FindObject("CameraRig")->GetComponentInChildren<Camera>();
    const Vec3 held = *city::SurfaceUnder(*camera, {400, 600}, 1000);
    _game->Drag({400, 210}, {150, 500});
    EXPECT_LT(glm::distance(*city::SurfaceUnder(*camera, {150, 310}, 1000), held), 0.05f);

    EXPECT_GT(Fling({-20, 0}).x, 3);
    for (int i = 0; i < 4; ++i)
        Fling({50, 50});
    EXPECT_LT(glm::distance(Rig(), Vec3(-10, 0, -2)), 0.01f);
}

// A touch that finds no ground starts no drag and leaves the map coasting on. A stroke too slow for any coasting
// leaves the map where it was let go, rather than creeping on at that speed for good.
TEST_F(GlobalMapTest, OnlyADragStopsTheCoastingAndASlowStrokeDoesNotCreep) {
    Start();
    OpenMap("city1");
    Fling({-20, 0}, 0.1);
    const Handle<SceneObject> ground = Scenes().FindObject("Surface");
    ground->SetActive(false);
    GetInput().Press({270, 500});
    _game->Wait(drive::Driver::FrameSeconds);
    const Vec3 pressed = Rig();
    _game->Wait(0.2);
    EXPECT_GT(Rig().x - pressed.x, 0.1f);
    GetInput().Release({270, 500});
    ground->SetActive(true);
    _game->Wait(3);

    EXPECT_LT(glm::length(Fling({0.1f, 0}, 1)), 0.001f);
}

// A finger that slides off the ground leaves the map where it was; back on the ground, it holds its point again.
TEST_F(GlobalMapTest, ADragThatLosesTheGroundMovesNothing) {
    Start();
    OpenMap("city1");
    const Handle<SceneObject> ground = Scenes().FindObject("Surface");
    const Handle<Camera> camera = Scenes().FindObject("CameraRig")->GetComponentInChildren<Camera>();
    Vec2 finger(400, 210);
    const Vec3 held = *city::SurfaceUnder(*camera, finger, 1000);
    const auto slide = [&](Vec2 step) {
        for (int frame = 0; frame < 4; ++frame) {
            GetInput().Move(finger += step);
            _game->Wait(drive::Driver::FrameSeconds);
        }
    };
    GetInput().Press(finger);
    _game->Wait(drive::Driver::FrameSeconds);
    slide({-10, 10});
    const Vec3 rig = Rig();

    ground->SetActive(false);
    slide({-5, 5});
    EXPECT_EQ(Rig(), rig);
    ground->SetActive(true);
    slide({-2, 2});
    EXPECT_LT(glm::distance(*city::SurfaceUnder(*camera, finger, 1000), held), 0.05f);
    GetInput().Release(finger);
}

TEST_F(GlobalMapTest, ACityThatIsOnlyOnTheMapIsComingSoon) {
    Start();
    OpenMap("city1", "city3");
    _game->WaitUntil([] { return !TrainIsAt("City1"); }, "the departure");
    _game->Wait(9);
    EXPECT_FALSE(TrainIsAt("City3"));
    _game->WaitUntil([this] { return _game->IsVisible("City3Marker/Arrow"); }, "the arrival", 2.5);
    // Only the tap on the city arrived at goes on.
    Train()->OnCityPointClicked(Train()->CityPoints()[0]);
    _game->Wait(3);
    EXPECT_TRUE(_game->IsVisible("City3Marker/Arrow"));
    EXPECT_FALSE(_game->IsVisible("ComingSoonUI"));
    _game->Tap("City3Marker/Plate");
    _game->Await("ComingSoonUI/Ok");
    _game->Expect("ComingSoonUI/Title", "Lantern Harbour");
    _game->Wait(5);
    _game->Tap("ComingSoonUI/Ok");
    AwaitCity("city1");
}

TEST_F(GlobalMapTest, ACityThatIsNotOnTheMapLeavesTheWayBackOpen) {
    Start();
    for (const auto& [from, to] : {std::pair("city1", "nowhere"), std::pair("nowhere", "nowhere")}) {
        OpenMap(from, to);
        EXPECT_THAT(_log.TakeErrors(), ElementsAre("No city point for 'nowhere'"));
        _game->Tap("GoToCity");
        ReturnTo("city1");
    }
}

TEST_F(GlobalMapTest, ASecondMoveFirstCompletesTheRunningOne) {
    Start();
    OpenMap("city1");
    const Task<> first = Train()->MoveTo(Train()->CityPoints()[1].PathLength, 100);
    _game->Wait(1);
    Train()->MoveTo(Train()->CityPoints()[2].PathLength, 1).Forget();
    EXPECT_TRUE(TrainIsAt("City2"));
    _game->Wait(1.1);
    EXPECT_TRUE(TrainIsAt("City3"));
}

TEST_F(GlobalMapTest, TwentyVisitsLeaveNothingBehind) {
    const auto visit = [this](int times) {
        for (int i = 0; i < times; ++i) {
            OpenMap("city1");
            _game->Tap("GoToCity");
            ReturnTo("city1");
        }
        _game->Wait(1);
        _log.ForgetWarningsAndInfos();
        return std::pair(AllocatedBytes(), Scenes().FindComponents<Component>(Inactive::Include).size());
    };
    Start();
    // By then every asset is loaded, and the lists have grown to their working size.
    const auto [bytesBefore, componentsBefore] = visit(24);
    const auto [bytesAfter, componentsAfter] = visit(16);
    EXPECT_LT(bytesAfter - bytesBefore, 16 * 4096);
    EXPECT_LE(componentsAfter, componentsBefore);
}

TEST_F(GlobalMapTest, ACityThatFailsToLoadSaysWhyAndOffersToQuit) {
    struct Case {
        std::string file;
        std::string screen;
    };
    const Case cases[] = {{"Cities/City1/City.json", "GameLoadingUI"},
                          {"Scenes/City1.json", "CurtainUI"},
                          {"Scenes/City2.json", "CurtainUI"}};
    for (const auto& [file, screen] : cases) {
        SCOPED_TRACE(file);
        _content.Write(file, R"({"typo": 1})");
        Launch(true);
        if (file == "Scenes/City2.json") {
            AwaitCity("city1");
            CompleteCity();
            AwaitMap();
            _game->Await("City2Marker/Arrow");
            _game->Tap("City2Marker/Plate");
        }
        // A broken city scene is met after the arrival, under the curtain of the city's loading.
        _game->WaitUntil(
            [&] {
                test::SkipCutscenes();
                return _game->IsVisible(screen + "/Quit");
            },
            screen);
        EXPECT_THAT(_game->Dump(), HasSubstr(file));
        EXPECT_THAT(_log.TakeErrors(), ElementsAre(HasSubstr(file)));
        _game->Tap(screen + "/Quit");
        EXPECT_FALSE(_game->IsRunning());
        _game.reset();
        std::remove((_content.Path() + "/" + file).c_str());
    }
}

} // namespace
} // namespace ember::globalmap
