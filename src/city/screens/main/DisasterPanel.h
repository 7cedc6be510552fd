#pragma once

#include "engine/scene/Component.h"
#include "reactive/Subscriptions.h"

namespace ember::city {

class CityViewModel;
class WeatherDisasterViewModel;

// Sounds the warning of the coldest storm that is raging, whenever that becomes another one. It shows nothing: the
// feed announces storms.
class DisasterPanel final : public Component {
public:
    void Initialize(const CityViewModel& cityViewModel);

private:
    void OnDestroy() override { _subscriptions.Clear(); }
    void UpdateStatus();

    DESCRIBE(DisasterPanel, Component);

    std::vector<std::shared_ptr<WeatherDisasterViewModel>> _disasters;
    const WeatherDisasterViewModel* _coldest = nullptr;
    Subscriptions _subscriptions;
};

} // namespace ember::city
