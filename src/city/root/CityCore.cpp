/*
 * Brings a city up in a fixed order, steps it frame by frame, writes it to the player's progress
 * and takes it down again. Loading fills the members one after another, and later steps read what
 * earlier ones made: the quests, the land and the view all depend on the simulation. A save asked
 * for by the city only raises a flag that the end of a frame acts on, while a pause or a quit
 * writes at once. Disposal does its work once and copes with a city that came up only in part.
 * Finishing a city passes control to a game state whose callback leads to the global map.
 */
#include "city/root/CityCore.h"

#include "adventure/AdventureConfig.h"
#include "adventure/AdventureContext.h"
#include "adventure/AdventureManager.h"
#include "adventure/map/AdventureMap.h"
#include "base/Log.h"
#include "city/config/AllCityConfigs.h"
#include "city/config/CityConfig.h"
#include "city/config/CityRuntimeConfig.h"
#include "city/economy/CityChecker.h"
#include "city/economy/CityCommands.h"
#include "city/economy/CityState.h"
#include "city/economy/RunningCities.h"
#include "city/effects/CitySoundController.h"
#include "city/effects/EffectsManager.h"
#include "city/root/CityCoresManager.h"
#include "city/root/CityGameStates.h"
#include "city/root/CitySimulation.h"
#include "city/root/OfflineReport.h"
#include "city/root/SimulationFactory.h"
#include "city/screens/main/CityMainUI.h"
#include "city/screens/notifications/CityNotificationsManager.h"
#include "city/view/CameraController.h"
#include "city/view/CityViewController.h"
#include "city/view/DefrostZonesController.h"
#include "city/view/InputController.h"
#include "city/viewmodels/CityViewModel.h"
#include "city/viewmodels/SimulationObserver.h"
#include "cutscenes/CutsceneConfig.h"
#include "cutscenes/CutsceneQueueAction.h"
#include "engine/FrameTime.h"
#include "engine/canvas/Canvas.h"
#include "engine/scene/SceneManager.h"
#include "foundation/AsyncTaskExtensions.h"
#include "foundation/SceneExtensions.h"
#include "globalmap/GlobalMapGameState.h"
#include "quests/QuestActions.h"
#include "quests/QuestCommands.h"
#include "quests/QuestsModel.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/Configs.h"
#include "session/GameLoopHelper.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"
#include "shop/screens/BankUI.h"
#include "ui/UiManager.h"

namespace ember::city {
namespace {

using session::GameSession;
namespace GameLoopHelper = session::GameLoopHelper;

constexpr char NextCityId[] = "city2";

const AllCityConfigs& Catalogue() {
    return GameSession::GetConfigs().AllCitiesConfig();
}

// Completing a city towards itself would wipe its record.
void MoveOnFrom(const std::string& cityId) {
    // Takes back the mark that FinishCity set, now that the ending has been played through.
    SetCityEndingCommand(cityId, false).TryExecute();
    // With "city2" as the finished city, or with no such city in the catalogue, the completion is
    // skipped but the global map still opens.
    if (cityId != NextCityId && Catalogue().IsCityExists(NextCityId))
        CompleteCityCommand(cityId, NextCityId).Execute();
    GameSession::SetState(std::make_shared<globalmap::GlobalMapGameState>(cityId, NextCityId));
}

// An end cutscene over the city plays in it, bypassing the queue; one with a scene of its own plays in the
// city-cutscene state. Either way the global map follows.
Task<> PlayOverCityThenMoveOn(std::shared_ptr<cutscenes::CutsceneQueueAction> action, std::string cityId) {
    // The action and the id are held by value because FinishCity forgets this task and returns
    // while the cutscene is still playing.
    co_await action->Execute();
    GameSession::SetState(std::make_shared<CityCutsceneState>(std::nullopt, [cityId] { MoveOnFrom(cityId); }));
}

} // namespace

// The second initializer reads the member, not the parameter, which has been moved from by then.
// This relies on `_cityId` being declared before `_isFirstCity`.
CityCore::CityCore(std::string cityId) : _cityId(std::move(cityId)), _isFirstCity(Catalogue().IsFirstCity(_cityId)) {
    GameSession::GetManager<CityCoresManager>().Add(*this);
}

CityCore::~CityCore() {
    // An exception that left a destructor would end the program. After an earlier Dispose this
    // call does nothing.
    Log::Guarded([this] { Dispose(); });
}

Task<> CityCore::Initialize(ProgressCallback progressCallback) {
    try {
        co_await Load(progressCallback);
    } catch (...) {
        // Undoes whatever part of the loading was done, then lets the caller see the original
        // failure.
        Dispose();
        throw;
    }
}

Task<> CityCore::Load(ProgressCallback progressCallback) {
    _cityConfig = co_await Catalogue().LoadCityConfig(_cityId);
    _soundController = std::make_unique<CitySoundController>(_cityConfig->SoundConfig());
    _soundController->StartAmbient();
    _cityChecker = std::make_unique<CityChecker>(_cityId);
    _cityChecker->Initialize();
    // News of the city as it was found waits for the main screen.
    const NotificationsPause pause;
    // Tells the quests and the offline step below whether the city starts from scratch. The pause
    // above is a local, so it lasts until this coroutine ends, even by an exception.
    const bool isNew = InitializeSimulation();
    // The camera and the input come before the land, because StartAdventure hands both to its
    // manager.
    _camera = SceneExtensions::RequireInScene<CameraController>();
    _inputManager = std::make_unique<InputController>(*this);
    progressCallback(0.1f);
    // The land and the quest book hear of what the city does while the player was away.
    co_await StartAdventure();
    progressCallback(0.4f);
    InitializeQuests(isNew);
    // Asked after InitializeQuests, so that for a new city with a quest board the state read here
    // is the one already cleared.
    if (quests::ShowHeroesNoQuestWillShow(
            GetCity(), _cityConfig->QuestBoard(),
            Required(GameSession::GetPlayerProgress().CitiesState.GetCityState(_cityId)).GetQuestsState()))
        GetCity().Save();
    progressCallback(0.5f);
    InitializeOffline(isNew);
    progressCallback(0.6f);
    co_await InitCityView();
    progressCallback(0.8f);
    if (_adventure)
        _adventure->Start();
    progressCallback(0.9f);
    // Has to follow InitCityView: the centre is worked out from the city view and the train's
    // building in it.
    InitCamera();
    GameSession::GetManager<EffectsManager>().Initialize(*this);
    _soundController->SetCityViewModel(ViewModel());
    co_await OpenMainScreen();
    // Subscribing comes last, so a pause, a quit or a battle event cannot reach a city that is
    // half loaded. Dispose removes all three registrations, whether or not loading got this far.
    GlobalEventManager::Subscribe(*this);
    GameLoopHelper::AddOnAppPauseListener(Bind<&CityCore::OnApplicationPaused>(this));
    GameLoopHelper::AddOnApplicationQuit(Bind<&CityCore::OnApplicationQuit>(this));
    progressCallback(1);
}

bool CityCore::InitializeSimulation() {
    // The city's record must exist already; a missing one ends the loading with an exception. A
    // record without a state of its own is built from the previous state alone.
    const CityState& record = Required(GameSession::GetPlayerProgress().CitiesState.GetCityState(_cityId));
    SimulationFactory::Result created =
        record.HasState() ? SimulationFactory::Create(*_cityConfig, record.State(), record.PreviousState())
                          : SimulationFactory::Create(*_cityConfig, record.PreviousState());
    _simulation = std::move(created.Simulation);
    // From here on a save raised by the city goes through SaveSimulationState, which only notes
    // the request. Dispose unbinds the same handler.
    GetCity().OnSave += Bind<&CityCore::SaveSimulationState>(this);
    _simulationObserver = std::make_unique<SimulationObserver>(GetCity());
    GameSession::GetManager<RunningCities>().Add(GetCity());
    return created.IsNew;
}

// A new city starts its quests afresh; its taken milestones stay.
void CityCore::InitializeQuests(bool newCity) {
    // Without a board the quests model stays null, which Update and Dispose allow for.
    const quests::QuestBoardConfig* board = _cityConfig->QuestBoard();
    if (!board)
        return;
    if (newCity)
        quests::ClearAllQuestsCommand(_cityId).Execute();
    // The context is given a plain pointer to the observer and does not own it, so Dispose must
    // end the quests model before it frees the observer.
    _questObserveContext = std::make_unique<quests::QuestObserveContext>(
        quests::QuestObserveContext{board, _cityId, _simulationObserver.get()});
    _questsModel = std::make_unique<quests::QuestsModel>(*_questObserveContext);
    _questsModel->Initialize();
}

Task<> CityCore::InitCityView() {
    _cityView = SceneExtensions::RequireInScene<CityViewController>();
    co_await _cityView->Initialize(this);
    // The zones are optional, unlike the city view, and are given the view only once it has
    // finished initializing.
    if (const auto zones = Scenes().FindComponent<DefrostZonesController>())
        zones->Initialize(*_cityView);
}

// The land round the city with its entities, as the city's record says play has left them.
Task<> CityCore::StartAdventure() {
    // A scene without a map is no failure: `_adventure` stays null, loading goes on, and the frame
    // methods and LandCanvas test for it.
    if (!Scenes().FindComponent<adventure::AdventureMap>()) {
        Log::Warning("[CityCore] Not found AdventureMap.");
        co_return;
    }
    const CityState& record = Required(GameSession::GetPlayerProgress().CitiesState.GetCityState(_cityId));
    // The manager is handed the camera, the input and the observer without owning them. They must
    // outlive it, so Dispose releases the land before it resets the observer.
    _adventure = std::make_unique<adventure::AdventureManager>(record.GetAdventureState(),
                                                               *GetCity().Config().Adventure, _camera.Get(),
                                                               _inputManager.get(), *_simulationObserver, _cityId);
    co_await _adventure->InitializeAsync();
}

Task<> CityCore::OpenMainScreen() {
    _ui = co_await GameSession::GetUiManager().GetOrCreateUiAsync<CityMainUI>(std::make_shared<CityMainUIModel>(*this));
}

// A root that is still loading when the game quits outlives the session.
void CityCore::Dispose() {
    // The flag is set before any work is done, so a nested call or the destructor's later one
    // returns here.
    if (std::exchange(_disposed, true))
        return;
    // Calls off first what StartBattle has under way, since its asset loads and its fights run on
    // this token.
    _cts.Cancel();
    if (GameSession::HasManager<EffectsManager>())
        GameSession::GetManager<EffectsManager>().Release();
    if (GameSession::HasManager<CityCoresManager>())
        GameSession::GetManager<CityCoresManager>().Remove(*this);
    GlobalEventManager::Unsubscribe(*this);
    GameLoopHelper::RemoveAppPauseListener(Bind<&CityCore::OnApplicationPaused>(this));
    GameLoopHelper::RemoveOnApplicationQuit(Bind<&CityCore::OnApplicationQuit>(this));

    // The map goes first, then the world of its entities; their work is called off before anything is freed.
    if (const auto adventure = std::exchange(_adventure, nullptr))
        adventure->Release();
    // The exchange empties the member before the clean-up runs, so code reached from it finds null
    // and not an object being taken apart.
    if (const auto sounds = std::exchange(_soundController, nullptr))
        sounds->Dispose();
    // The save handler is unbound before the simulation is disposed, so nothing in that disposal
    // can ask for a save. The object itself is kept until the quests and the observer built on it
    // are gone.
    if (_simulation) {
        if (GameSession::HasManager<RunningCities>())
            GameSession::GetManager<RunningCities>().Remove(GetCity());
        GetCity().OnSave -= Bind<&CityCore::SaveSimulationState>(this);
        _simulation->Dispose();
    }
    if (const auto questBook = std::exchange(_questsModel, nullptr))
        questBook->Dispose();
    _simulationObserver.reset();
    _simulation.reset();
    if (const auto checker = std::exchange(_cityChecker, nullptr))
        checker->Dispose();
    if (_ui && GameSession::Started())
        _ui->CloseUI();
}

void CityCore::Update() {
    if (_isBattle)
        return;
    // The exchange returns the old value, so the extra step runs while the flag is still false and
    // is skipped once it is set. Frames under a battle return earlier and leave it untouched.
    if (!std::exchange(_running, true))
        StepTicksOfComingUp();
    // The simulation moves first, so the land and the quests see this frame's city and not the
    // last one's.
    UpdateCityProcessor(UpdateMode::Precise);
    if (_adventure)
        _adventure->Update();
    if (_questsModel)
        _questsModel->Update(Time().DeltaTime());
}

void CityCore::LateUpdate() {
    if (_isBattle)
        return;
    InputManager().Update();
    if (_adventure)
        _adventure->LateUpdate();
    // Runs after Update, so three requests in one frame cost a single write. A request made under
    // a battle waits for the first frame after it.
    if (_citySaveRequested)
        SaveNow();
}

const CityConfig& CityCore::GetCityConfig() const {
    return Required(_cityConfig);
}

CitySimulation& CityCore::Simulation() const {
    return Required(_simulation);
}

City& CityCore::GetCity() const {
    return Simulation().GetCity();
}

CityViewModel& CityCore::ViewModel() const {
    return Required(Simulation().ViewModel());
}

InputController& CityCore::InputManager() const {
    return Required(_inputManager);
}

CitySoundController& CityCore::SoundController() const {
    return Required(_soundController);
}

Handle<Canvas> CityCore::LandCanvas() const {
    return _adventure ? _adventure->Context().WorldCanvas() : Handle<Canvas>();
}

Handle<BuildingView> CityCore::GetBuildingView(std::string_view buildingId) const {
    // The simulation is tested too, because ViewModel throws without one and the view's handle is
    // not cleared by Dispose.
    return _cityView && _simulation ? _cityView->GetBuilding(ViewModel().GetBuilding(buildingId).get()) : nullptr;
}

void CityCore::FinishCity() {
    // An end played again after a quit has been reported once already.
    if (!GameSession::GetPlayerProgress().CitiesState.CityEnding())
        services::AnalyticsHelper::CityCompleteAdjust();
    // Must come after the test above, which reads this mark. A quit during the cutscene leaves it
    // set, since only MoveOnFrom clears it.
    SetCityEndingCommand(_cityId, true).TryExecute();
    const cutscenes::CityCutscenesConfig* cutscenes = GetCityConfig().Cutscenes();
    const cutscenes::CutsceneConfig* end = cutscenes ? cutscenes->CityEnd() : nullptr;
    // An end cutscene without its own scene takes this branch. One with its own scene, or no
    // cutscene at all, goes on to the state below.
    if (end && !end->IsDedicatedCutscene()) {
        PlayOverCityThenMoveOn(std::make_shared<cutscenes::CutsceneQueueAction>(end), _cityId).Forget();
        return;
    }
    std::optional<CityCutsceneState::Cutscene> cutscene;
    if (end)
        cutscene = CityCutsceneState::Cutscene{std::make_shared<cutscenes::CutsceneQueueAction>(end),
                                               end->CustomEnvironment()};
    // The callback copies the id and does not capture this city, so it works even if the city is
    // gone when it runs.
    GameSession::SetState(std::make_shared<CityCutsceneState>(std::move(cutscene), [id = _cityId] { MoveOnFrom(id); }));
}

void CityCore::OnEvent(const shop::OpenBankEvent& event) {
    SafeForget(
        GameSession::GetUiManager().GetOrCreateUiAsync<shop::BankUI>(std::make_shared<shop::BankUIModel>(event)));
}

void CityCore::SaveSimulationState(City& city) {
    // Only this city's own object counts, compared by address. A call for another city leaves an
    // earlier request standing.
    _citySaveRequested |= &city == &GetCity();
}

void CityCore::SaveNow() {
    // Cleared before the command runs, so a request raised while it executes is kept for a later
    // LateUpdate.
    _citySaveRequested = false;
    SaveSimulationStateCommand(_cityId, GetCity().GetState()).Execute();
}

// The city stands still under a battle, so a return to the game then has nothing to catch up.
void CityCore::OnApplicationPaused(bool pause) {
    // Going to the background writes the city, and coming back simulates the time away. Coming
    // back under a battle writes again instead.
    if (pause || _isBattle)
        SaveNow();
    else
        Log::Guarded([this] { UpdateOffline(); });
}

} // namespace ember::city
