#include "adventure/AdventureEvents.h"
#include "adventure/AdventureManager.h"
#include "adventure/entities/EntityConfig.h"
#include "adventure/entities/IEntity.h"
#include "adventure/heroes/TasksManager.h"
#include "adventure/map/EntitiesPathController.h"
#include "adventure/map/IAdventureMap.h"
#include "adventure/ui/tooltips/WorldTooltip.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/root/WorldEntity.h"
#include "city/view/CameraController.h"
#include "city/view/InputController.h"
#include "drive/Driver.h"
#include "drive/ScreenQuery.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "foundation/GlobalEventManager.h"
#include "session/GameSession.h"
#include "support/AwayReport.h"
#include "support/LogCapture.h"
#include "support/TemporaryFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

// Where a finger on the land lands, and what the land's tooltips stand over, in the first city kept as the book's quest
// to empty the stash comes up: the stash in its ring of pines, which heroes cannot reach yet, and caches full after a
// night away.
namespace ember::test {
namespace {

using session::GameSession;

constexpr int Stash = 1380;
// The stash's cell; the pines round it have their ids from their own cells.
constexpr int StashX = 30, StashY = 64, Columns = 128;

city::CityCore& Core() {
    return *GameSession::GetManager<city::CityCoresManager>().TryGetFirst();
}

adventure::IAdventureMap& Land() {
    return *adventure::AdventureManager::Instance()->Context().Map();
}

const Camera& View() {
    return Core().GetCamera()->GetCamera();
}

struct Taps final : ISubscriber<adventure::TapEvent> {
    Taps() { GlobalEventManager::Subscribe(*this); }
    ~Taps() override { GlobalEventManager::Unsubscribe(*this); }
    void OnEvent(const adventure::TapEvent& event) override {
        if (event.Entity)
            Entities.push_back(event.Entity->InstanceId());
    }
    std::vector<int> Entities;
};

class LandTouchPlay : public testing::Test {
protected:
    LandTouchPlay() : _driver(drive::DriverSetup{.contentFolders = {"content"}, .dataFolder = Kept(_data)}) {
        AwaitCity();
    }

    static std::string Kept(const TemporaryFolder& data) {
        std::filesystem::copy("tests/play/first-ring.data", data.Path(), std::filesystem::copy_options::recursive);
        return data.Path();
    }

    void AwaitCity() {
        ClaimAwayReport(_driver);
        _driver.Await("CityMainUI/Heroes");
        // The camera comes to rest where the game opens.
        _driver.Wait(3);
    }

    static adventure::IEntity& Entity(int id) {
        adventure::IEntity* entity = Land().GetEntity(id);
        if (!entity)
            throw std::runtime_error(fmt::format("there is no entity {}", id));
        return *entity;
    }

    // From the top left, as the driver taps: a pixel's corner, whose middle it presses.
    static Vec2 OnScreen(Vec3 world) {
        const Vec3 at = View().WorldToScreenPoint(world);
        return {at.x, GetScreen().Size().y - at.y};
    }

    static Handle<city::IInteractableEntity> TappedAt(Vec2 point) {
        return city::InputUtils::FindTapped(
            View().ScreenPointToRay({point.x + 0.5f, GetScreen().Size().y - point.y - 0.5f}));
    }

    static bool IsTappedAt(int id, Vec2 point) {
        const Handle<city::IInteractableEntity> tapped = TappedAt(point);
        return tapped && tapped->Entity().Get() == &Entity(id).AsWorldEntity();
    }

    // Drags the land until the entity stands in the middle of the screen.
    void Bring(int id) {
        const Vec2 middle = GetScreen().Size() / 2.0f;
        for (int attempt = 0; attempt < 16; ++attempt) {
            const Vec2 off = OnScreen(Entity(id).WorldPosition()) - middle;
            if (glm::length(off) < 10)
                return;
            _driver.Drag(middle + glm::clamp(off, -middle * 0.7f, middle * 0.7f), middle);
        }
        throw std::runtime_error(fmt::format("entity {} could not be brought into view", id));
    }

    // The points, from the top left, where the player sees the entity: its pixels change when its renderers are
    // turned off and come back when they are on again, while falling snow comes and goes.
    std::vector<Vec2> SeenPoints(int id) {
        const auto renderers = Entity(id).AsWorldEntity().Owner().GetComponentsInChildren<Renderer>();
        const auto show = [&](bool shown) {
            for (const Handle<Renderer>& renderer : renderers)
                renderer->SetEnabled(shown);
        };
        const Picture before = _driver.Draw();
        show(false);
        const Picture hidden = _driver.Draw();
        show(true);
        const Picture after = _driver.Draw();
        const auto differ = [](const Picture::Pixel& a, const Picture::Pixel& b) {
            return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30;
        };
        std::vector<Vec2> points;
        for (int y = 0; y < before.height; y += 2)
            for (int x = 0; x < before.width; x += 2)
                if (differ(before.At(x, y), hidden.At(x, y)) && !differ(before.At(x, y), after.At(x, y)))
                    points.push_back({float(x), float(before.height - 1 - y)});
        return points;
    }

    // Taps the stash where it is seen, which shows the way to it.
    void TapStash() {
        Bring(Stash);
        ASSERT_FALSE(Entity(Stash).IsReachable());
        const std::vector<Vec2> seen = SeenPoints(Stash);
        const auto spot = std::ranges::find_if(seen, [](Vec2 point) { return IsTappedAt(Stash, point); });
        ASSERT_NE(spot, seen.end()) << "nowhere that the stash is seen takes a tap, of " << seen.size() << " points";
        _driver.Tap(*spot);
        _driver.Await("WorldCanvas/Notification");
    }

    TemporaryFolder _data;
    drive::Driver _driver;
};

// The ring of pines round the stash is as thick a wood as the land has: their cones overlap, and a finger on the tip
// of one is on that one, whichever of its neighbours is nearer or bigger.
TEST_F(LandTouchPlay, AFingerOnAPineInAThickWoodTapsThatPine) {
    Bring(Stash);
    std::vector<int> ring;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy)
                ring.push_back(100000 + StashX + dx + (StashY + dy) * Columns);
    for (const int pine : ring) {
        const Vec2 tip = OnScreen(Entity(pine).WorldPosition() + Vec3(0, 3.2f, 0));
        EXPECT_TRUE(IsTappedAt(pine, tip)) << "pine " << pine;
    }

    // The pine farthest back, whose tip alone shows, is tapped by the player.
    const int back =
        *std::ranges::min_element(ring, {}, [](int pine) { return OnScreen(Entity(pine).WorldPosition()).y; });
    Taps taps;
    const LogCapture log;
    _driver.Tap(OnScreen(Entity(back).WorldPosition() + Vec3(0, 3.2f, 0)));
    _driver.Await("WorldCanvas/ResourceTooltip");
    EXPECT_EQ(taps.Entities, std::vector<int>{back});
    const auto tells = [](const std::vector<std::string>& lines) {
        return std::ranges::any_of(lines, [](const std::string& line) { return line.starts_with("Tap on: "); });
    };
    EXPECT_TRUE(tells(log.Infos()));
    EXPECT_FALSE(tells(log.Warnings())) << "an ordinary tap is no warning";
}

// The stash stands hidden among the pines, but its flag over them takes a tap, which shows the way to it.
TEST_F(LandTouchPlay, TheStashAmongThePinesIsTappedByItsFlagAndShowsTheWayToIt) {
    ASSERT_NO_FATAL_FAILURE(TapStash());
    _driver.Expect("WorldCanvas/Notification", "The way is blocked. Clear this first");
    const adventure::IEntity* first =
        adventure::AdventureManager::Instance()->Context().EntitiesPathController()->PathEntity();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->RuntimeConfig()->Name, "Pine");
}

// The player gives the heroes more pines than they can take at once, then the stash's way is shown. The energy
// panel's stop button, which shows while work waits for them, calls off that work and takes the way away, and goes
// with the work.
TEST_F(LandTouchPlay, TheStopButtonCallsOffTheHeroesWorkAndTheWayShown) {
    const adventure::IAdventureContext& land = adventure::AdventureManager::Instance()->Context();
    Bring(Stash);
    for (int dy = -2; dy <= 2 && land.TasksManager()->QueuedTasks().empty(); ++dy)
        for (int dx = -2; dx <= 2 && land.TasksManager()->QueuedTasks().empty(); ++dx) {
            const adventure::IEntity* pine = Land().GetEntity(100000 + StashX + dx + (StashY + dy) * Columns);
            if (!pine || !pine->IsReachable())
                continue;
            _driver.Tap(OnScreen(pine->WorldPosition() + Vec3(0, 3.2f, 0)));
            _driver.Wait(0.5);
        }
    ASSERT_FALSE(land.TasksManager()->QueuedTasks().empty()) << "the heroes took every pine at once";
    // The stash itself now stands behind the heroes at work, so its way is asked for as its tap would.
    const Task<std::pair<bool, Handle<adventure::IEntity>>> shown =
        land.EntitiesPathController()->TryShowPathToEntity(Handle<adventure::IEntity>(&Entity(Stash)), {});
    _driver.WaitUntil([&] { return land.EntitiesPathController()->PathEntity() != nullptr; },
                      "the way to the stash is shown");
    _driver.Await("CityMainUI/StopTasks");
    // The round button stands whole on the screen, beside the panel, not past the screen's edge.
    const std::optional<Rect> button = drive::VisibleRect(*drive::FindActive("CityMainUI/StopTasks").at(0));
    ASSERT_TRUE(button);
    EXPECT_NEAR(button->width, button->height, 1);

    const auto queued = land.TasksManager()->QueuedTasks();
    const auto atWork = land.TasksManager()->AssignedTasks();
    _driver.Tap("CityMainUI/StopTasks");
    for (const auto& task : queued)
        EXPECT_TRUE(task->Completed()) << "the work waiting on entity " << task->EntityId() << " goes on";
    EXPECT_EQ(land.EntitiesPathController()->PathEntity(), nullptr);
    EXPECT_EQ(land.EntitiesPathController()->TargetEntity(), nullptr);
    // A hero already at work goes on with it; what waited leaves the queue, and the button goes with it.
    for (const auto& task : atWork)
        EXPECT_FALSE(task->Completed()) << "the hero at work on entity " << task->EntityId() << " was stopped";
    _driver.AwaitGone("CityMainUI/StopTasks");
    EXPECT_TRUE(land.TasksManager()->QueuedTasks().empty());
}

// After a night away the game opens on the city, and a full cache at the top left stands under the status bar,
// hidden there: its count stays with it, not alone at the corner below the bar.
TEST_F(LandTouchPlay, ACachesCountShowsOnlyWhereTheCacheIsSeenAfterARestart) {
    _driver.Away(10 * 60);
    AwaitCity();
    // The top panels take 152 of the canvas's 1920 units of height.
    const float panelsBottom = GetScreen().Size().y * 152 / 1920;
    for (const Handle<SceneObject>& tooltip : drive::FindActive("WorldCanvas/GeneratorTooltip")) {
        const std::optional<Rect> rect = drive::VisibleRect(*tooltip);
        const float top = rect ? GetScreen().Size().y - rect->Max().y : 0;
        if (!rect || top < panelsBottom - 1)
            continue;
        const Vec3 over = Required(tooltip->GetComponent<adventure::WorldTooltip>()->Pivot()).WorldPosition();
        EXPECT_GT(OnScreen(over).y, panelsBottom + 20)
            << "a count at " << rect->x << "," << top << " stands for a cache that the bar hides";
    }
    EXPECT_GT(View().WorldToViewportPoint(Entity(186879).WorldPosition()).y, 0.9f)
        << "the cache is no longer where the game opens";
}

} // namespace
} // namespace ember::test
