#include "adventure/entities/MapEntity.h"
#include "adventure/systems/mobs/MobComponents.h"
#include "battle/BattleField.h"
#include "battle/CharacterBase.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/view/CameraController.h"
#include "drive/Driver.h"
#include "drive/ScreenQuery.h"
#include "engine/FrameTime.h"
#include "engine/canvas/Button.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "play/FieldLook.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"
#include "support/TemporaryFolder.h"
#include "tutorial/GameTutorials.h"
#include "tutorial/Restrictions.h"
#include "tutorial/TutorialManager.h"
#include "ui/EventSystemContainer.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <random>

namespace ember::drive {
namespace {

// A player who does anything at all, as fast as the frames allow: taps whatever control shows, whatever stands on the
// land in sight (mostly taking what its tooltip offers, so that the heroes clear the land here and there) and anywhere
// else, drags, roams the land far from the train and turns back to it, turns the wheel, presses Escape, turns the
// window and comes back after a while. While a tutorial leads, half of what he does is what it asks: the building
// it lets him tap, or the one control that its veil leaves lit. Now and then he looks for a fight: he brings a
// creature that his heroes can reach into view, taps it and takes its fight, places heroes, starts, taps the field,
// doubles the speed, pauses, leaves, replays and collects, though anything else he does may come between. The driver
// fails on any logged error; between bursts the player keeps still, and the interface must then take input again.
//
// EMBERLINE_RANDOM_FRAMES sets the length (CI plays a short game) and EMBERLINE_RANDOM_SEED the player. He plays a new
// game, or a kept one (`tests/play/NAME.data`), which he starts afresh when no creature is left in his heroes' reach.
class RandomPlayer {
public:
    explicit RandomPlayer(uint32_t seed, std::string kept = {}) : _random(seed), _kept(std::move(kept)) {}

    // Until `frames` have passed, or sooner once `enough` says so.
    void Play(int64_t frames, const std::function<bool()>& enough = {}) {
        Start();
        const auto done = [&] { return _frames >= frames || (enough && enough()); };
        while (!done()) {
            for (int action = 0; action < 40 && !done(); ++action)
                Act();
            KeepStill();
        }
    }

    int64_t Restarts() const { return _restarts; }
    // What the game showed the player on the way, in actions taken while it did.
    int64_t LandTaps() const { return _landTaps; }
    int64_t CreatureTaps() const { return _creatureTaps; }
    int64_t StartsAfresh() const { return _startsAfresh; }
    int64_t ActionsInFights() const { return _inFights; }
    int64_t ActionsInTutorials() const { return _inTutorials; }
    // Fights are the attempts begun by the start button, a replay's too; battles the fields that they opened on.
    int64_t Battles() const { return _battles; }
    int64_t FightsBegun() const { return _fightsBegun; }
    int64_t FightsWon() const { return _fightsWon; }
    int64_t FightsLost() const { return _fightsLost; }
    // The frame at which the first fight began, or -1.
    int64_t FirstFightFrame() const { return _firstFightFrame; }
    // Of the game's list of tutorials.
    static int TutorialsCompleted() {
        const tutorial::TutorState& state = session::GameSession::GetPlayerProgress().TutorialState;
        int completed = 0;
        for (const tutorial::ListedTutorial& listed : tutorial::GameTutorials())
            completed += state.IsTutorComplete(listed.tutorial->ID());
        return completed;
    }

private:
    struct Size {
        int width;
        int height;
    };
    static constexpr Size Sizes[] = {{540, 810}, {1600, 900}, {810, 540}, {720, 1280}, {400, 400}};

    void Start() {
        _game.reset();
        _data.emplace();
        _size = Sizes[0];
        if (!_kept.empty()) {
            // From the moment it was kept; its first screen tells of the time away.
            _data->CopyFrom(fmt::format("tests/play/{}.data", _kept));
            _game.emplace(DriverSetup{.contentFolders = {"content"}, .dataFolder = _data->Path()});
            _game->Await("City/Train");
            return;
        }
        _data->Write("preferences.json", R"({"gdpr_accepted": 1})");
        _game.emplace(DriverSetup{.contentFolders = {"content"}, .dataFolder = _data->Path()});
        _game->Await("Screen/Skip");
        _game->Tap("Screen/Skip");
        _game->Await("City/Train");
    }

    int Roll(int sides) { return std::uniform_int_distribution(0, sides - 1)(_random); }
    float Between(float low, float high) { return std::uniform_real_distribution(low, high)(_random); }
    Vec2 AnyPoint() { return {Between(0, _size.width - 1.f), Between(0, _size.height - 1.f)}; }

    void Wait(double seconds) {
        _game->Wait(seconds);
        _frames += std::max<int64_t>(1, std::llround(seconds / Driver::FrameSeconds));
    }

    void Act() {
        if (!_game->IsRunning()) {
            Restart();
            return;
        }
        Notice();
        if (_fighting && Roll(4) != 0)
            return Fight();
        if (session::GameSession::GetManager<tutorial::TutorialManager>().IsAnyTutorialStarted() && Roll(2) == 0)
            return FollowTheTutorial();
        const int roll = Roll(100);
        if (roll < 25)
            TapAControl();
        else if (roll < 35)
            SeekAFight();
        else if (roll < 59)
            TapOnTheLand();
        else if (roll < 65)
            Tap(AnyPoint());
        else if (roll < 74)
            Drag();
        else if (roll < 79)
            Wheel();
        else if (roll < 88)
            PressEscape();
        else if (roll < 92)
            Resize();
        else if (roll < 93)
            Restart();
        else
            Wait(Between(0.1f, 3));
    }

    // Of the controls that a press would reach, one at random.
    void TapAControl() {
        std::vector<Vec2> points;
        for (const Handle<Button>& button : Scenes().FindComponents<Button>()) {
            if (const std::optional<Vec2> point = TapPoint(button->Owner()))
                points.push_back(*point);
        }
        if (points.empty())
            return Wait(0.2);
        PressAt(points[Roll(static_cast<int>(points.size()))]);
    }

    // The building that the tutorial lets him tap, if it is in sight, or what stands on the land when only one thing
    // there answers; otherwise a control, of which a veil leaves only the lit one within reach.
    void FollowTheTutorial() {
        if (tutorial::RestrictUtils::Manager().Has<tutorial::OneAdventureEntityTapRestriction>() && Roll(2) == 0)
            return TapOnTheLand();
        for (const tutorial::OneBuildingTapRestriction* only :
             tutorial::RestrictUtils::Manager().Get<tutorial::OneBuildingTapRestriction>()) {
            const std::string_view id = only->BuildingId();
            for (const Handle<SceneObject>& building :
                 FindActive(fmt::format("City/{}", id.substr(id.rfind('/') + 1)))) {
                if (const std::optional<Vec2> point = TapPoint(*building))
                    return PressAt(*point);
            }
        }
        TapAControl();
    }

    // Of what stands on the land where a press would reach it, one at random, and mostly what its tooltip offers then.
    // With the land in sight but a window over it, the player presses Escape; with nothing in sight, he looks farther.
    void TapOnTheLand() {
        std::vector<Vec2> points;
        bool covered = false;
        for (const Handle<SceneObject>& entities : FindActive("Adventure/Entities")) {
            for (const auto& entity : entities->Children()) {
                if (!entity->IsActiveInHierarchy())
                    continue;
                if (const std::optional<Vec2> point = TapPoint(*entity))
                    points.push_back(*point);
                else
                    covered = covered || VisibleRect(*entity);
            }
        }
        if (points.empty())
            return covered ? PressEscape() : LookFarther();
        ++_landTaps;
        const Vec2 point = points[Roll(static_cast<int>(points.size()))];
        PressAt(point);
        if (Roll(4) != 0)
            TakeTheOffer(point);
    }

    // What the tooltip that opened over a tapped thing of the land offers: a price paid, a survivor taken in, a
    // cache emptied, a blocker's window, a fight. Another thing's tooltip may show elsewhere all along.
    void TakeTheOffer(Vec2 tapped) {
        static constexpr std::string_view Offers[] = {"WorldCanvas/ResourceTooltip",  "WorldCanvas/FreeTooltip",
                                                      "WorldCanvas/GeneratorTooltip", "WorldCanvas/HomelessTooltip",
                                                      "WorldCanvas/BlockerTooltip",   "WorldCanvas/BattleTooltip"};
        const auto offered = [&]() -> std::optional<Vec2> {
            std::optional<Vec2> nearest;
            float distance = _size.height * 0.2f;
            for (std::string_view offer : Offers) {
                for (const Handle<SceneObject>& found : FindActive(offer)) {
                    const std::optional<Vec2> point = TapPoint(*found);
                    const float off = point ? std::hypot(point->x - tapped.x, point->y - tapped.y) : distance;
                    if (off < distance) {
                        distance = off;
                        nearest = point;
                    }
                }
            }
            return nearest;
        };
        for (int frame = 0; frame < 30 && _game->IsRunning() && !offered(); ++frame)
            Wait(Driver::FrameSeconds);
        if (!_game->IsRunning())
            return;
        if (const std::optional<Vec2> offer = offered())
            PressAt(*offer);
    }

    // A creature that his heroes can reach, brought into view and tapped; then, mostly, the fight that its
    // tooltip offers. With none in reach he works the land instead, which may open a way to one, and a kept game is
    // started afresh now and then, so that it offers its fights again.
    void SeekAFight() {
        const Handle<city::CityCore> core = session::GameSession::GetManager<city::CityCoresManager>().TryGetFirst();
        if (!core || core->IsBattle())
            return TapAControl();
        std::vector<Handle<adventure::MapEntity>> creatures;
        for (const Handle<adventure::MapEntity>& entity : Scenes().FindComponents<adventure::MapEntity>()) {
            if (entity->TryGetComponent<adventure::AdventureMob>() &&
                (entity->Flags() & adventure::EntityFlags::Reachable) != adventure::EntityFlags::None &&
                entity->Visibility() != adventure::EntityVisibility::Invisible && entity->Owner().IsActiveInHierarchy())
                creatures.push_back(entity);
        }
        if (creatures.empty()) {
            if (!_kept.empty() && Roll(8) == 0) {
                ++_startsAfresh;
                return Start();
            }
            return TapOnTheLand();
        }
        const Handle<adventure::MapEntity> creature = creatures[Roll(static_cast<int>(creatures.size()))];
        BringIntoView(Handle<SceneObject>(&creature->Owner()));
        if (!creature || !_game->IsRunning())
            return;
        if (const std::optional<Vec2> point = TapPoint(creature->Owner())) {
            ++_creatureTaps;
            PressAt(*point);
            if (Roll(4) != 0)
                TakeTheOffer(*point);
        }
    }

    // The land dragged, a stroke at a time, until the object stands near the middle of the screen.
    void BringIntoView(const Handle<SceneObject>& held) {
        const Vec2 middle(_size.width / 2.f, _size.height / 2.f);
        for (int drag = 0; drag < 8 && held && _game->IsRunning(); ++drag) {
            const Handle<city::CityCore> core =
                session::GameSession::GetManager<city::CityCoresManager>().TryGetFirst();
            if (!core || core->IsBattle())
                return;
            const Vec3 at = core->GetCamera()->GetCamera().WorldToScreenPoint(held->Position());
            const Vec2 off = Vec2(at.x, _size.height - at.y) - middle;
            if (std::abs(off.x) < _size.width * 0.15f && std::abs(off.y) < _size.height * 0.12f)
                return;
            const float reach = std::min(_size.width, _size.height) / 3.f;
            const float length = std::sqrt(off.x * off.x + off.y * off.y);
            _game->Drag(middle, middle - (length > reach ? off * (reach / length) : off));
            _frames += 40;
        }
    }

    // In a fight, what its screens offer: the heroes placed by card, slot, drag or all at once, the start, taps on
    // the field, the speed, a pause that is resumed, replayed or left, and the result collected or tried again.
    void Fight() {
        if (IsShown("BattleWinUI/Collect"))
            return Roll(3) == 0 ? Wait(Between(0.2f, 2)) : (void)TapNamed("BattleWinUI/Collect");
        if (IsShown("BattleLoseUI/Replay"))
            return (void)TapNamed(Roll(2) == 0 ? "BattleLoseUI/Replay" : "BattleLoseUI/Exit");
        if (IsShown("BattleMainUI/Pause/Resume")) {
            const int roll = Roll(10);
            return (void)TapNamed(roll < 6   ? "BattleMainUI/Pause/Resume"
                                  : roll < 8 ? "BattleMainUI/Pause/Replay"
                                             : "BattleMainUI/Pause/Exit");
        }
        const auto field = Scenes().FindComponent<battle::BattleFieldStructure>();
        if (IsShown("BattleMainUI/Start")) {
            const int roll = Roll(20);
            if (roll < 6)
                return TapAny("BattleMainUI/Cards/Card");
            if (roll < 8)
                return (void)TapNamed("BattleMainUI/Auto");
            if (roll < 11 && field && !field->Slots().empty())
                return Tap(
                    test::OnFieldScreen(test::FieldSlotAt(Roll(static_cast<int>(field->Slots().size()))).Position()));
            if (roll < 13 && field && field->Slots().size() > 1)
                return DragAHero(*field);
            if (roll < 19)
                return (void)TapNamed("BattleMainUI/Start");
            return (void)TapNamed("BattleMainUI/Exit");
        }
        if (IsShown("BattleMainUI/Settings/Speed")) {
            const int roll = Roll(20);
            if (roll < 2)
                return (void)TapNamed("BattleMainUI/Settings/Speed");
            if (roll < 4)
                return (void)TapNamed("BattleMainUI/PauseButton");
            if (roll < 12)
                return Tap(AnyPoint());
            return Wait(Between(0.1f, 1.5f));
        }
        TapAControl();
    }

    // A hero on the field, dragged onto another slot.
    void DragAHero(const battle::BattleFieldStructure& field) {
        std::vector<const battle::FieldSlot*> taken;
        for (const auto& slot : field.Slots()) {
            if (slot->Hero())
                taken.push_back(slot.get());
        }
        if (taken.empty())
            return (void)TapNamed("BattleMainUI/Auto");
        const battle::FieldSlot& from = *taken[Roll(static_cast<int>(taken.size()))];
        const Vec3 middle = from.Hero()->Center() - from.Hero()->Position();
        const Vec3 to = test::FieldSlotAt(Roll(static_cast<int>(field.Slots().size()))).Position() + middle;
        _game->Drag(test::OnFieldScreen(from.Hero()->Center()), test::OnFieldScreen(to));
        _frames += 40;
    }

    bool IsShown(std::string_view name) const {
        for (const Handle<SceneObject>& found : FindActive(name)) {
            if (TapPoint(*found))
                return true;
        }
        return false;
    }

    // The first of that name that a press would reach; false when there is none.
    bool TapNamed(std::string_view name) {
        for (const Handle<SceneObject>& found : FindActive(name)) {
            if (const std::optional<Vec2> point = TapPoint(*found)) {
                PressAt(*point);
                return true;
            }
        }
        return false;
    }

    void TapAny(std::string_view name) {
        std::vector<Vec2> points;
        for (const Handle<SceneObject>& found : FindActive(name)) {
            if (const std::optional<Vec2> point = TapPoint(*found))
                points.push_back(*point);
        }
        if (points.empty())
            return TapAControl();
        PressAt(points[Roll(static_cast<int>(points.size()))]);
    }

    // What the game shows, counted as the player meets it: a fight is begun when its speed control shows, and won or
    // lost when its result does.
    void Notice() {
        const Handle<city::CityCore> core = session::GameSession::GetManager<city::CityCoresManager>().TryGetFirst();
        const bool fighting = core && core->IsBattle();
        _battles += fighting && !_fighting;
        _fighting = fighting;
        _inFights += fighting;
        _inTutorials += session::GameSession::GetManager<tutorial::TutorialManager>().IsAnyTutorialStarted();
        if (!fighting) {
            _attempt = Attempt::None;
            return;
        }
        if (_attempt != Attempt::Running && _game->IsVisible("BattleMainUI/Settings/Speed")) {
            _attempt = Attempt::Running;
            if (++_fightsBegun == 1)
                _firstFightFrame = _frames;
        } else if (_attempt == Attempt::Running && _game->IsVisible("BattleWinUI")) {
            _attempt = Attempt::Ended;
            ++_fightsWon;
        } else if (_attempt == Attempt::Running && _game->IsVisible("BattleLoseUI")) {
            _attempt = Attempt::Ended;
            ++_fightsLost;
        } else if (_attempt == Attempt::Ended && _game->IsVisible("BattleMainUI/Start")) {
            _attempt = Attempt::None;
        }
    }

    void Tap(Vec2 picturePoint) { PressAt({picturePoint.x, _size.height - picturePoint.y}); }

    void PressAt(Vec2 screenPoint) {
        GetInput().Press(screenPoint);
        Wait(Driver::FrameSeconds * (1 + Roll(6)));
        if (!_game->IsRunning())
            return;
        GetInput().Release(screenPoint);
        Wait(Between(0.02f, 0.6f));
    }

    void Drag() {
        if (Roll(3) == 0)
            return Roam();
        const Vec2 from = AnyPoint();
        const Vec2 to = AnyPoint();
        _game->Drag(from, to);
        _frames += 40;
    }

    // With nothing of the land in sight, the player roams on, or, as often when he has lost sight of the train, turns
    // back towards it.
    void LookFarther() {
        for (const Handle<SceneObject>& train : FindActive("City/Train")) {
            if (!VisibleRect(*train) && Roll(2) == 0)
                return BringIntoView(train);
        }
        Roam();
    }

    // Strokes one way across most of the screen, which carry the view well beyond the first one.
    void Roam() {
        const float angle = Between(0, 2 * std::numbers::pi_v<float>);
        const Vec2 half = Vec2(std::cos(angle), std::sin(angle)) * (0.4f * std::min(_size.width, _size.height));
        const Vec2 middle(_size.width / 2.f, _size.height / 2.f);
        for (int stroke = 2 + Roll(4); stroke > 0 && _game->IsRunning(); --stroke) {
            _game->Drag(middle + half, middle - half);
            _frames += 40;
        }
    }

    void Wheel() {
        _game->Wheel(Between(-8, 8));
        _frames += 10;
    }

    void PressEscape() {
        _game->PressKey(Key::Escape);
        _frames += 12;
    }

    void Resize() {
        _size = Sizes[Roll(std::size(Sizes))];
        _game->Resize(_size.width, _size.height);
        _frames += 10;
    }

    void Restart() {
        ++_restarts;
        // The window keeps its size.
        _game->Away(Roll(3) == 0 ? Between(60, 20000) : Between(0, 30));
        Wait(Between(1, 4));
    }

    // Without any input, what is running comes to rest: no screen may leave the interface deaf for good.
    void KeepStill() {
        if (!_game->IsRunning())
            return;
        _game->WaitUntil(
            [] {
                const Handle<ui::EventSystemContainer> events = ui::EventSystemContainer::Instance();
                return !events || events->Counter() < 1;
            },
            "the interface to take input again", 45);
        // Whatever way a fight was left, the city runs at its own speed again.
        const Handle<city::CityCore> core = session::GameSession::GetManager<city::CityCoresManager>().TryGetFirst();
        if (core && !core->IsBattle()) {
            EXPECT_EQ(Time().TimeScale(), 1) << "out of a fight";
            EXPECT_FALSE(_game->IsVisible("BattleMainUI"));
        }
        Wait(0.5);
    }

    enum class Attempt { None, Running, Ended };

    std::mt19937 _random;
    std::optional<test::TemporaryFolder> _data;
    std::optional<Driver> _game;
    Size _size{540, 810};
    int64_t _frames = 0;
    int64_t _restarts = 0;
    int64_t _landTaps = 0;
    int64_t _inFights = 0;
    int64_t _inTutorials = 0;
    int64_t _creatureTaps = 0;
    int64_t _startsAfresh = 0;
    int64_t _battles = 0;
    int64_t _fightsBegun = 0;
    int64_t _fightsWon = 0;
    int64_t _fightsLost = 0;
    int64_t _firstFightFrame = -1;
    bool _fighting = false;
    Attempt _attempt = Attempt::None;
    std::string _kept;
};

int64_t FromEnvironment(const char* name, int64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoll(text, nullptr, 10) : fallback;
}

// A new game, led by its tutorials; and the wilds, whose way east is open and whose heroes can beat the wolves there.
class RandomPlayerOf : public testing::TestWithParam<std::string> {};

TEST_P(RandomPlayerOf, AnythingAtAllLeavesTheGameWholeAndListening) {
    const auto seed = static_cast<uint32_t>(FromEnvironment("EMBERLINE_RANDOM_SEED", 1));
    const int64_t frames = FromEnvironment("EMBERLINE_RANDOM_FRAMES", 12000);
    SCOPED_TRACE(testing::Message() << "EMBERLINE_RANDOM_SEED=" << seed);
    RandomPlayer player(seed, GetParam());
    player.Play(frames);
    if (!GetParam().empty() && frames >= 12000)
        EXPECT_GT(player.Battles(), 0) << "the wilds' creatures stand in the heroes' reach";
    RecordProperty("restarts", static_cast<int>(player.Restarts()));
    RecordProperty("land_taps", static_cast<int>(player.LandTaps()));
    RecordProperty("creature_taps", static_cast<int>(player.CreatureTaps()));
    RecordProperty("starts_afresh", static_cast<int>(player.StartsAfresh()));
    RecordProperty("battles", static_cast<int>(player.Battles()));
    RecordProperty("fights_begun", static_cast<int>(player.FightsBegun()));
    RecordProperty("fights_won", static_cast<int>(player.FightsWon()));
    RecordProperty("fights_lost", static_cast<int>(player.FightsLost()));
    RecordProperty("first_fight_frame", static_cast<int>(player.FirstFightFrame()));
    RecordProperty("actions_in_fights", static_cast<int>(player.ActionsInFights()));
    RecordProperty("actions_in_tutorials", static_cast<int>(player.ActionsInTutorials()));
    RecordProperty("tutorials_completed", RandomPlayer::TutorialsCompleted());
    fmt::print(
        "{} of seed {}, {} frames: {} restarts, {} fresh starts, {} taps on the land, {} on creatures, {} battles, "
        "{} fights begun (the first at frame {}), {} won, {} lost, {} actions in fights, {} in tutorials, {} tutorials "
        "completed\n",
        GetParam().empty() ? "a new game" : GetParam(), seed, frames, player.Restarts(), player.StartsAfresh(),
        player.LandTaps(), player.CreatureTaps(), player.Battles(), player.FightsBegun(), player.FirstFightFrame(),
        player.FightsWon(), player.FightsLost(), player.ActionsInFights(), player.ActionsInTutorials(),
        RandomPlayer::TutorialsCompleted());
}

// In a new game the seeded player, knowing nothing of the way, in time clears the drifts that open it east to the
// husks, takes a fight there and begins it, and the play ends there. The driver's clock is fixed and the player seeded,
// so each run plays the same game, in release and under the sanitizers alike. What the screen offers steers his path,
// so any change to the game may move the frame at which a seed's first fight comes, or lose it: the seeds are played in
// turn, each up to 60,000 frames, until one begins a fight. Of seeds 1 to 10, seven began one within 80,000 frames.
TEST(RandomPlayerOfANewGame, ReachesACreatureAndFightsIt) {
    for (const uint32_t seed : {1U, 5U, 4U, 9U}) {
        RandomPlayer player(seed);
        player.Play(60000, [&] { return player.FightsBegun() > 0; });
        fmt::print("seed {}: {} fights opened, the first fight begun at frame {}, after {} taps on the land and {} on "
                   "creatures\n",
                   seed, player.Battles(), player.FirstFightFrame(), player.LandTaps(), player.CreatureTaps());
        if (player.FightsBegun() > 0)
            return;
    }
    ADD_FAILURE() << "no seed began a fight in a new game";
}

INSTANTIATE_TEST_SUITE_P(Games, RandomPlayerOf, testing::Values("", "wilds"),
                         [](const auto& info) { return info.param.empty() ? "NewGame" : info.param; });

} // namespace
} // namespace ember::drive
