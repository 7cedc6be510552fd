/*
 * Shows the hero assigned to a building and walks it along the waypoints by moving the locator
 * that its model hangs from. A change of hero hides and destroys the old model, makes the new one
 * and lets it appear, and the walk starts when the appearance has ended. From then on a frame
 * either moves the locator towards the current waypoint or spends time on the pause there. Events
 * from the adventure hide the same model or make it appear again.
 */
#include "city/view/CityHeroView.h"

#include "city/config/HeroAnimationConfig.h"
#include "city/view/HeroSkinView.h"
#include "city/viewmodels/BuildingHeroBonusesViewModel.h"
#include "city/viewmodels/CityHeroViewModel.h"
#include "engine/FrameTime.h"
#include "session/AssetHelper.h"

namespace ember::city {

namespace {

constexpr std::string_view TeleportShow = "teleport_show";
constexpr std::string_view TeleportHide = "teleport_hide";
constexpr std::string_view Walk = "walk";

// A linear blend of the four numbers, along the shorter way, brought back to unit length.
Quat Lerp(Quat from, Quat to, float share) {
    // A quaternion and its negative are the same rotation, so a target on the far side, with a
    // negative dot product, is negated before the blend.
    const Quat near = glm::dot(from, to) < 0 ? -to : to;
    return glm::normalize(from * (1 - share) + near * share);
}

} // namespace

void CityHeroView::Initialize(const BuildingHeroBonusesViewModel& buildingHeroBonuses) {
    _buildingHeroBonuses = &buildingHeroBonuses;
    // The locator is at its waypoint before the subscription below calls the handler, which may
    // start making a model under it.
    if (!_waypoints.empty())
        _heroLocator->SetPosition(At(_waypoints, _waypointIndex).Point->Position());
    buildingHeroBonuses.AssignedHero().SubscribeAndInvoke(Bind<&CityHeroView::OnAssignedHeroChanged>(this));
    GlobalEventManager::Subscribe(*this);
}

void CityHeroView::OnDestroy() {
    GlobalEventManager::Unsubscribe(*this);
    if (_buildingHeroBonuses)
        _buildingHeroBonuses->AssignedHero().Unsubscribe(Bind<&CityHeroView::OnAssignedHeroChanged>(this));
    _cancellationTokenSource.Cancel();
}

void CityHeroView::OnAssignedHeroChanged(const std::shared_ptr<CityHeroViewModel>& hero) {
    // The new hero is stored even as the old one is compared. A first call without a hero finds
    // null on both sides and does nothing.
    if (std::exchange(_currentHero, hero) == hero)
        return;
    const CancellationToken token = _cancellationTokenSource.Restart();
    StopWalking();
    if (hero) {
        ChangeHero(hero, token).Forget();
    } else {
        RemoveHero();
        // With nobody assigned, the next hero heads for the first waypoint, from wherever the
        // locator was left. A hero who directly replaces another carries on with the index and
        // direction as they stand.
        _waypointIndex = 0;
        _walkDirection = 1;
    }
}

void CityHeroView::OnEvent(const adventure::AdventureHeroVisible& event) {
    if (!_heroSkinView || !_currentHero || _currentHero->Id() != event.HeroGuid)
        return;
    if (event.Visible) {
        StopWalking();
        _heroSkinView->Play(TeleportHide);
    } else if (!_isWalking) {
        // Appear sets _isWalking before its wait, so a repeated event does not start a second
        // appearance.
        Appear(_cancellationTokenSource.Token()).Forget();
    }
}

void CityHeroView::RemoveHero() {
    if (const Handle<SceneObject> model = std::exchange(_currentView, nullptr))
        model->Destroy();
    _heroSkinView = nullptr;
}

// The new model is made only when the old one has gone, so a change that is cut short leaves no stray.
Task<> CityHeroView::ChangeHero(std::shared_ptr<CityHeroViewModel> hero, CancellationToken token) {
    // The look is loaded before the old model is hidden, so the old one stays on show during the
    // load.
    const Template* look = co_await session::AssetHelper::LoadTemplate(hero->CityView(), token);
    if (_heroSkinView)
        co_await _heroSkinView->PlayAsync(TeleportHide, token);
    RemoveHero();

    _currentView = look->Instantiate(_heroLocator);
    _heroSkinView = _currentView->GetComponentInChildren<HeroSkinView>(Inactive::Include);
    co_await Appear(token);
}

// Leaving for the map meanwhile stops the routines, and so this too.
Task<> CityHeroView::Appear(CancellationToken token) {
    const auto either = CancellationSource::Linked({token, RoutineToken()});
    // Set before the wait, while _stepping follows only after it: in between, the hero counts as
    // walking but OnUpdate does not move it.
    _isWalking = true;
    co_await _heroSkinView->PlayAsync(TeleportShow, either.Token());
    StartWalking();
}

void CityHeroView::StartWalking() {
    _velocity = Vec3(0);
    // A pause that StopWalking cut short is dropped, so the hero arrives at its waypoint anew and
    // waits the full delay.
    _paused.reset();
    _heroSkinView->SetWalkSpeed(0);
    _heroSkinView->SetAnimationTools(nullptr);
    _heroSkinView->PlayCrossFade(Walk, Required(_settings).CrossFadeTime());
    _stepping = true;
}

void CityHeroView::StopWalking() {
    _isWalking = false;
    _stepping = false;
    StopRoutines();
}

// As a routine would, the walk ends with the object's deactivation.
void CityHeroView::OnDisable() {
    _stepping = false;
}

void CityHeroView::OnUpdate() {
    if (!_stepping || !_heroSkinView || _waypoints.size() < 2)
        return;
    const Waypoint& waypoint = At(_waypoints, _waypointIndex);
    if (_paused) {
        if (StepPause(waypoint))
            ChooseNextWaypoint();
    } else if (StepTowards(waypoint)) {
        BeginPause(waypoint);
        // A pause of no length is over at once, as it is on arrival.
        if (StepPause(waypoint))
            ChooseNextWaypoint();
    }
}

bool CityHeroView::StepTowards(const Waypoint& waypoint) {
    const Vec3 from = _heroLocator->Position();
    const Vec3 goal = waypoint.Point->Position();
    const Vec3 to =
        SmoothDamp(from, goal, _velocity, _settings->SmoothTime(), Time().DeltaTime(), _settings->WalkSpeed());
    _heroLocator->SetPosition(to);

    const float speed = glm::length(_velocity);
    // Near a standstill the hero keeps its facing. Height is left out of the direction, so a slope
    // does not tilt the model.
    if (speed > 0.01f)
        TurnTowards({goal.x - from.x, 0, goal.z - from.z});
    _heroSkinView->SetWalkSpeed(speed / _settings->MaxWalkSpeed());

    // A waypoint without a pause is left early, before the hero slows down for it.
    const float left = SquaredLength(goal - to);
    // What is left is a squared distance: a tolerance of 0.01 means arrival within 0.1 units.
    // Without a delay, a hero at speed 4 passes the waypoint once the square is below 4, which is
    // within 2 units.
    return left < _settings->WaypointTolerance() || (waypoint.Delay <= 0 && left < speed);
}

void CityHeroView::BeginPause(const Waypoint& waypoint) {
    // Zero seconds is not the same as no value: holding a value is what makes OnUpdate count the
    // pause instead of walking.
    _paused = 0.f;
    const HeroAnimationConfig* work = waypoint.AnimationConfig;
    if (work && !work->AnimatorState().empty()) {
        _heroSkinView->SetAnimationTools(&work->ToolAssets());
        _heroSkinView->PlayCrossFade(work->AnimatorState(), _settings->CrossFadeTime());
    }
}

bool CityHeroView::StepPause(const Waypoint& waypoint) {
    // The time is checked before the frame is added. With a delay of 1 and frames of 0.4 seconds,
    // three calls bring it to 1.2 and the fourth ends the pause; a delay of 0 ends it on the first
    // call.
    if (*_paused < waypoint.Delay) {
        _velocity *= _settings->IdleSpeedFadeout();
        _heroSkinView->SetWalkSpeed(glm::length(_velocity) / _settings->MaxWalkSpeed());
        // Measured from the waypoint and not from the hero, who may have stopped a little short of
        // it.
        if (waypoint.LookAt)
            TurnTowards(waypoint.LookAt->Position() - waypoint.Point->Position());
        *_paused += Time().DeltaTime();
        return false;
    }
    _paused.reset();
    _heroSkinView->SetAnimationTools(nullptr);
    _heroSkinView->PlayCrossFade(Walk, _settings->CrossFadeTime());
    return true;
}

void CityHeroView::TurnTowards(Vec3 direction) {
    // The clamp keeps a long frame from turning past the goal: a smoothing of 5 over 0.3 seconds
    // gives 1.5, which becomes 1, a full turn to the direction.
    const float share = Clamp01(_settings->RotationSmooth() * Time().DeltaTime());
    _heroLocator->SetRotation(Lerp(_heroLocator->Rotation(), LookRotation(direction), share));
}

void CityHeroView::ChooseNextWaypoint() {
    const int count = static_cast<int>(_waypoints.size());
    // Three waypoints in a cycle go 0, 1, 2, 0. Otherwise a step past an end only flips the
    // direction and keeps the index, so the order is 0, 1, 2, 2, 1, 0, 0.
    if (_cycleWay)
        _waypointIndex = (_waypointIndex + 1) % count;
    else if (const int next = _waypointIndex + _walkDirection; next >= 0 && next < count)
        _waypointIndex = next;
    else
        _walkDirection = -_walkDirection;
}

} // namespace ember::city
