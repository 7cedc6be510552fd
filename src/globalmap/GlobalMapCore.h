#pragma once

#include "base/Handle.h"
#include "base/Task.h"

#include <string>

namespace ember::city {
class CityConfig;
}

namespace ember::globalmap {

class GlobalMapCameraController;
class GlobalMapTrainController;
class GlobalMapUI;

// The root of the loaded map, owned by its game state: it finds the scene's parts, opens the screen, and leads out.
class GlobalMapCore final : public Object {
public:
    GlobalMapCore(std::string cityId, std::string nextCityId)
        : _cityId(std::move(cityId)), _nextCityId(std::move(nextCityId)) {}

    Task<> Initialize();
    void Dispose();

    // To the next city; if the game has no such city, back to the one that the player came from, or else to the first.
    void GoToCity();

    const std::string& CityId() const { return _cityId; }
    // The same on a visit.
    const std::string& NextCityId() const { return _nextCityId; }
    const Handle<GlobalMapCameraController>& GetCamera() const { return _camera; }
    const Handle<GlobalMapTrainController>& TrainController() const { return _trainController; }

private:
    std::string ChooseCityToLoad() const;

    std::string _cityId;
    std::string _nextCityId;
    const city::CityConfig* _nextCityConfig = nullptr;
    Handle<GlobalMapCameraController> _camera;
    Handle<GlobalMapTrainController> _trainController;
    Handle<GlobalMapUI> _ui;
};

} // namespace ember::globalmap
