/*
 * Matches the ice round the train to two numbers: the level of the train's first upgrade and the
 * train's own level. Initialize finds the train, subscribes to both and poses the scene at once;
 * after that each callback plays its stage when its value lands exactly on the threshold. Both
 * stages share one tween, so starting a stage or setting a state outright ends whatever is still
 * moving.
 */
#include "city/view/DefrostZonesController.h"

#include "city/view/BuildingView.h"
#include "city/view/CityViewController.h"
#include "city/viewmodels/BuildingUpgradeViewModel.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "engine/tween/Tweens.h"

namespace ember::city {
namespace {

Vec3 AtHeight(const SceneObject& zone, float height) {
    return {zone.LocalPosition().x, height, zone.LocalPosition().z};
}

void ShowAt(SceneObject& zone, float height) {
    zone.SetActive(true);
    zone.SetLocalPosition(AtHeight(zone, height));
}

const BuildingViewModel* FindTrain(const CityViewController& cityView) {
    for (const Handle<BuildingView>& view : cityView.Buildings()) {
        if (view->BuildingStructure()->Type() == BuildingType::Train)
            return view->ViewModel().get();
    }
    return nullptr;
}

} // namespace

void DefrostZonesController::Initialize(const CityViewController& cityView) {
    const BuildingViewModel* train = FindTrain(cityView);
    // Without a train nothing could ever thaw the ground, so it is shown fully thawed and the
    // level handles stay empty, which OnDestroy allows for.
    if (!train)
        return SetStateImmediate(ZoneState::Defrosted2);

    _trainLevel = &train->Level();
    _trainLevel->Subscribe(Bind<&DefrostZonesController::OnTrainLevelChanged>(this));
    // A train without upgrades can't be Frozen: its level alone picks between the other two
    // states.
    if (!train->Upgrades().empty()) {
        _trainMainUpgradeLevel = &train->Upgrades().front()->Level();
        _trainMainUpgradeLevel->Subscribe(Bind<&DefrostZonesController::OnTrainMainUpgradeLevelChanged>(this));
        if (_trainMainUpgradeLevel->Value() < _defrost1UpgradeLevel)
            return SetStateImmediate(ZoneState::Frozen);
    }
    // With a threshold of 3, level 2 gives Defrosted1 and level 3 or more gives Defrosted2. The
    // upgrade has been tested first, so a low one keeps the ground frozen however high the train's
    // level is.
    SetStateImmediate(_trainLevel->Value() < _defrost2TrainLevel ? ZoneState::Defrosted1 : ZoneState::Defrosted2);
}

void DefrostZonesController::SetStateImmediate(ZoneState state) {
    _tweener.Kill();
    if (state == ZoneState::Frozen) {
        ShowAt(*_zone1, _zone1StartY);
        _zone2->SetActive(false);
    } else {
        _zone1->SetActive(false);
        // The second zone stays active even when thawed, resting at its end height, while the
        // first is switched off.
        ShowAt(*_zone2, state == ZoneState::Defrosted1 ? _zone2StartY : _zone2EndY);
    }
    Bury(state != ZoneState::Defrosted2);
    ShowIceberg(state != ZoneState::Defrosted2);
}

void DefrostZonesController::OnDestroy() {
    if (_trainLevel)
        _trainLevel->Unsubscribe(Bind<&DefrostZonesController::OnTrainLevelChanged>(this));
    if (_trainMainUpgradeLevel)
        _trainMainUpgradeLevel->Unsubscribe(Bind<&DefrostZonesController::OnTrainMainUpgradeLevelChanged>(this));
}

void DefrostZonesController::OnTrainMainUpgradeLevelChanged(const int& value) {
    if (value != _defrost1UpgradeLevel)
        return;
    // The second zone has been inactive while frozen, so it must be in place before the first
    // sinks.
    ShowAt(*_zone2, _zone2StartY);
    Bury(true);
    ShowAt(*_zone1, _zone1StartY);
    Sink(_zone1, _zone1EndY, _defrost1Duration, _defrost1Delay);
    // Has to follow Sink, which replaces the tween: a callback set earlier would belong to the old
    // one.
    _tweener.OnComplete({this, [this] { _zone1->SetActive(false); }});
}

void DefrostZonesController::OnTrainLevelChanged(const int& value) {
    if (value != _defrost2TrainLevel)
        return;
    Bury(false);
    Sink(_zone2, _zone2EndY, _defrost2Duration, _defrost2Delay);
    ShowIceberg(false);
}

void DefrostZonesController::Sink(const Handle<SceneObject>& zone, float height, float duration, float delay) {
    _tweener.Kill();
    _tweener = TweenLocalPosition(zone, AtHeight(*zone, height), duration).SetDelay(delay);
}

// The flag is the reverse of the object's activity: true switches it off.
void DefrostZonesController::Bury(bool buried) {
    if (_zone2Buried)
        _zone2Buried->SetActive(!buried);
}

void DefrostZonesController::ShowIceberg(bool big) {
    if (_icebergBig)
        _icebergBig->SetActive(big);
    if (_icebergMedium)
        _icebergMedium->SetActive(!big);
}

} // namespace ember::city
