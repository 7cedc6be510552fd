/*
 * Moves the train along the path and passes clicks on markers on as events about their city
 * points. Changes of place go through SetPathLength, which poses the train before it raises
 * OnTrainMoving, so listeners find it at its new place.
 */
#include "globalmap/GlobalMapTrainController.h"

#include "engine/Waits.h"
#include "engine/tween/Tweens.h"
#include "globalmap/GlobalMapCityWidget.h"

namespace ember::globalmap {

void GlobalMapTrainController::Initialize() {
    // Each widget keeps the address of its point, so _cityPoints must not grow or be reordered
    // after this.
    for (const CityPoint& point : _cityPoints)
        point.Widget->Initialize(point, Bind<&GlobalMapTrainController::OnCityWidgetClicked>(this));
}

void GlobalMapTrainController::OnDestroy() {
    _moveTrainSequence.Kill(KillMode::Complete);
}

void GlobalMapTrainController::OnCityWidgetClicked(GlobalMapCityWidget& widget) {
    OnCityPointClicked(widget.GetCityPoint());
}

Task<> GlobalMapTrainController::MoveTo(float pathLength, float duration, CancellationToken token) {
    _moveTrainSequence.Kill(KillMode::Complete);
    // A zero or negative duration places the train in one call, with one event and no wait.
    if (duration <= FloatEpsilon) {
        SetPathLength(pathLength);
        return {};
    }
    _moveTrainSequence =
        TweenValue(this, _pathLength, pathLength, duration, Bind<&GlobalMapTrainController::SetPathLength>(this))
            .SetEase(Ease::InOutQuad);
    return WaitWhile({this, [this] { return _moveTrainSequence.IsActive(); }}, token);
}

void GlobalMapTrainController::SetPathLength(float pathLength) {
    _pathLength = pathLength;
    EvaluateTrainTransform(pathLength);
    OnTrainMoving();
}

void GlobalMapTrainController::EvaluateTrainTransform(float pathLength) {
    // Without a train or a path only the pose is skipped; the length is still stored and the event
    // raised.
    if (!_trainRoot || !_path)
        return;
    _trainRoot->SetPosition(_path->PositionAt(pathLength, _positionUnits));
    _trainRoot->SetRotation(_path->OrientationAt(pathLength, _positionUnits));
}

} // namespace ember::globalmap
