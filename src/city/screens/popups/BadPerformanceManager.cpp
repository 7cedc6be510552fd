/*
 * Lowers the graphics quality, or offers to, when the median frame rate is poor. A per-frame
 * update drives two paths: one measures a cutscene while automatic quality is on, the other looks
 * about once a minute outside loading and cutscenes. Game state events open and close the
 * measuring and lock the second path during transitions. An offer goes through the tutorial queue
 * and keeps that path locked until its action reports its end.
 */
#include "city/screens/popups/BadPerformanceManager.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "city/root/CityGameStates.h"
#include "city/screens/popups/BadPerformanceUI.h"
#include "engine/Engine.h"
#include "foundation/TimeHelper.h"
#include "session/FpsManager.h"
#include "session/GameLoopHelper.h"
#include "session/GameSession.h"
#include "session/commands/SettingsCommands.h"
#include "session/loading/GameLoadingState.h"
#include "session/progress/PlayerProgress.h"
#include "tutorial/TutorialActionQueueManager.h"

namespace ember::city {
namespace {

using namespace session;

// In seconds.
constexpr double TimeStep = 60;
constexpr double AutoDetectionTime = 10;
// A median at one of these limits is already too low.
constexpr int AutoDetectionFpsLimit = 25;
constexpr int LimitedLowFps = 27;
// With LimitFps on, a median of 27 is low and 28 is not; with it off, the same goes for 47 and 48.
constexpr int UnlimitedLowFps = 47;
constexpr int MaxPopupShowingsCount = 3;
// The milliseconds to wait after a declined offer: when it was counted, and when the count is 0.
constexpr int64_t FirstDelay = 86'400'000;
// The two delays are one day and three days.
constexpr int64_t SecondDelay = 259'200'000;

const SettingsState& Settings() {
    return GameSession::GetPlayerProgress().SettingsState;
}

const BadPerformanceState& Record() {
    return GameSession::GetPlayerProgress().BadPerformanceState;
}

FpsManager& Fps() {
    return GameSession::GetManager<FpsManager>();
}

double Now() {
    return Engine::Current().GetClock().ElapsedSeconds();
}

// High becomes Medium, and Medium becomes Low. Low stays Low, so the result can equal the current
// quality.
GraphicsQuality OneStepLower() {
    return Settings().GraphicsQuality == GraphicsQuality::High ? GraphicsQuality::Medium : GraphicsQuality::Low;
}

} // namespace

BadPerformanceManager::BadPerformanceManager() : _time(Now()) {
    // Update serves both paths, so neither runs without this listener.
    if (Record().PopupShowingsCount < MaxPopupShowingsCount)
        GameLoopHelper::AddOnUpdateListener(Bind<&BadPerformanceManager::Update>(this));
    GlobalEventManager::Subscribe(*this);
}

void BadPerformanceManager::Dispose() {
    GlobalEventManager::Unsubscribe(*this);
    GameLoopHelper::RemoveOnUpdateListener(Bind<&BadPerformanceManager::Update>(this));
}

void BadPerformanceManager::OnEvent(const OnGameStateEnterFinishedEvent& event) {
    _loadingState = dynamic_cast<const GameLoadingState*>(event.GameState) != nullptr;
    _cutsceneState = dynamic_cast<const CityCutsceneState*>(event.GameState) != nullptr;
    _lockedByState = _loadingState || _cutsceneState;
    // Samples of one state must not be judged as those of the next. Entering a state also replaces
    // the lock that the previous exit set.
    _detection.reset();
}

void BadPerformanceManager::OnEvent(const OnGameStateExitStartedEvent&) {
    _lockedByState = true;
    // Judges a cutscene that ends before the full ten seconds by its latest median. If the time
    // had already run out, the detection is empty and nothing is judged twice.
    if (_cutsceneState && Settings().AutoQuality && _detection)
        DetectTargetQuality();
}

void BadPerformanceManager::Update() {
    if (_loadingState)
        return;
    QualityAutoDetection();
    // The order matters. CheckTimeStep records the look it allows, so the locks come before it and
    // do not use up the minute; a refusal by a check after it means waiting for the next one.
    if (_lockedByState || _locked || Record().Disabled || CheckPopupShowingsLimit() || CheckTimeStep() ||
        CheckCurrentGraphicsQuality() || CheckPopupShowingDelay() || CheckLowFps())
        return;
    LowerQualityOrOffer();
}

void BadPerformanceManager::QualityAutoDetection() {
    if (!_cutsceneState || !Settings().AutoQuality)
        return;
    // The first frame only notes the start; the median is read from the next frame on.
    if (!_detection) {
        _detection = Detection{Now()};
        return;
    }
    _detection->medianFps = Fps().GetMedianFPS();
    if (Now() - _detection->startTime >= AutoDetectionTime)
        DetectTargetQuality();
}

// Either command switches automatic quality off. A cutscene that left no samples counts as slow.
void BadPerformanceManager::DetectTargetQuality() {
    // Emptied before the command runs, so that this measurement cannot be judged again. A median
    // of 25 lowers the quality, while 26 keeps it.
    const int median = std::exchange(_detection, std::nullopt)->medianFps;
    if (median <= AutoDetectionFpsLimit) {
        Log::Info("Auto quality detection: low (median fps: {0})", median);
        SetGraphicsQualityCommand(OneStepLower(), /*isUserAction=*/false).Execute();
    } else {
        Log::Info("Auto quality detection: medium or high (median fps: {0})", median);
        DisableAutoGraphicsQualityCommand().Execute();
    }
}

void BadPerformanceManager::LowerQualityOrOffer() {
    if (Record().AllowAutoQualityChange) {
        SetGraphicsQualityCommand(OneStepLower(), /*isUserAction=*/false).Execute();
        return;
    }
    // Set before queueing and cleared by the action's dispose callback, so a second offer cannot
    // be queued meanwhile. CheckLowFps goes along to be asked again when the offer's turn comes,
    // as the frame rate may have recovered.
    _locked = true;
    GameSession::GetManager<tutorial::TutorialActionQueueManager>().AddAction(std::make_shared<BadPerformanceAction>(
        OneStepLower(), Action{this, [this] { _locked = false; }}, Bind<&BadPerformanceManager::CheckLowFps>()));
}

bool BadPerformanceManager::CheckPopupShowingsLimit() {
    if (Record().PopupShowingsCount < MaxPopupShowingsCount)
        return false;
    // The count can reach the limit during the session, and from then on the per-frame work stops.
    GameLoopHelper::RemoveOnUpdateListener(Bind<&BadPerformanceManager::Update>(this));
    return true;
}

bool BadPerformanceManager::CheckTimeStep() {
    const double now = Now();
    // For example, with no samples at 100 the last look is put at 40. If they are ready at 100.1,
    // the look happens at once, and the next is due at 160.1.
    if (!Fps().IsReady()) {
        // The first look is due as soon as there are samples enough.
        _time = now - TimeStep;
        return true;
    }
    if (now < _time + TimeStep)
        return true;
    _time = now;
    return false;
}

bool BadPerformanceManager::CheckCurrentGraphicsQuality() {
    // There is no lower step to offer.
    return Settings().GraphicsQuality == GraphicsQuality::Low;
}

bool BadPerformanceManager::CheckPopupShowingDelay() {
    // Compared in milliseconds. With a count of 1, an offer is held back until 86,400,000 after
    // the recorded time and allowed from that very moment.
    const int64_t delay = Record().PopupShowingsCount > 0 ? FirstDelay : SecondDelay;
    return TimeHelper::NowTotalSeconds() * 1000 - delay < Record().LastPopupShowingTime;
}

bool BadPerformanceManager::CheckLowFps() {
    // Too few samples count as nothing to do, so a pending offer is dropped as well.
    return !Fps().IsReady() || Fps().GetMedianFPS() > (Settings().LimitFps ? LimitedLowFps : UnlimitedLowFps);
}

} // namespace ember::city
