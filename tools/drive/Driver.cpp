/*
 * Runs the game frame by frame under a clock of its own and turns a script's requests into pointer
 * and key input. Waiting, tapping and dragging come down to `Frame`, which moves the clock, steps
 * the engine, drops the application once it asks to quit, and then throws if an unexpected error
 * was logged. `_application` is the shared state: it is null while no game runs, and
 * `RequireRunning` guards the calls that need one. A restart builds a new application over the
 * same setup, clock and data folder, so time carries on from one run to the next.
 */
#include "drive/Driver.h"

#include "app/Application.h"
#include "base/Files.h"
#include "base/Log.h"
#include "city/economy/CityState.h"
#include "city/simulation/SavedRanges.h"
#include "drive/ScreenQuery.h"
#include "engine/desktop/GlDevice.h"
#include "engine/desktop/Window.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "foundation/FileStorageUtils.h"
#include "foundation/GlobalEventManager.h"
#include "session/Constants.h"
#include "session/commands/SettingsCommands.h"
#include "session/loading/GameLoaderBase.h"
#include "session/progress/PlayerProgress.h"
#include "session/progress/ProgressFile.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

namespace ember::drive {
namespace {

// At a sixtieth of a second a frame, a press lasts 3 frames and the pause after it 9.
constexpr double PressSeconds = 0.05;
// Longer than the buttons' debounce.
constexpr double PauseAfterPress = 0.15;
constexpr int DragFrames = 20;

// Chooses the language as soon as there are texts to change, and with a language that is new to the game the unit of
// its thermometer, as a new game on that desktop would.
class LanguageChooser : public ISubscriber<session::GameLoaderCompletedEvent> {
public:
    explicit LanguageChooser(Language language) : _language(language) { GlobalEventManager::Subscribe(*this); }

private:
    void OnEvent(const session::GameLoaderCompletedEvent& event) override {
        // The unit is set only if the language command succeeded, so where that command is refused
        // the unit stays as it was.
        if (event.GameLoader.StepId() == "LocalizationLoader" && session::SetLanguageCommand(_language).TryExecute())
            session::SetCelsiusTemperatureCommand(LanguageUtils::MeasuresInCelsius(_language)).TryExecute();
    }

    Language _language;
};

// Several active objects may share a name. The first that has a tap point wins, and the rest are
// not looked at.
std::optional<Vec2> FindTapPoint(std::string_view name) {
    for (const Handle<SceneObject>& object : FindActive(name)) {
        if (const std::optional<Vec2> point = TapPoint(*object))
            return point;
    }
    return std::nullopt;
}

} // namespace

// A missing or unreadable save leaves `progress` null and gives no moment. Otherwise the latest
// acceptable stamp wins: a session begun at 2,000 seconds counts as 2,000,000 milliseconds, and a
// city stamped 2,060,000 beats it.
std::optional<int64_t> KeptMoment(const std::string& dataFolder) {
    const std::filesystem::path path = std::filesystem::path(dataFolder) / session::Constants::PlayerProgressFileName;
    std::unique_ptr<session::PlayerProgress> progress;
    try {
        if (std::filesystem::exists(path))
            progress = session::ParsePlayerProgress(FileStorageUtils::DecodeText(ReadFile(path.string())));
    } catch (const std::exception&) {
        // The game itself says what is wrong with the file.
    }
    if (!progress)
        return std::nullopt;
    // A save is outside input: a time that no clock could have written is passed over. The previous session's stamp
    // is left out, since a game saved with its clock set back holds one later than its own.
    int64_t moment = 0;
    const auto consider = [&](int64_t milliseconds) {
        if (milliseconds <= city::SavedRanges::LatestTimestamp)
            moment = std::max(moment, milliseconds);
    };
    // This stamp is in seconds, the others in milliseconds. It is compared with the limit divided
    // by 1000 before it is multiplied, since a huge value from the save would overflow in the
    // multiplication.
    if (progress->CurrentSessionTimeStamp > 0 &&
        progress->CurrentSessionTimeStamp <= city::SavedRanges::LatestTimestamp / 1000)
        consider(progress->CurrentSessionTimeStamp * 1000);
    consider(progress->EnergyState.LastEnergyGenerationTime);
    for (const std::unique_ptr<city::CityState>& city : progress->CitiesState.States())
        consider(city->State().Timestamp);
    // Zero and negative stamps never raise `moment` above its initial 0, so a save with nothing
    // better counts as having no moment.
    return moment > 0 ? std::optional(moment) : std::nullopt;
}

// Collects error lines from the log for as long as it exists. They are kept rather than thrown
// from `Write`, so that the failure surfaces in the driver's own call and not in the middle of
// whatever code was logging.
class Driver::LoggedErrors final : private LogSink {
public:
    LoggedErrors() { Log::AddSink(*this); }
    ~LoggedErrors() { Log::RemoveSink(*this); }

    std::vector<std::string> Take() {
        const std::scoped_lock lock(_lock);
        // Leaves the list empty, so each line is judged once.
        return std::exchange(_lines, {});
    }

private:
    void Write(LogLevel level, std::string_view line) override {
        const std::scoped_lock lock(_lock);
        if (level == LogLevel::Error)
            _lines.emplace_back(line);
    }

    std::mutex _lock;
    std::vector<std::string> _lines;
};

// `_clock` is initialised from `_setup`, so `_setup` must stay declared before it. The error sink
// is in place before `Start`, so that errors logged while the application is built are caught too;
// the first `Frame` reports them.
Driver::Driver(DriverSetup setup)
    : _setup(std::move(setup)),
      _clock(_setup.utcMilliseconds.value_or(KeptMoment(_setup.dataFolder).value_or(ManualClock::DefaultStart))) {
    if (_setup.failOnLoggedErrors)
        _errors = std::make_unique<LoggedErrors>();
    Start();
}

// Defined here because the header only declares the types that the unique pointers hold. Members
// go in reverse order of declaration: the application goes first, while the window, the error sink
// and the clock it was given a pointer to still exist.
Driver::~Driver() = default;

void Driver::Start() {
    const EngineSetup engine{
        .contentFolders = _setup.contentFolders, .dataFolder = _setup.dataFolder, .clock = &_clock};
    // A new application needs its device set again, even though the window outlives a restart.
    _hasGlDevice = false;
    _application = std::make_unique<app::Application>(engine, [this] {
        GetScreen().Resize(_setup.width, _setup.height);
        GetInput().Move(GetScreen().Size() / 2.f);
        Rendering().SetDrawing(false);
        if (_setup.language)
            Engine::Current().Provide(std::make_shared<LanguageChooser>(*_setup.language));
    });
}

// The frame in which the game asks to quit still returns normally; it is the next call needing a
// game that throws. The errors are checked last, so that those logged while the application is
// torn down count as well.
void Driver::Frame() {
    RequireRunning();
    if (!_clockStopped)
        _clock.Advance(1.0 / 60);
    _application->GetEngine().Step(FrameSeconds);
    if (_application->GetEngine().IsQuitRequested())
        _application.reset();
    ThrowLoggedErrors();
}

void Driver::Wait(double seconds) {
    RequireRunning();
    // Rounded, since the float frame length makes 0.05 seconds come to just under 3 frames, which
    // a plain cast would cut to 2. The loop ends quietly if the game quits on the way, so callers
    // with more to do check `IsRunning` themselves.
    for (auto frames = SaturatingCast<int64_t>(std::round(seconds / FrameSeconds)); frames > 0 && IsRunning(); --frames)
        Frame();
}

void Driver::WaitUntil(const std::function<bool()>& condition, std::string_view what, double seconds) {
    // Counted in frames, which go on while a reload holds the clock.
    const auto frames = SaturatingCast<int64_t>(std::ceil(seconds / FrameSeconds));
    // The condition is tested before the first frame, so one that already holds costs no time, and
    // once more after the last. With the default 60 seconds that is up to 3600 frames. The comma
    // makes a game that has quit throw before the condition can look at it.
    for (int64_t waited = 0; RequireRunning(), !condition(); ++waited) {
        if (waited >= frames)
            throw DriveError("waited {} s in vain for {}", seconds, what);
        Frame();
    }
}

void Driver::Await(std::string_view name) {
    std::optional<Vec2> lastPoint;
    // Runs once a frame and keeps the tap point of the frame before. A control therefore needs two
    // successive checks less than half a pixel apart: a move of 0.4 passes, one of 1 does not. A
    // frame without a tap point clears the memory and the comparison starts over.
    const auto isReady = [&] {
        for (const Handle<SceneObject>& object : FindActive(name)) {
            if (!IsControl(*object) && VisibleRect(*object))
                return true;
        }
        // A control that pulses for attention keeps its middle still.
        const std::optional<Vec2> before = std::exchange(lastPoint, FindTapPoint(name));
        return before && lastPoint && glm::distance(*before, *lastPoint) < 0.5f;
    };
    WaitUntil(isReady, name);
}

void Driver::AwaitGone(std::string_view name) {
    WaitUntil([&] { return !IsVisible(name); }, std::string(name) + " to go");
}

void Driver::Tap(std::string_view name) {
    RequireRunning();
    if (const std::optional<Vec2> point = FindTapPoint(name))
        return Click(*point);
    // Only a failed tap gets this far, and the checks just tell the reasons apart for the message.
    if (FindActive(name).empty())
        throw DriveError("there is no active object called {}", name);
    throw DriveError("{} is {}", name, IsVisible(name) ? "covered, or takes no input" : "out of sight");
}

void Driver::Tap(Vec2 point) {
    Click(ToScreen(point));
}

// Takes a point already in the screen's coordinates, which is why tapping by name skips
// `ToScreen`. The press may make the game quit, and then there is no input left to release.
void Driver::Click(Vec2 screenPoint) {
    GetInput().Press(screenPoint);
    Wait(PressSeconds);
    if (!IsRunning())
        return;
    GetInput().Release(screenPoint);
    Wait(PauseAfterPress);
}

void Driver::Drag(Vec2 from, Vec2 to) {
    // Both ends are converted before the press, so a point off the screen throws without leaving
    // the pointer held down.
    const Vec2 start = ToScreen(from);
    const Vec2 end = ToScreen(to);
    GetInput().Press(start);
    Frame();
    for (int frame = 1; frame <= DragFrames; ++frame) {
        // The cast keeps the division out of integers, where all steps but the last would give 0.
        // The last step is 20/20 and lands exactly on `end`.
        GetInput().Move(Lerp(start, end, static_cast<float>(frame) / DragFrames));
        Frame();
    }
    Wait(PauseAfterPress);
    GetInput().Release(end);
    Wait(PauseAfterPress);
}

void Driver::Wheel(float notches) {
    RequireRunning();
    GetInput().TurnWheel(notches);
    Wait(PauseAfterPress);
}

void Driver::PressKey(Key key) {
    RequireRunning();
    GetInput().PressKey(key);
    Wait(PressSeconds);
    if (!IsRunning())
        return;
    GetInput().ReleaseKey(key);
    Wait(PauseAfterPress);
}

bool Driver::IsVisible(std::string_view name) const {
    RequireRunning();
    return std::ranges::any_of(FindActive(name), [](const auto& object) { return VisibleRect(*object).has_value(); });
}

void Driver::Expect(std::string_view name, std::string_view text) const {
    RequireRunning();
    // Gathers the texts that did not match, for the message alone.
    std::string seen;
    for (const Handle<SceneObject>& object : FindActive(name)) {
        for (const std::string& shown : VisibleTexts(*object)) {
            if (shown == text)
                return;
            seen += fmt::format("{}\"{}\"", seen.empty() ? "" : ", ", shown);
        }
    }
    throw DriveError("{} shows {}, not \"{}\"", name, seen.empty() ? "no text" : seen, text);
}

void Driver::ExpectUnder(Vec2 point, std::string_view name) const {
    RequireRunning();
    for (const Handle<SceneObject>& object : FindActive(name)) {
        if (const std::optional<Rect> rect = VisibleRect(*object); rect && rect->Contains(ToScreen(point)))
            return;
    }
    throw DriveError("{} is not at {}, {}", name, point.x, point.y);
}

std::string Driver::Dump() const {
    RequireRunning();
    return DescribeScreen();
}

Picture Driver::Draw() {
    RequireRunning();
    if (!_window)
        _window =
            std::make_unique<Window>(WindowOptions{.width = _setup.width, .height = _setup.height, .offscreen = true});
    // The device is created on the first picture of each run; the exchange sets the flag in the
    // same step.
    if (!std::exchange(_hasGlDevice, true))
        Rendering().SetDevice(CreateGlDevice());
    Rendering().SetDrawing(true);
    Frame();
    // The game may have quit during the drawn frame, and then there is nothing to capture.
    RequireRunning();
    Rendering().SetDrawing(false);
    return Rendering().Capture();
}

void Driver::Shot(const std::string& pngPath) {
    SavePng(Draw(), pngPath);
}

void Driver::Resize(int width, int height) {
    RequireRunning();
    // Kept in the setup too, so that a later restart opens at the new size.
    _setup.width = width;
    _setup.height = height;
    GetScreen().Resize(width, height);
    Wait(PauseAfterPress);
}

void Driver::Away(double seconds) {
    Quit();
    // The clock moves while no game exists, so the new one meets the whole gap at its start.
    _clock.Advance(seconds);
    Start();
}

void Driver::Reload(std::string_view name) {
    Quit();
    Start();
    // `Frame` goes on stepping the engine but leaves the clock alone. The flag is cleared on
    // failure as well, or a caller that handles the error would go on with a frozen clock.
    _clockStopped = true;
    try {
        Await(name);
    } catch (...) {
        _clockStopped = false;
        throw;
    }
    _clockStopped = false;
}

void Driver::Quit() {
    _application.reset();
    ThrowLoggedErrors();
}

void Driver::RequireRunning() const {
    if (!IsRunning())
        throw DriveError("the game has quit");
}

Vec2 Driver::ToScreen(Vec2 point) const {
    RequireRunning();
    const Vec2 size = GetScreen().Size();
    if (!Rect::FromCorners({}, size).Contains(point))
        throw DriveError("{} {} is off the screen", point.x, point.y);
    // Flips the vertical axis and aims at the middle of the pixel: on a screen 810 high, the point
    // 10, 20 becomes 10.5, 789.5.
    return {point.x + 0.5f, size.y - point.y - 0.5f};
}

// Must be called before the frame that logs the error, since each frame judges its own lines.
void Driver::ExpectError(std::string text) {
    _expectedErrors.push_back({.text = std::move(text)});
}

void Driver::RequireExpectedErrors() const {
    for (const ExpectedError& expected : _expectedErrors)
        if (!expected.logged)
            throw DriveError("the game logged no error with \"{}\"", expected.text);
}

void Driver::ThrowLoggedErrors() {
    if (!_errors)
        return;
    std::string unexpected;
    for (const std::string& line : _errors->Take()) {
        // Matches by substring and credits the first declared text found in the line. The entry
        // stays in the list, so it excuses later lines like it too.
        const auto expected = std::ranges::find_if(
            _expectedErrors, [&](const ExpectedError& error) { return line.find(error.text) != std::string::npos; });
        if (expected != _expectedErrors.end())
            expected->logged = true;
        else
            unexpected += fmt::format("\n  {}", line);
    }
    if (!unexpected.empty())
        throw DriveError("the game logged an error:{}", unexpected);
}

} // namespace ember::drive
