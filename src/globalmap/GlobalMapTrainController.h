#pragma once

#include "base/Event.h"
#include "engine/animation/WaypointPath.h"
#include "engine/tween/Tween.h"

namespace ember::globalmap {

class GlobalMapCityWidget;

// A city's stop on the line.
struct CityPoint {
    std::string CityId;
    float PathLength = 0;
    Handle<GlobalMapCityWidget> Widget;
    DESCRIBE(CityPoint, void, CityId, PathLength, Widget);
};

// The line, its stops and the train on it. Places along the line are in the authored units.
class GlobalMapTrainController final : public Component {
public:
    // After each change of the train's place.
    Event<> OnTrainMoving;
    Event<const CityPoint&> OnCityPointClicked;

    void Initialize();

    // In the order of travel.
    const std::vector<CityPoint>& CityPoints() const { return _cityPoints; }
    SceneObject& TrainRoot() const { return *_trainRoot; }

    // A ride that is under way jumps to its end first. Cancelling ends only the wait.
    Task<> MoveTo(float pathLength, float duration, CancellationToken token = {});

private:
    void OnDestroy() override;
    void OnCityWidgetClicked(GlobalMapCityWidget& widget);
    void SetPathLength(float pathLength);
    void EvaluateTrainTransform(float pathLength);

    Handle<SceneObject> _trainRoot;
    Handle<WaypointPath> _path;
    PathUnits _positionUnits = PathUnits::Waypoints;
    std::vector<CityPoint> _cityPoints;
    DESCRIBE(GlobalMapTrainController, Component, _trainRoot, _path, _positionUnits, _cityPoints);

    float _pathLength = 0;
    Tween _moveTrainSequence;
};

} // namespace ember::globalmap
