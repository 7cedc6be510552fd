#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace ember::inline reactive {
template <class T>
class IObservableProperty;
}

namespace ember::city {

class CityViewController;

// Thaws the ground round the train in two stages, by sinking two layers of ice: the first for the train's main upgrade,
// the second for its level. A level that jumps over its threshold shows only when the city is next loaded. What of the
// second zone lies wholly under the snow until it rises (`zone2Buried`) is not drawn till then, and the first zone not
// once it has sunk: the ground's layers are most of what the city's picture fills.
class DefrostZonesController final : public Component {
public:
    enum class ZoneState { Frozen, Defrosted1, Defrosted2 };

    // Once, by the city's root.
    void Initialize(const CityViewController& cityView);
    void SetStateImmediate(ZoneState state);

private:
    void OnDestroy() override;
    void OnTrainMainUpgradeLevelChanged(const int& value);
    void OnTrainLevelChanged(const int& value);
    void Sink(const Handle<SceneObject>& zone, float height, float duration, float delay);
    void ShowIceberg(bool big);
    void Bury(bool buried);

    Handle<SceneObject> _icebergBig;
    Handle<SceneObject> _icebergMedium;
    Handle<SceneObject> _zone1;
    float _zone1StartY = 0;
    float _zone1EndY = 0;
    Handle<SceneObject> _zone2;
    float _zone2StartY = 0;
    float _zone2EndY = 0;
    Handle<SceneObject> _zone2Buried;
    // In seconds.
    float _defrost1Duration = 3.45f;
    float _defrost1Delay = 0.6f;
    float _defrost2Duration = 3.45f;
    float _defrost2Delay = 0;
    int _defrost1UpgradeLevel = 0;
    int _defrost2TrainLevel = 0;
    DESCRIBE(DefrostZonesController, Component, _icebergBig, _icebergMedium, _zone1, _zone1StartY, _zone1EndY, _zone2,
             _zone2StartY, _zone2EndY, _zone2Buried, _defrost1Duration, _defrost1Delay, _defrost2Duration,
             _defrost2Delay, _defrost1UpgradeLevel, _defrost2TrainLevel);

    Tween _tweener;
    Handle<const IObservableProperty<int>> _trainLevel;
    Handle<const IObservableProperty<int>> _trainMainUpgradeLevel;
};

} // namespace ember::city
