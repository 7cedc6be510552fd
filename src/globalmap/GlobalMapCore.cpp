/*
 * Picks and loads the config of the city to enter next, gathers the scene's controllers, and opens
 * the map's screen with itself as the model. Initialize has to get past its first step before
 * GoToCity, which requires that config. The screen comes last because it works with the camera and
 * the train found before it.
 */
#include "globalmap/GlobalMapCore.h"

#include "city/config/AllCityConfigs.h"
#include "city/config/CityConfig.h"
#include "city/economy/CitiesState.h"
#include "city/root/CityGameStates.h"
#include "foundation/SceneExtensions.h"
#include "globalmap/GlobalMapCameraController.h"
#include "globalmap/GlobalMapTrainController.h"
#include "globalmap/GlobalMapUI.h"
#include "rendering/SceneLightSettings.h"
#include "session/Configs.h"
#include "session/GameSession.h"
#include "ui/UiManager.h"

namespace ember::globalmap {
namespace {

using session::GameSession;

constexpr float Noon = 12;

} // namespace

Task<> GlobalMapCore::Initialize() {
    _nextCityConfig = co_await GameSession::GetConfigs().AllCitiesConfig().LoadCityConfig(ChooseCityToLoad());
    _camera = SceneExtensions::RequireInScene<GlobalMapCameraController>();
    _camera->SetInputEnabled(true);
    _trainController = SceneExtensions::RequireInScene<GlobalMapTrainController>();
    _trainController->Initialize();
    if (const auto light = Scenes().FindComponent<rendering::SceneLightSettings>())
        light->SetTimeOfDay(Noon);
    _ui =
        co_await GameSession::GetUiManager().GetOrCreateUiAsync<GlobalMapUI>(std::make_shared<GlobalMapUIModel>(this));
}

// The choice affects only the config. _nextCityId stays as given, so the screen can still tell
// that the game lacks that city.
std::string GlobalMapCore::ChooseCityToLoad() const {
    for (const std::string& id : {_nextCityId, _cityId}) {
        if (GameSession::GetConfigs().AllCitiesConfig().IsCityExists(id))
            return id;
    }
    return std::string(city::CitiesState::FirstCityId);
}

void GlobalMapCore::Dispose() {
    // The handle is empty if Initialize has not got as far as the screen.
    if (_ui)
        _ui->CloseUI();
}

void GlobalMapCore::GoToCity() {
    city::EnterCity(Required(_nextCityConfig));
}

} // namespace ember::globalmap
