/*
 * Gives the parts of a running adventure one place to reach services, city data and observable
 * state. Services set by the manager are plain pointers that may be null, so the methods here test
 * them before use; session managers are looked up at each call. The ready blockers feed a flag,
 * and the flag in turn posts the city's news.
 */
#include "adventure/AdventureContext.h"

#include "adventure/AdventureManager.h"
#include "adventure/heroes/TasksManager.h"
#include "adventure/map/EntitiesPathController.h"
#include "adventure/map/IAdventureMap.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/simulation/City.h"
#include "city/viewmodels/CityNews.h"
#include "city/viewmodels/SimulationEvents.h"
#include "foundation/TimeHelper.h"
#include "session/GameSession.h"
#include "session/requirements/RequirementCheckerManager.h"

namespace ember::adventure {

AdventureContext::AdventureContext(AdventureState& state, const AdventureRuntimeConfig& config,
                                   city::InputController* inputController, city::CameraController* cameraController,
                                   ui::UiManager* uiManager, const city::ISimulationObserver& simulationObserver,
                                   std::string cityId)
    : _state(&state),
      _inputController(inputController),
      _cameraController(cameraController),
      _uiManager(uiManager),
      _simulationObserver(&simulationObserver),
      _cityId(std::move(cityId)),
      _adventureConfig(&config) {
    _cityVisibility.SetValue(true);
    if (session::GameSession::HasManager<city::CityCoresManager>())
        _cityCore = session::GameSession::GetManager<city::CityCoresManager>().TryGet(_cityId);
    _citizens.SetValue(simulationObserver.GetCitizenCount());
    // Without a simulation the capacity stays 0; it is read only here and does not follow later
    // changes.
    if (_cityCore && _cityCore->HasSimulation())
        _citizensCapacity = _cityCore->GetCity().CitizensCountLimit();
    // Invoked at once while the list is empty, so the flag starts as false and the subscriber
    // below has nothing to post. With 2 blockers in the list it becomes true.
    _readyBlockers.SubscribeToChangeAndInvoke([this] { _hasReadyBlockers.SetValue(_readyBlockers.Count() > 0); });
    // The city's construction news covers the land's obstacles too.
    _hasReadyBlockers.SubscribeAndInvoke([](bool ready) {
        if (ready)
            city::PostNews(city::CityNews::Construction);
    });
}

// Cancels before the members are destroyed, so that work linked to the token learns that the
// context is going.
AdventureContext::~AdventureContext() {
    _cancellationTokenSource.Cancel();
}

int64_t AdventureContext::Timestamp() const {
    return TimeHelper::NowTotalSeconds();
}

session::RequirementCheckerManager& AdventureContext::Checker() const {
    return session::GameSession::GetManager<session::RequirementCheckerManager>();
}

MapGrid* AdventureContext::Grid() const {
    return _map ? &_map->Grid() : nullptr;
}

advisor::AdvisorManager* AdventureContext::AdvisorManager() const {
    using session::GameSession;
    return GameSession::HasManager<advisor::AdvisorManager>() ? &GameSession::GetManager<advisor::AdvisorManager>()
                                                              : nullptr;
}

// The steps and the token are taken by value, so the coroutine keeps them while it waits. Nothing
// of the context is touched after the wait begins.
Task<bool> AdventureContext::ExecuteAdvisorAsync(advisor::AdvisorSequence actions, ember::CancellationToken token) {
    advisor::AdvisorManager* advisor = AdvisorManager();
    if (!advisor)
        co_return false;
    co_return co_await advisor->Execute(std::move(actions), token);
}

void AdventureContext::FocusToObjectives(bool adventure) {
    if (_manager)
        _manager->FocusToObjectives(adventure);
}

// Either controller may be null, so each is tested on its own; the path goes first, then the
// tasks.
void AdventureContext::CancelTasksAndPath() {
    if (_entitiesPathController)
        _entitiesPathController->CancelPath();
    if (_tasksManager)
        _tasksManager->CancelTasks();
}

void AdventureContext::Release() {
    _cityVisibility.Dispose();
    _readyBlockers.Dispose();
    _citizens.Dispose();
}

} // namespace ember::adventure
