#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "drive/Driver.h"
#include "drive/ScreenQuery.h"
#include "engine/canvas/Button.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneManager.h"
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
#include <numbers>
#include <random>

namespace ember::drive {
namespace {

// A player who does anything at all, as fast as the frames allow: taps whatever control shows, whatever stands on the
// land in sight and anywhere else, drags, roams the land far from the train, turns the wheel, presses Escape, turns
// the window and comes back after a while. While a tutorial leads, half of what he does is what it asks: the building
// it lets him tap, or the one control that its veil leaves lit. The driver fails on any logged error; between bursts
// the player keeps still, and the interface must then take input again.
//
// EMBERLINE_RANDOM_FRAMES sets the length (CI plays a short game) and EMBERLINE_RANDOM_SEED the player. He plays a new
// game, or a kept one (`tests/play/NAME.data`).
class RandomPlayer {
public:
    explicit RandomPlayer(uint32_t seed, std::string kept = {}) : _random(seed), _kept(std::move(kept)) {}

    void Play(int64_t frames) {
        Start();
        while (_frames < frames) {
            for (int action = 0; action < 40 && _frames < frames; ++action)
                Act();
            KeepStill();
        }
    }

    int64_t Restarts() const { return _restarts; }
    // What the game showed the player on the way, in actions taken while it did.
    int64_t LandTaps() const { return _landTaps; }
    int64_t ActionsInFights() const { return _inFights; }
    int64_t ActionsInTutorials() const { return _inTutorials; }
    int64_t Fights() const { return _fights; }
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
        if (!_kept.empty()) {
            // From the moment it was kept; its first screen tells of the time away.
            _data.CopyFrom(fmt::format("tests/play/{}.data", _kept));
            _game.emplace(DriverSetup{.contentFolders = {"content"}, .dataFolder = _data.Path()});
            _game->Await("City/Train");
            return;
        }
        _data.Write("preferences.json", R"({"gdpr_accepted": 1})");
        _game.emplace(DriverSetup{.contentFolders = {"content"}, .dataFolder = _data.Path()});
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
        if (session::GameSession::GetManager<tutorial::TutorialManager>().IsAnyTutorialStarted() && Roll(2) == 0)
            return FollowTheTutorial();
        const int roll = Roll(100);
        if (roll < 35)
            TapAControl();
        else if (roll < 50)
            TapOnTheLand();
        else if (roll < 60)
            Tap(AnyPoint());
        else if (roll < 72)
            Drag();
        else if (roll < 78)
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

    // Of what stands on the land where a press would reach it, one at random; with nothing in sight, the player looks
    // farther.
    void TapOnTheLand() {
        std::vector<Vec2> points;
        for (const Handle<SceneObject>& entities : FindActive("Adventure/Entities")) {
            for (const auto& entity : entities->Children()) {
                if (!entity->IsActiveInHierarchy())
                    continue;
                if (const std::optional<Vec2> point = TapPoint(*entity))
                    points.push_back(*point);
            }
        }
        if (points.empty())
            return Roam();
        ++_landTaps;
        PressAt(points[Roll(static_cast<int>(points.size()))]);
    }

    void Notice() {
        const Handle<city::CityCore> core = session::GameSession::GetManager<city::CityCoresManager>().TryGetFirst();
        const bool fighting = core && core->IsBattle();
        _fights += fighting && !_fighting;
        _fighting = fighting;
        _inFights += fighting;
        _inTutorials += session::GameSession::GetManager<tutorial::TutorialManager>().IsAnyTutorialStarted();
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
        Wait(0.5);
    }

    std::mt19937 _random;
    test::TemporaryFolder _data;
    std::optional<Driver> _game;
    Size _size{540, 810};
    int64_t _frames = 0;
    int64_t _restarts = 0;
    int64_t _landTaps = 0;
    int64_t _inFights = 0;
    int64_t _inTutorials = 0;
    int64_t _fights = 0;
    bool _fighting = false;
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
    RecordProperty("restarts", static_cast<int>(player.Restarts()));
    RecordProperty("land_taps", static_cast<int>(player.LandTaps()));
    RecordProperty("fights", static_cast<int>(player.Fights()));
    RecordProperty("actions_in_fights", static_cast<int>(player.ActionsInFights()));
    RecordProperty("actions_in_tutorials", static_cast<int>(player.ActionsInTutorials()));
    RecordProperty("tutorials_completed", RandomPlayer::TutorialsCompleted());
}

INSTANTIATE_TEST_SUITE_P(Games, RandomPlayerOf, testing::Values("", "wilds"),
                         [](const auto& info) { return info.param.empty() ? "NewGame" : info.param; });

} // namespace
} // namespace ember::drive
