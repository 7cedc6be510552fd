/*
 * Moves the game into a city, through its start cutscene when one is due, and loads the city
 * behind the loading cover. A state that enters lowers the cover, runs the disposal handed over by
 * the state before it, and then loads what it needs itself. Leaving a city saves it but keeps its
 * root, which the next state disposes once the cover is down.
 */
#include "city/root/CityGameStates.h"

#include "adventure/AdventureManager.h"
#include "base/Log.h"
#include "city/config/AllCityConfigs.h"
#include "city/config/CityConfig.h"
#include "city/economy/CityCommands.h"
#include "city/economy/CityState.h"
#include "city/root/CityCore.h"
#include "city/root/SimulationFactory.h"
#include "city/simulation/City.h"
#include "cutscenes/CutsceneConfig.h"
#include "cutscenes/CutsceneQueueAction.h"
#include "engine/scene/SceneManager.h"
#include "session/ActionQueue.h"
#include "session/AssetHelper.h"
#include "session/Configs.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"
#include "session/requirements/RequirementCheckerManager.h"
#include "ui/screens/LoadingCover.h"

namespace ember::city {
namespace {

using session::GameSession;
using ui::LoadingCover::ReportProgress;

// Fits the root's share between the 0.2 reported before it starts and the 0.9 reported after it: a
// share of 0.5 gives 0.55.
void ReportRootProgress(float share) {
    ReportProgress(share * 0.7f + 0.2f);
}

bool HasSavedSnapshot(std::string_view cityId) {
    const CityState* record = GameSession::GetPlayerProgress().CitiesState.GetCityState(cityId);
    return record && record->HasState();
}

} // namespace

Task<> GoToCity() {
    const std::string cityId = GameSession::GetPlayerProgress().CitiesState.CurrentCityId();
    EnterCity(*co_await GameSession::GetConfigs().AllCitiesConfig().LoadCityConfig(cityId));
}

void EnterCity(const CityConfig& config) {
    const cutscenes::CityCutscenesConfig* cutscenes = config.Cutscenes();
    if (!cutscenes || !cutscenes->HasCityStartCutscene() ||
        GameSession::GetPlayerProgress().CitiesState.CityStarted()) {
        GameSession::SetState(std::make_shared<CityGameState>(config.Id()));
        return;
    }
    const cutscenes::CutsceneConfig& start = *cutscenes->CityStart();
    CityCutsceneState::Cutscene cutscene{std::make_shared<cutscenes::CutsceneQueueAction>(&start),
                                         start.IsDedicatedCutscene() ? start.CustomEnvironment()
                                                                     : AssetRef<Template>()};
    GameSession::SetState(std::make_shared<CityCutsceneState>(std::move(cutscene), [cityId = config.Id()] {
        // Runs after the cutscene, so a game that quits midway has not yet completed the start.
        // The id is captured by value because the callback outlives this call.
        CompleteCityStartCommand(cityId).Execute();
        GameSession::SetState(std::make_shared<CityGameState>(cityId));
    }));
}

Task<> CityGameState::OnEnter(std::shared_ptr<GameStateBase> from) {
    _core = co_await LoadWithCurtain(from);
    const CitiesState& cities = GameSession::GetPlayerProgress().CitiesState;
    _resumeEnd = cities.CityEnding() && cities.CurrentCityId() == _cityId;
}

Task<std::shared_ptr<CityCore>> CityGameState::LoadWithCurtain(std::shared_ptr<GameStateBase> from) {
    co_await ui::LoadingCover::Lower();
    if (from)
        from->GetDisposableUnderCurtain()();
    GameSession::GetManager<session::RequirementCheckerManager>().InstallLogicChecker();
    // Without a snapshot there is nothing to set aside, so the first failure is already thrown.
    // The second try passes false, which keeps a failing city from being retried forever.
    std::shared_ptr<CityCore> core = co_await LoadCity(HasSavedSnapshot(_cityId));
    if (!core)
        core = co_await LoadCity(false);
    ReportProgress(0.9f);
    ReportProgress(1);
    co_await ui::LoadingCover::Lift();
    co_return core;
}

// Whatever stops a saved city from starting would stop it at every launch, so a first failure sets the file aside
// and the city begins anew on a fresh scene. Null then; a second failure is the content's and goes on.
Task<std::shared_ptr<CityCore>> CityGameState::LoadCity(bool mayBeginAnew) {
    const CityConfig* config = co_await GameSession::GetConfigs().AllCitiesConfig().LoadCityConfig(_cityId);
    ReportProgress(0.15f);
    co_await session::AssetHelper::LoadSceneAsync(config->Scene().Key(), LoadMode::Single);
    ReportProgress(0.2f);
    const auto core = std::make_shared<CityCore>(_cityId);
    try {
        co_await core->Initialize(Bind<&ReportRootProgress>());
        co_return core;
    } catch (const CancelledError&) {
        // A cancelled load says nothing about the saved city, so it must not reach the handler
        // below, which would cost the player the snapshot.
        throw;
    } catch (const std::exception& error) {
        if (!mayBeginAnew)
            throw;
        Log::Error("Failed to start the saved city {}! Creating new city...", _cityId);
        Log::Error("{}", error.what());
    }
    SimulationFactory::Abandon(_cityId);
    co_return nullptr;
}

void CityGameState::OnUpdate() {
    _core->Update();
    // The flag is cleared before the call, so the end is started once although this runs at every
    // update.
    if (std::exchange(_resumeEnd, false))
        _core->FinishCity();
}

void CityGameState::OnLateUpdate() {
    _core->LateUpdate();
}

Task<> CityGameState::OnExit() {
    // Stopping comes before the save, so that whatever it changes in the city is in the snapshot.
    if (adventure::AdventureManager* land = adventure::AdventureManager::Of(_cityId))
        land->Stop();
    _core->GetCity().Save();
    _core->LateUpdate();
    return {};
}

Action CityGameState::GetDisposableUnderCurtain() {
    // Empty when the load did not finish. The action binds a raw pointer, so it must run while
    // this state still holds the root; the next state's `from` keeps it alive until then.
    return _core ? Bind<&CityCore::Dispose>(_core.get()) : Action();
}

Task<> CityCutsceneState::OnEnter(std::shared_ptr<GameStateBase> from) {
    co_await ui::LoadingCover::Lower();
    if (from)
        from->GetDisposableUnderCurtain()();
    ReportProgress(0.5f);
    if (!IsDedicatedCutscene()) {
        if (_cutscene)
            Log::Error("Trying to play not dedicated cutscene from CityCutsceneState");
        // With nothing of its own to show, the cover stays down for the next state, which lifts it: lifted here, it
        // would show the city that has been put away.
        PlayCutsceneAction().Forget();
        co_return;
    }
    co_await session::AssetHelper::LoadSceneAsync(_cutscene->Environment.Key(), LoadMode::Single);
    ReportProgress(1);
    co_await ui::LoadingCover::Lift();
    // Not awaited, so the state has entered while the cutscene is still playing, and does not wait
    // for a callback that replaces it.
    PlayCutsceneAction().Forget();
}

Task<> CityCutsceneState::PlayCutsceneAction() {
    // Without a dedicated cutscene the callback runs straight away; with one, it waits for the
    // end.
    if (IsDedicatedCutscene())
        co_await _cutscene->QueueAction->Execute();
    _setNextStateCallback();
}

} // namespace ember::city
