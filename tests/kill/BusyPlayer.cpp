// A player who keeps the game busy, for kill_while_busy.py to kill at any moment. On the land he sends the heroes to
// the obstacles named, fights the creature named with every hero placed, collects the win and then keeps still. With
// --claims he claims every quest that the book shows done, as each comes, and collects the chest of a milestone that
// the claims reach. With --ending he completes the city from its book, taps through the end cutscene's dialogue, rides
// to the next city's stop and taps through its arrival into it. The game saves all along, so that a kill can fall
// between any price and its reward, any claim and its pay, and anywhere in a city's end.
//
// Usage: busy-player [--killed-at-the-win] DATA_FOLDER FIGHT_ID [OBSTACLE_ID...]
//        busy-player --claims DATA_FOLDER
//        busy-player --ending DATA_FOLDER
// It plays the kept game in the folder from now, in the portrait window, says "ready" once the city takes input, and
// ends by itself, with what it did on its output: the fight's outcome ("won" or "lost"), the quests claimed
// ("claimed N") or "arrived". With
// --killed-at-the-win it kills itself with SIGKILL as soon as the win has paid, before the fight returns to the land:
// the one moment that a random kill seldom meets.
#include "app/GameTypes.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/view/CameraController.h"
#include "drive/Driver.h"
#include "drive/ScreenQuery.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"

#include <fmt/format.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace ember::drive {
namespace {

// The object of a land's entity, by its id: its name ends with the id in brackets.
Handle<SceneObject> Entity(int id) {
    const std::string suffix = fmt::format("[{}]", id);
    for (const Handle<SceneObject>& entities : FindActive("Adventure/Entities")) {
        for (const auto& entity : entities->Children()) {
            if (entity->IsActiveInHierarchy() && entity->Name().ends_with(suffix))
                return Handle<SceneObject>(entity.get());
        }
    }
    return {};
}

// Where the player sees a point of the land, from the top left.
Vec2 OnScreen(Vec3 world) {
    const auto core = session::GameSession::GetManager<city::CityCoresManager>().TryGetFirst();
    const Vec3 at = core->GetCamera()->GetCamera().WorldToScreenPoint(world);
    return {at.x, GetScreen().Size().y - at.y};
}

class BusyPlayer {
public:
    explicit BusyPlayer(const std::string& data)
        : _game(DriverSetup{
              .contentFolders = {"content"}, .dataFolder = data, .utcMilliseconds = SystemClock().UtcMilliseconds()}) {}

    void AwaitCity() {
        const auto tappable = [](std::string_view name) {
            const auto found = FindActive(name);
            return !found.empty() && TapPoint(*found.front());
        };
        _game.WaitUntil([&] { return tappable("OfflineReportUI/Claim") || tappable("CityMainUI/Quests"); },
                        "the city or the report of the time away");
        if (tappable("OfflineReportUI/Claim")) {
            // Its counters run up before it takes a tap.
            _game.Wait(4);
            _game.Tap("OfflineReportUI/Claim");
            _game.AwaitGone("OfflineReportUI/Window");
        }
        // The book is the way on in every city, and the one thing a tutorial at the city's end leaves lit.
        _game.Await("CityMainUI/Quests");
    }

    // The first tap shows the price, the second sends a hero; an obstacle already gone is passed by.
    void Send(int id) {
        if (!Bring(id))
            return;
        _game.Tap(*Reach(id));
        _game.WaitUntil([&] { return !Tooltip().empty(); }, fmt::format("the price of entity {}", id));
        _game.Tap(Tooltip());
        _game.Wait(0.5);
    }

    // Every hero placed, started at double speed and watched to its end.
    bool Fight(int id, bool killedAtTheWin) {
        const int gems = Gems();
        if (!Bring(id))
            throw DriveError("there is no entity {} to fight", id);
        _game.Tap(*Reach(id));
        _game.Await("WorldCanvas/BattleTooltip");
        _game.Tap("WorldCanvas/BattleTooltip");
        _game.Await("BattleMainUI/Start");
        _game.Tap("BattleMainUI/Auto");
        _game.Await("BattleMainUI/Cards/Card/Placed");
        _game.Tap("BattleMainUI/Start");
        _game.Await("BattleMainUI/Settings/Speed");
        _game.Tap("BattleMainUI/Settings/Speed");
        _game.WaitUntil([&] { return _game.IsVisible("BattleWinUI") || _game.IsVisible("BattleLoseUI"); },
                        "the fight's end", 300);
        const bool won = _game.IsVisible("BattleWinUI");
        if (won && killedAtTheWin) {
            _game.WaitUntil([&] { return Gems() > gems; }, "the win to pay");
            _game.Wait(0.1);
            std::fflush(stdout);
            raise(SIGKILL);
        }
        const std::string leave = won ? "BattleWinUI/Collect" : "BattleLoseUI/Exit";
        _game.Await(leave);
        _game.Tap(leave);
        _game.Await("CityMainUI/Heroes");
        return won;
    }

    // Long enough for the heroes to finish their work, and for the game to save it.
    void KeepStill(double seconds) { _game.Wait(seconds); }

    // Every quest that the book shows done, claimed as it comes, with the chest of a milestone collected, until
    // `quests` are claimed. Returns how many were.
    int ClaimQuests(int quests) {
        _game.Tap("CityMainUI/Quests");
        _game.Await("QuestBookUI/Window");
        int claimed = 0;
        while (claimed < quests) {
            _game.WaitUntil([&] { return Tappable("QuestBookUI/Claim") || Tappable("GachaClaimRewardUI/Collect"); },
                            "a quest done or a chest", 120);
            if (Tappable("GachaClaimRewardUI/Collect")) {
                // Its rewards show one by one before it takes a tap.
                _game.Wait(3);
                _game.Tap("GachaClaimRewardUI/Collect");
                _game.AwaitGone("GachaClaimRewardUI");
                continue;
            }
            _game.Tap("QuestBookUI/Claim");
            ++claimed;
            _game.Wait(1);
        }
        // A chest that the last claim reached opens by itself.
        _game.Wait(2);
        if (Tappable("GachaClaimRewardUI/Collect")) {
            _game.Wait(3);
            _game.Tap("GachaClaimRewardUI/Collect");
            _game.AwaitGone("GachaClaimRewardUI");
        }
        return claimed;
    }

    // From a city whose every quest is claimed: its completion, the end cutscene's lines, the ride to the next stop,
    // and the next city's arrival, its lines tapped through until the city's own screen.
    void EndTheCity() {
        // The city's last tutorial may veil the screen just as the button is pressed, and take the press: the player
        // presses again.
        for (int press = 0; press < 5 && !Tappable("QuestBookUI/CompleteCity"); ++press) {
            if (Tappable("CityMainUI/Quests"))
                _game.Tap("CityMainUI/Quests");
            _game.Wait(2);
        }
        _game.Await("QuestBookUI/CompleteCity");
        _game.Tap("QuestBookUI/CompleteCity");
        _game.AwaitGone("QuestBookUI/Window");
        TapThroughUntil("City2Marker/Plate");
        _game.Tap("City2Marker/Plate");
        TapThroughUntil("CityMainUI/Quests");
    }

private:
    static bool Tappable(std::string_view name) {
        const auto found = FindActive(name);
        return !found.empty() && TapPoint(*found.front());
    }

    // Each line of a dialogue tapped on once it has had time to be read, until `name` can be tapped.
    void TapThroughUntil(std::string_view name) {
        for (int line = 0; !Tappable(name); ++line) {
            if (line > 40)
                throw DriveError("the dialogues do not end before {}", name);
            _game.WaitUntil([&] { return Tappable(name) || Tappable("DialogueUI/Next"); },
                            fmt::format("a dialogue's line or {}", name), 120);
            if (Tappable(name))
                return;
            _game.Wait(1);
            _game.Tap("DialogueUI/Next");
            _game.Wait(0.5);
        }
    }

    static int Gems() {
        return session::GameSession::GetPlayerProgress().ItemsState.GetItemCount(session::ItemId::Gem);
    }

    std::optional<Vec2> Reach(int id) {
        const Handle<SceneObject> entity = Entity(id);
        if (!entity)
            return std::nullopt;
        if (const std::optional<Vec2> point = TapPoint(*entity))
            return Vec2(point->x, GetScreen().Size().y - point->y);
        return std::nullopt;
    }

    // Drags the land until the entity can be reached near the middle of the screen. False when it is gone.
    bool Bring(int id) {
        const Vec2 size = GetScreen().Size();
        const Vec2 middle = size / 2.f;
        for (int drag = 0; drag < 40; ++drag) {
            const Handle<SceneObject> entity = Entity(id);
            if (!entity)
                return false;
            const Vec2 off = OnScreen(entity->Position()) - middle;
            if (std::abs(off.x) < size.x / 6 && std::abs(off.y) < size.y / 6) {
                if (Reach(id))
                    return true;
                throw DriveError("entity {} is in sight but covered", id);
            }
            const float reach = std::min(size.x, size.y) / 3;
            const float length = std::sqrt(off.x * off.x + off.y * off.y);
            // A stroke that begins on something that takes the press moves nothing, so each begins elsewhere.
            const Vec2 aside = Vec2(0, static_cast<float>(drag % 3 - 1) * size.y / 5);
            _game.Drag(middle + aside + (length > reach ? off * (reach / length) : off), middle + aside);
        }
        throw DriveError("entity {} cannot be brought within reach", id);
    }

    std::string Tooltip() const {
        for (const char* name : {"WorldCanvas/ResourceTooltip", "WorldCanvas/FreeTooltip"}) {
            if (_game.IsVisible(name))
                return name;
        }
        return {};
    }

    Driver _game;
};

} // namespace
} // namespace ember::drive

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    const bool killedAtTheWin = mode == "--killed-at-the-win";
    const bool claims = mode == "--claims";
    const bool ending = mode == "--ending";
    const int first = killedAtTheWin || claims || ending ? 2 : 1;
    if (argc < first + (claims || ending ? 1 : 2)) {
        std::fprintf(stderr, "Usage: busy-player [--killed-at-the-win] DATA_FOLDER FIGHT_ID [OBSTACLE_ID...]\n"
                             "       busy-player --claims DATA_FOLDER\n"
                             "       busy-player --ending DATA_FOLDER\n");
        return 2;
    }
    try {
        ember::app::RegisterGameTypes();
        ember::drive::BusyPlayer player(argv[first]);
        player.AwaitCity();
        std::printf("ready\n");
        std::fflush(stdout);
        if (claims) {
            std::printf("claimed %d\n", player.ClaimQuests(2));
            player.KeepStill(3);
            return 0;
        }
        if (ending) {
            player.EndTheCity();
            player.KeepStill(3);
            std::printf("arrived\n");
            return 0;
        }
        for (int i = first + 2; i < argc; ++i)
            player.Send(std::atoi(argv[i]));
        const bool won = player.Fight(std::atoi(argv[first + 1]), killedAtTheWin);
        player.KeepStill(5);
        std::printf("%s\n", won ? "won" : "lost");
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "busy-player: %s\n", error.what());
        return 1;
    }
}
