/*
 * Loads the map's scene behind a curtain and keeps the core that runs it. _core is set and the
 * music started only after the curtain has been lifted. Leaving just fades the music out, since
 * the core has to live until the next state runs the action from GetDisposableUnderCurtain.
 */
#include "globalmap/GlobalMapGameState.h"

#include "engine/scene/SceneManager.h"
#include "globalmap/GlobalMapCore.h"
#include "session/AssetHelper.h"
#include "session/Constants.h"
#include "sound/SoundManager.h"
#include "ui/screens/LoadingCover.h"

namespace ember::globalmap {

using ui::LoadingCover::ReportProgress;

Task<> GlobalMapGameState::OnEnter(std::shared_ptr<GameStateBase> from) {
    _core = co_await LoadWithCurtain(from);
    sound::SoundManager::Instance().PlayFadeIn(sound::SoundId::GlobalMapMusic).Forget();
}

Task<std::shared_ptr<GlobalMapCore>> GlobalMapGameState::LoadWithCurtain(std::shared_ptr<GameStateBase> from) {
    co_await ui::LoadingCover::Lower();
    // This waits for the curtain, so the old screen is not seen to go, and comes before the load
    // that replaces the old scene.
    if (from)
        from->GetDisposableUnderCurtain()();
    ReportProgress(0.25f);
    co_await session::AssetHelper::LoadSceneAsync(std::string("Scenes/") + session::Constants::GlobalMapSceneName,
                                                  LoadMode::Single);
    ReportProgress(0.5f);
    const auto core = std::make_shared<GlobalMapCore>(_cityId, _nextCityId);
    co_await core->Initialize();
    ReportProgress(0.9f);
    ReportProgress(1);
    // The start-up's loading screen goes at once; only the curtain fades.
    co_await ui::LoadingCover::Lift(false);
    co_return core;
}

Task<> GlobalMapGameState::OnExit() {
    sound::SoundManager::Instance().StopFadeOut(sound::SoundId::GlobalMapMusic).Forget();
    return {};
}

Action GlobalMapGameState::GetDisposableUnderCurtain() {
    // The action is bound to a core that this state owns, so the state has to outlive the call, as
    // `from` does in LoadWithCurtain.
    return _core ? Bind<&GlobalMapCore::Dispose>(_core.get()) : Action();
}

} // namespace ember::globalmap
