#pragma once

#include "base/Clock.h"
#include "base/Error.h"
#include "engine/input/Input.h"
#include "engine/render/Picture.h"
#include "foundation/Language.h"

#include <functional>
#include <memory>

namespace ember::inline engine {
class Window;
}
namespace ember::app {
class Application;
}

namespace ember::drive {

// The game did not do what the script or the test asked of it.
struct DriveError : Error {
    using Error::Error;
};

struct DriverSetup {
    std::vector<std::string> contentFolders;
    std::string dataFolder;
    int width = 540;
    int height = 810;
    // When the clock starts. Unset, a kept game starts at the moment at which it was kept (`KeptMoment`), as a
    // player's would, and a new game at the fixed moment `ManualClock::DefaultStart`.
    std::optional<int64_t> utcMilliseconds;
    std::optional<Language> language;
    // Off for a test that expects errors and captures the log itself.
    bool failOnLoggedErrors = true;
};

// The latest moment that the save in `dataFolder` holds, in milliseconds since the epoch: the time of a city's last
// tick, the start of the session that saved it, or the last unit of energy. None without a readable save.
std::optional<int64_t> KeptMoment(const std::string& dataFolder);

// Plays the real game with no display or sound, a sixtieth of a second a frame and as fast as it can. It acts only
// through the input, as a player would. Points are pixels from the top left, as in a picture; names are those of
// `FindActive`. Whatever fails, a logged error included, throws `DriveError`.
class Driver {
public:
    static constexpr float FrameSeconds = 1.f / 60;
    static constexpr float PatienceSeconds = 60;

    // Starts the game, and steps no frame yet.
    explicit Driver(DriverSetup setup);
    ~Driver();

    void Wait(double seconds);
    void WaitUntil(const std::function<bool()>& condition, std::string_view what, double seconds = PatienceSeconds);
    // Until it is visible; a control, until it is also at rest and can be tapped.
    void Await(std::string_view name);

    void AwaitGone(std::string_view name);
    void Tap(std::string_view name);
    void Tap(Vec2 point);
    // Comes to rest before it lets go, so that nothing coasts.
    void Drag(Vec2 from, Vec2 to);
    // Where the pointer was last, which at first is the middle of the screen.
    void Wheel(float notches);
    void PressKey(Key key);

    bool IsVisible(std::string_view name) const;
    // A visible label on that object, or below it, must read exactly so, markup aside.
    void Expect(std::string_view name, std::string_view text) const;
    // The rectangle of a visible object of that name must hold the point.
    void ExpectUnder(Vec2 point, std::string_view name) const;
    std::string Dump() const;
    // Steps one frame, the only kind that is drawn, and gives its picture.
    Picture Draw();
    void Shot(const std::string& pngPath);

    // A logged error that holds `text` does not fail the play, for one that shows a recovery. Each one declared must
    // have come by `RequireExpectedErrors`.
    void ExpectError(std::string text);
    void RequireExpectedErrors() const;

    void Resize(int width, int height);
    // Quits, moves the clock on, and starts again on the same data folder.
    void Away(double seconds);
    // Quits and starts again at the very moment it quit: the clock stands still until `name` is ready, so that the game
    // goes on from where it saved and catches up on nothing.
    void Reload(std::string_view name);
    void Quit();
    // False after `Quit`, or once the game has asked to quit. Only `Away` starts it again.
    bool IsRunning() const { return _application != nullptr; }
    int64_t UtcMilliseconds() const { return _clock.UtcMilliseconds(); }

private:
    class LoggedErrors;

    void Start();
    void Frame();
    void RequireRunning() const;
    void ThrowLoggedErrors();
    Vec2 ToScreen(Vec2 point) const;
    void Click(Vec2 screenPoint);

    DriverSetup _setup;
    ManualClock _clock;
    bool _clockStopped = false;
    std::unique_ptr<LoggedErrors> _errors;
    struct ExpectedError {
        std::string text;
        bool logged = false;
    };
    std::vector<ExpectedError> _expectedErrors;
    std::unique_ptr<Window> _window; // from the first picture on
    bool _hasGlDevice = false;
    std::unique_ptr<app::Application> _application;
};

} // namespace ember::drive
