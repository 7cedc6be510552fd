#pragma once

#include "base/Handle.h"
#include "base/Task.h"
#include "battle/BattleEvents.h"
#include "city/root/BuildingEvents.h"
#include "engine/Math.h"
#include "engine/assets/AssetRef.h"
#include "engine/tween/Ease.h"
#include "foundation/GlobalEventManager.h"

#include <string>

namespace ember::inline engine {
class Canvas;
} // namespace ember::inline engine

namespace ember::quests {
struct QuestObserveContext;
class QuestsModel;
} // namespace ember::quests

namespace ember::shop {
struct OpenBankEvent;
}

namespace ember::adventure {
class AdventureManager;
} // namespace ember::adventure

namespace ember::battle {
class BattleConfig;
} // namespace ember::battle

namespace ember::city {

class CameraController;
class City;
class CityChecker;
class CityConfig;
class CityMainUI;
class CitySimulation;
class CitySoundController;
class CityViewController;
class CityViewModel;
class InputController;
class SimulationObserver;
struct OfflineReport;
enum class UpdateMode;

// The root of one loaded city: it owns the simulation and whatever follows it, steps them against real time, and saves.
// `CityGameState` owns it and forwards the frames; everybody else finds it in `CityCoresManager` and holds a handle.
// It is listed there from the start of its loading, when most of what it offers does not exist yet.
class CityCore final : public Object,
                       public ISubscriber<shop::OpenBankEvent, BuildingDeselectedEvent, battle::BattleStartedEvent,
                                          battle::BattleFinishedEvent> {
public:
    // Is told how far the loading has come, from 0 to 1.
    using ProgressCallback = Delegate<void(float)>;

    explicit CityCore(std::string cityId);
    ~CityCore() override;

    // The city's scene must be loaded. Ends when the city is playable; a root that fails has disposed itself.
    Task<> Initialize(ProgressCallback progressCallback = {});
    void Dispose();

    void Update();
    void LateUpdate();

    const std::string& CityId() const { return _cityId; }
    bool IsFirstCity() const { return _isFirstCity; }
    // False before the simulation is made and after `Dispose`, when the four getters below throw.
    bool HasSimulation() const { return _simulation != nullptr; }
    const CityConfig& GetCityConfig() const;
    CitySimulation& Simulation() const;
    City& GetCity() const;
    CityViewModel& ViewModel() const;
    const Handle<CityViewController>& CityView() const { return _cityView; }
    // Null for a city without quests, and before and after they run.
    quests::QuestsModel* QuestsModel() const { return _questsModel.get(); }

    // Empty for an unknown id, and for a building that the scene does not show.
    Handle<BuildingView> GetBuildingView(std::string_view buildingId) const;

    const Handle<CameraController>& GetCamera() const { return _camera; }
    // What stands over the land round the city: markers, tooltips, notes. Empty while the land is not loaded.
    Handle<Canvas> LandCanvas() const;
    // Where the train stands.
    Vec3 Center() const;
    InputController& InputManager() const;
    CitySoundController& SoundController() const;

    // Opens the building's screen and looks at it. A locked site does neither.
    void OnBuildingSelected(std::string_view buildingId, float duration, Ease ease = Ease::Unset);
    // The zooms are those of the camera's `FocusBuilding` and `FocusCitizen`. An unknown id moves nothing.
    void OnBuildingFocus(std::string_view buildingId, bool withUI, float zoom, float duration, Ease ease = Ease::Unset);
    void OnCitizenFocus(int citizenId, float zoom, float duration, Ease ease = Ease::Unset);

    // The longest absence that is simulated, in milliseconds.
    int64_t OfflineDurationLimit() const;
    // Simulates, quickly, the time that has passed with no frames.
    OfflineReport UpdateOffline();

    // Leaves the city for good, towards the next one.
    void FinishCity();

    // Fights with every hero who is not hidden, attempt after attempt, until a win, a loss or an exit. Without a
    // hero, with enemies on positions that the field lacks, or while another battle is on (until its curtain has
    // lifted), it logs why and gives `Exit` before anything shows.
    // These are in CityCoreBattle.cpp.
    Task<battle::BattleResult> StartBattle(std::string battleKey, int battleCost);
    Task<battle::BattleResult> StartBattle(AssetRef<battle::BattleConfig> battleConfig, int battleCost);
    Task<battle::BattleResult> StartBattle(const battle::BattleConfig* battleConfig, int battleCost);
    // The city stands still under a battle.
    bool IsBattle() const { return _isBattle; }
    // From the request of a battle to its result, curtains included.
    bool IsBattleRunning() const { return _battleRunning; }

private:
    Task<> Load(ProgressCallback progressCallback);
    // True for a new city.
    bool InitializeSimulation();
    void InitializeQuests(bool newCity);
    Task<> InitCityView();
    Task<> StartAdventure();
    Task<> OpenMainScreen();

    void SaveSimulationState(City& city);
    void SaveNow();
    void OnApplicationPaused(bool pause);
    void OnApplicationQuit() { SaveNow(); }
    void OnEvent(const shop::OpenBankEvent& event) override;
    void OnEvent(const battle::BattleStartedEvent& event) override;
    void OnEvent(const battle::BattleFinishedEvent& event) override;

    // These are in CityCoreFocus.cpp.
    void InitCamera();
    void OnEvent(const BuildingDeselectedEvent& event) override;

    // These are in CityCoreTime.cpp.
    void InitializeOffline(bool newSimulation);
    void RestartTimer();
    int64_t ElapsedMilliseconds() const;
    // The city's time that real time has reached, within the offline limit.
    int64_t RealTimeNow();
    void UpdateCityProcessor(UpdateMode mode);
    void StepTicksOfComingUp();
    void ApplyWaitingRewards();
    void RefreshViewModel();

    std::string _cityId;
    bool _isFirstCity;
    const CityConfig* _cityConfig = nullptr;
    std::unique_ptr<CitySoundController> _soundController;
    std::unique_ptr<CityChecker> _cityChecker;
    std::unique_ptr<CitySimulation> _simulation;
    std::unique_ptr<SimulationObserver> _simulationObserver;
    std::unique_ptr<quests::QuestObserveContext> _questObserveContext;
    std::unique_ptr<quests::QuestsModel> _questsModel;
    Handle<CityViewController> _cityView;
    Handle<CityMainUI> _ui;
    Handle<CameraController> _camera;
    std::unique_ptr<InputController> _inputManager;
    // The land round the city, when its scene has a map of it.
    std::unique_ptr<adventure::AdventureManager> _adventure;

    // One moment by three clocks, each in milliseconds: the city's, the calendar's and the steady one's.
    int64_t _startTime = 0;
    int64_t _timestamp = 0;
    int64_t _timerStart = 0;

    CancellationSource _cts;
    bool _isBattle = false;
    bool _battleRunning = false;
    // Set by the first frame forwarded once the city has come up.
    bool _running = false;
    bool _citySaveRequested = false;
    bool _disposed = false;
};

} // namespace ember::city
