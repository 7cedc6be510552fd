/*
 * Turns the time between updates into whole frame rates and keeps the latest 3600 in a ring. State
 * events empty the ring and set the lock that stops sampling, from the start of a state's exit
 * until a state other than `GameLoadingState` has been entered.
 */
#include "session/FpsManager.h"

#include "base/Clock.h"
#include "base/Numeric.h"
#include "engine/Engine.h"
#include "session/GameLoopHelper.h"
#include "session/loading/GameLoadingState.h"

#include <algorithm>

namespace ember::session {

FpsManager::FpsManager() {
    Reset();
    GameLoopHelper::AddOnUpdateListener(Bind<&FpsManager::Sample>(this));
    GlobalEventManager::Subscribe(*this);
}

void FpsManager::Dispose() {
    GameLoopHelper::RemoveOnUpdateListener(Bind<&FpsManager::Sample>(this));
    GlobalEventManager::Unsubscribe(*this);
}

int FpsManager::GetMedianFPS() {
    const size_t count = std::min(_current, Length);
    if (count == 0)
        return -1;
    // Selecting reorders the elements, so it works on a copy. With an even count the upper middle
    // is returned: 30 and 60 give index 1, hence 60.
    const auto end = std::copy_n(_fpsArray.begin(), count, _sortedFpsArray.begin());
    const auto middle = _sortedFpsArray.begin() + count / 2;
    std::nth_element(_sortedFpsArray.begin(), middle, end);
    return *middle;
}

void FpsManager::Reset() {
    _current = 0;
    _lastFrameTime = Engine::Current().GetClock().ElapsedSeconds();
}

void FpsManager::OnEvent(const OnGameStateEnterFinishedEvent& event) {
    _lockedByState = dynamic_cast<const GameLoadingState*>(event.GameState) != nullptr;
    _current = 0;
}

void FpsManager::OnEvent(const OnGameStateExitStartedEvent&) {
    _lockedByState = true;
    _current = 0;
}

void FpsManager::Sample() {
    // The time moves on even while locked, so the first sample after a load spans one frame and
    // not the whole load.
    const double now = Engine::Current().GetClock().ElapsedSeconds();
    const double seconds = now - std::exchange(_lastFrameTime, now);
    if (!_lockedByState)
        _fpsArray[_current++ % Length] = seconds > 0 ? SaturatingCast<int16_t>(RoundHalfAwayFromZero(1 / seconds)) : 0;
}

} // namespace ember::session
