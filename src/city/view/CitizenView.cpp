/*
 * Shows one simulated citizen: it loads a skin, follows the simulated position smoothly, and picks
 * the animation from the view model. A running process decides the animation; without one the
 * target does, and failing that it is the walk. While a process holds the citizen at a locator,
 * the late update leaves the body alone. Otherwise it moves and turns the body, tilts the head and
 * passes the measured speed to the skin. Placing and moving share the previous positions, so a
 * jump has to go through PlaceAt.
 */
#include "city/view/CitizenView.h"

#include "city/config/CityConfig.h"
#include "city/root/CityCore.h"
#include "city/view/BuildingView.h"
#include "city/view/CityViewController.h"
#include "city/view/ObjectViews.h"
#include "city/viewmodels/CitizenViewModel.h"
#include "city/viewmodels/ObjectViewModels.h"
#include "engine/FrameTime.h"
#include "engine/animation/Animator.h"
#include "session/AssetHelper.h"

#include <cmath>
#include <numeric>

namespace ember::city {

namespace {

constexpr float MoveSmoothSeconds = 0.1f;
constexpr float TurnSmoothSeconds = 0.25f;
// In degrees a second.
constexpr float MaxTurnSpeed = 720;
constexpr float HeadTurnSpeed = 120;
// Smoothing approaches its goal in ever smaller steps; those below this length count as standing
// still.
constexpr float LeastStep = 1e-5f;

const AssetRef<Template>& ChooseSkin(const CityConfig& city, const CitizenViewModel& citizen) {
    const auto& skins = city.CitizenParamsConfig().SkinsParams();
    const auto& choice = citizen.Gender() ? skins.MaleSkins() : skins.FemaleSkins();
    if (choice.empty())
        throw InvalidDataError("{} has no {} skins", city.Name(), citizen.Gender() ? "male" : "female");
    // The remainder fits any skin number to the list: skin 7 of 3 choices takes entry 1. The check
    // above also keeps the divisor from being zero.
    return At(choice, citizen.Skin() % static_cast<int>(choice.size()));
}

// A purely vertical vector has no heading left once it is flattened, and callers take a zero
// result as nothing to turn to.
Vec3 LevelDirection(Vec3 vector) {
    return Normalized(Vec3(vector.x, 0, vector.z));
}

} // namespace

Task<> CitizenView::Initialize(Handle<CityViewController> cityViewController,
                               std::shared_ptr<CitizenViewModel> viewModel, Mat4 simulationToWorld,
                               CitizenAnimations processAnimationConfigs) {
    _cityViewController = cityViewController;
    _viewModel = viewModel;
    _simulationToWorld = simulationToWorld;

    const AssetRef<Template> look = ChooseSkin(cityViewController->Core()->GetCityConfig(), *viewModel);
    // Frames may pass during this wait, so the late update checks for the skin. The handlers do
    // not, and are therefore subscribed after it.
    _skin = co_await session::AssetHelper::InstantiateAsync<CitizenSkin>(look, &Owner(), DestroyToken());
    _skin->Owner().SetLocalPosition(Vec3(0));
    _skin->Owner().SetLocalScale(Vec3(1));
    _skin->InitializeAnimations(_motionAnimator, std::move(processAnimationConfigs));

    // Comes before the subscriptions, which call their handlers at once: a process already running
    // may move the citizen to its locator, and that place has to stand.
    PlaceAt(SimulatedPosition());
    viewModel->Process().SubscribeAndInvoke(Bind<&CitizenView::OnProcessChanged>(this));
    viewModel->Target().SubscribeAndInvoke(Bind<&CitizenView::OnTargetChanged>(this));
    viewModel->Status().SubscribeAndInvoke(Bind<&CitizenView::OnStatusChanged>(this));
}

void CitizenView::OnDestroy() {
    if (!_viewModel)
        return;
    _viewModel->Process().Unsubscribe(Bind<&CitizenView::OnProcessChanged>(this));
    _viewModel->Target().Unsubscribe(Bind<&CitizenView::OnTargetChanged>(this));
    _viewModel->Status().Unsubscribe(Bind<&CitizenView::OnStatusChanged>(this));
}

Handle<InteractableObjectView> CitizenView::GetTargetInteractableObjectView() const {
    const auto& target = _viewModel->Target().Value();
    if (!target || !_cityViewController)
        return {};
    const Handle<BuildingView> building = _cityViewController->GetBuilding(target->GetBuilding().get());
    return building ? building->GetInteractableObject(target.get()) : nullptr;
}

void CitizenView::OnProcessChanged() {
    // When a process ends, the animation falls back to what the target asks for on the way.
    if (!_viewModel->Process().Value()) {
        OnTargetChanged();
        return;
    }
    const auto object = GetTargetInteractableObjectView();
    // A negative index means that the object has no animation for the process.
    if (!object || object->CitizenProcessAnimationIndex() < 0) {
        SwitchToDefaultAnimation();
        return;
    }
    SwitchToProcessAnimation(object->CitizenProcessAnimationIndex());
    if (const auto locator = object->CitizenAnimationLocator()) {
        // From here the late update keeps its hands off, so the pose holds. When the process ends,
        // the smoothing starts from this place and the citizen glides back to the simulated one.
        PlaceAt(locator->Position());
        Owner().SetRotation(locator->Rotation());
    }
}

void CitizenView::OnTargetChanged() {
    // The running process has chosen the animation already, so a new target must not replace it.
    if (_viewModel->Process().Value())
        return;
    const auto object = GetTargetInteractableObjectView();
    if (object && object->CitizenPreProcessAnimationIndex() >= 0)
        SwitchToProcessAnimation(object->CitizenPreProcessAnimationIndex());
    else
        SwitchToDefaultAnimation();
}

void CitizenView::SwitchToProcessAnimation(int index) {
    _skin->SwitchAnimationTo(index);
}

void CitizenView::SwitchToDefaultAnimation() {
    if (_skin->SwitchAnimationTo(CitizenSkin::DefaultAnimation))
        _skin->SetSpeed(MeanSpeed());
}

void CitizenView::OnStatusChanged() {
    Animator& animator = *_skin->GetAnimator();
    animator.SetBool("IsIll", _viewModel->Has(CitizenStatus::Disease));
    // The subscription calls this at once, so a citizen who is no longer alive when the view
    // appears gets the trigger too.
    if (!_viewModel->Has(CitizenStatus::Alive))
        animator.SetTrigger("Death");
}

// Where the running process holds the citizen, if it does.
Handle<SceneObject> CitizenView::WorkLocator() const {
    if (!_viewModel->Process().Value())
        return {};
    const auto object = GetTargetInteractableObjectView();
    // A process with an animation but no locator yields null here, and the body goes on following
    // the simulation while it plays.
    return object && object->CitizenProcessAnimationIndex() >= 0 ? object->CitizenAnimationLocator() : nullptr;
}

Vec3 CitizenView::SimulatedPosition() const {
    return TransformPoint(_simulationToWorld, _viewModel->Position().Value());
}

void CitizenView::PlaceAt(Vec3 position) {
    // Both are set, so that the jump does not enter the next frame's movement.
    _previousPosition = _previousLogicPosition = position;
    Owner().SetPosition(position);
}

void CitizenView::OnLateUpdate() {
    if (_skin && !WorkLocator())
        UpdateDefaultAnimation();
}

// A reset frame starts at rest on the simulated position: it turns and tilts the head as at rest, and measures no
// speed. The view is put there at once, so that the next frame does not take the jump for a walk.
void CitizenView::UpdateDefaultAnimation() {
    const bool reset = std::exchange(_resetPosition, false);
    if (reset) {
        PlaceAt(SimulatedPosition());
        _velocity = Vec3(0);
        _angleVelocity = 0;
    }
    const float seconds = Time().DeltaTime();
    // The speed is divided by this time further on, so a frame that took none stops here.
    if (seconds <= 0)
        return;

    const Vec3 from = _previousLogicPosition;
    _previousLogicPosition = SmoothDamp(from, SimulatedPosition(), _velocity, MoveSmoothSeconds, seconds);
    const Vec3 movement = _previousLogicPosition - std::exchange(_previousPosition, from);
    Owner().SetPosition(_previousLogicPosition);

    const bool isWalking = glm::distance(from, _previousLogicPosition) >= LeastStep;
    const Vec3 direction = isWalking ? LevelDirection(movement) : DirectionAtRest();
    TurnTowards(direction);

    const bool isOnItsWay = isWalking && direction != Vec3(0);
    // The turn from the level heading to the real one leaves just the climb: a movement of (0, 1,
    // 1) against a direction of (0, 0, 1) pitches the head up by 45 degrees. Without a heading the
    // goal is no tilt, and the head eases back.
    const Quat slope = isOnItsWay ? LookRotation(movement) * Inverse(LookRotation(direction)) : Quat();
    // A frame of 0.05 seconds turns the head by 6 degrees at most.
    _headRotation = RotateTowards(_headRotation, slope, HeadTurnSpeed * seconds);
    // Has to follow TurnTowards, because the tilt is applied in world space to a head that the
    // body has already turned.
    _skin->TiltHead(_headRotation);

    if (!reset)
        MeasureSpeed(glm::length(movement));
}

Vec3 CitizenView::DirectionAtRest() const {
    const auto object = GetTargetInteractableObjectView();
    const Handle<SceneObject> lookAt = object ? object->LookAtTransform() : nullptr;
    // Without anything to look at the direction is zero, and the citizen keeps its heading.
    return lookAt ? LevelDirection(lookAt->Position() - Owner().Position()) : Vec3(0);
}

void CitizenView::TurnTowards(Vec3 direction) {
    if (direction == Vec3(0))
        return;
    // Zero along +z and 90 along +x: (1, 0, 0) gives atan2(1, 0), a quarter turn.
    const auto yawOf = [](Vec3 vector) { return std::atan2(vector.x, vector.z) * RadiansToDegrees; };
    const float yaw = SmoothDampAngle(yawOf(Owner().Forward()), yawOf(direction), _angleVelocity, TurnSmoothSeconds,
                                      Time().DeltaTime(), MaxTurnSpeed);
    // Built from the yaw alone, so the body stands upright again after a locator that leaned it.
    Owner().SetRotation(AngleAxis(yaw, Axis::Up));
}

void CitizenView::MeasureSpeed(float distance) {
    // The index wraps round the array, so each new value overwrites the oldest.
    _speedHistory[_speedHistoryIndex++ % _speedHistory.size()] = distance / Time().DeltaTime() / _walkSpeed;
    _skin->SetSpeed(MeanSpeed());
}

float CitizenView::MeanSpeed() const {
    const float sum = std::accumulate(_speedHistory.begin(), _speedHistory.end(), 0.f);
    return sum / static_cast<float>(_speedHistory.size());
}

} // namespace ember::city
