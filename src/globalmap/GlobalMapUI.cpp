/*
 * Runs the map's screen in one of two ways, chosen by whether the core's current and next city ids
 * are equal. InitializeState paints the markers and puts the train at the current city. On a visit
 * it then listens for clicks; otherwise PlayChangeCity goes on by itself through the ride, the tap
 * on the new city and the way out. The waits of that sequence take the destroy token, so they end
 * with the screen.
 */
#include "globalmap/GlobalMapUI.h"

#include "base/Log.h"
#include "city/config/AllCityConfigs.h"
#include "engine/Waits.h"
#include "foundation/Awaiters.h"
#include "globalmap/ComingSoonUI.h"
#include "globalmap/GlobalMapCameraController.h"
#include "globalmap/GlobalMapCityWidget.h"
#include "globalmap/GlobalMapCore.h"
#include "globalmap/GlobalMapTrainController.h"
#include "session/Configs.h"
#include "session/GameSession.h"
#include "tutorial/TutorialsAnalyticsHelper.h"
#include "ui/UiEvents.h"
#include "ui/UiManager.h"
#include "ui/widgets/UniversalButton.h"

#include <algorithm>

namespace ember::globalmap {

using session::GameSession;
using enum GlobalMapCityWidget::States;

Task<> GlobalMapUI::InitializeInternal() {
    _core = Model<GlobalMapUIModel>().Core;
    _goToCityBtn->SetCallback(Bind<&GlobalMapCore::GoToCity>(&*_core));
    return InitializeState();
}

void GlobalMapUI::OnDoDestroy() {
    UiBase::OnDoDestroy();
    CleanUpState();
}

void GlobalMapUI::CleanUpState() {
    // _core is empty until InitializeInternal has set it, and the screen may be destroyed before
    // that.
    if (const Handle<GlobalMapTrainController> train = _core ? _core->TrainController() : nullptr) {
        train->OnCityPointClicked -= Bind<&GlobalMapUI::OnCityPointClicked>(this);
        train->OnTrainMoving -= Bind<&GlobalMapUI::OnMapTrainMoving>(this);
    }
}

Task<> GlobalMapUI::InitializeState() {
    CleanUpState();
    const std::optional<int> current = FindCityPoint(_core->CityId());
    if (!current)
        co_return;

    const Handle<GlobalMapTrainController> train = _core->TrainController();
    for (int index = 0; const CityPoint& point : train->CityPoints()) {
        // The points are in the order of travel, so the index alone gives the state: with the
        // current city at 2, points 0 and 1 are Completed, 2 is Unlocked, and 3 onwards are
        // Locked.
        co_await point.Widget->SetState(index < *current ? Completed : index == *current ? Unlocked : Locked, false);
        ++index;
    }
    co_await train->MoveTo(train->CityPoints()[*current].PathLength, 0);
    // Called by hand, because OnTrainMoving has no handler of this screen yet and the camera would
    // not go to the train.
    OnMapTrainMoving();

    // The ride is not awaited, so initialization can finish although the sequence still has to
    // wait for a tap.
    if (_core->CityId() != _core->NextCityId())
        PlayChangeCity(*current).Forget();
    else
        train->OnCityPointClicked += Bind<&GlobalMapUI::OnCityPointClicked>(this);
}

std::optional<int> GlobalMapUI::FindCityPoint(const std::string& cityId) const {
    const std::vector<CityPoint>& points = _core->TrainController()->CityPoints();
    if (const auto point = std::ranges::find(points, cityId, &CityPoint::CityId); point != points.end())
        return static_cast<int>(point - points.begin());
    Log::Error("No city point for '{}'", cityId);
    return std::nullopt;
}

// On a visit only the current city is Unlocked, so tapping it does the same as the button. A
// Completed marker ignores the tap.
void GlobalMapUI::OnCityPointClicked(const CityPoint& point) {
    if (point.Widget->State() == Locked)
        point.Widget->ShowLockedCityTooltip();
    else if (point.Widget->State() == Unlocked)
        _core->GoToCity();
}

void GlobalMapUI::OnMapTrainMoving() {
    _core->GetCamera()->Follow(_core->TrainController()->TrainRoot());
}

Task<> GlobalMapUI::PlayChangeCity(int from) {
    // Looked up before anything is switched off: if the line has no such point, the button stays
    // as the way out.
    const std::optional<int> to = FindCityPoint(_core->NextCityId());
    if (!to)
        co_return;
    const CancellationToken token = DestroyToken();
    const Handle<GlobalMapTrainController> train = _core->TrainController();
    // This reference is held across the waits below, so the list of points must stay as it is
    // during the ride.
    const CityPoint& next = train->CityPoints()[*to];

    _goToCityBtn->Owner().SetActive(false);
    _core->GetCamera()->SetInputEnabled(false);
    for (const CityPoint& point : train->CityPoints())
        point.Widget->SetInteractable(false);
    co_await Delay(_changeCityStartDelaySec, token);

    co_await train->CityPoints()[from].Widget->SetState(Completed, true, token);
    // The camera follows the train just for the ride; input is off meanwhile, so no drag pulls
    // against it.
    train->OnTrainMoving += Bind<&GlobalMapUI::OnMapTrainMoving>(this);
    // The time grows with the number of points: from 1 to 3 at 5 s each takes 10 s. A next city
    // that lies earlier gives a negative duration, and MoveTo then jumps there at once.
    co_await train->MoveTo(next.PathLength, _changeCityTrainMoveSec * static_cast<float>(*to - from), token);
    train->OnTrainMoving -= Bind<&GlobalMapUI::OnMapTrainMoving>(this);
    co_await next.Widget->SetState(Unlocked, true, token);
    co_await WaitForTap(&next);

    co_await Delay(_changeCityEndDelaySec, token);
    _core->GetCamera()->SetInputEnabled(true);
    // After the popup the way still leads through GoToCity, for which the core has already chosen
    // a city that it could load instead.
    if (!GameSession::GetConfigs().AllCitiesConfig().IsCityExists(_core->NextCityId()))
        co_await ShowComingSoon();
    _core->GoToCity();
}

// No other marker can be tapped meanwhile.
Task<> GlobalMapUI::WaitForTap(const CityPoint* point) {
    point->Widget->SetInteractable(true);
    point->Widget->SetArrowVisible(true);
    // The point and the flag are set before subscribing, so the handler never compares with an
    // earlier wait.
    _awaitedPoint = point;
    _awaitedPointTapped = false;
    _core->TrainController()->OnCityPointClicked += Bind<&GlobalMapUI::OnAwaitedPointClicked>(this);
    co_await WaitUntil({this, [this] { return _awaitedPointTapped; }}, DestroyToken());
    tutorial::TutorialsAnalyticsHelper::OnGlobalMapCityButtonPressed(point->CityId);
    point->Widget->SetInteractable(false);
    point->Widget->SetArrowVisible(false);
}

void GlobalMapUI::OnAwaitedPointClicked(const CityPoint& point) {
    // Comparing addresses is enough, because the widget hands back the very element of CityPoints
    // that it was initialized with.
    if (&point != _awaitedPoint)
        return;
    _awaitedPointTapped = true;
    _core->TrainController()->OnCityPointClicked -= Bind<&GlobalMapUI::OnAwaitedPointClicked>(this);
}

// The popup takes no tap until it has come in, so its closing is awaited only then.
Task<> GlobalMapUI::ShowComingSoon() {
    co_await GameSession::GetUiManager().GetOrCreateUiAsync<ComingSoonUI>(
        std::make_shared<ComingSoonUIModel>(_core->NextCityId()));
    // The cast gives null for other screens, so their closing does not end the wait.
    EventAwaiter<ui::UIClosedEvent> closed(
        [](const ui::UIClosedEvent& event) { return dynamic_cast<const ComingSoonUI*>(event.Ui) != nullptr; });
    co_await closed.Wait(DestroyToken());
}

} // namespace ember::globalmap
