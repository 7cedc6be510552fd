/*
 * Runs one loading step: wait for the parents, do the work, then mark it complete and publish
 * that. An exception from LoadInternal skips the last two, so children keep waiting.
 */
#include "session/loading/GameLoaderBase.h"

#include "base/Log.h"
#include "engine/Waits.h"
#include "foundation/GlobalEventManager.h"

#include <algorithm>

namespace ember::session {

void GameLoaderBase::AddParent(std::initializer_list<const GameLoaderBase*> parents) {
    _parentLoaders.insert(_parentLoaders.end(), parents.begin(), parents.end());
}

Task<> GameLoaderBase::Load() {
    // A loader without parents passes at once. Loaders that wait for each other in a circle would
    // never start.
    co_await WaitUntil(Bind<&GameLoaderBase::AreParentsLoaded>(this));
    Log::Info("GameLoader [{0}] start {1}", "GameLoaderBase", _stepId);
    co_await LoadInternal();
    SetComplete();
    Log::Info("GameLoader [{0}] end {1}", "GameLoaderBase", _stepId);
}

bool GameLoaderBase::AreParentsLoaded() const {
    return std::ranges::all_of(_parentLoaders, [](const auto& parent) { return parent->IsLoaded(); });
}

void GameLoaderBase::SetComplete() {
    // Must precede the event, because GameLoadingState counts IsLoaded while handling it.
    _isLoaded = true;
    GlobalEventManager::Publish(GameLoaderCompletedEvent{*this});
}

} // namespace ember::session
