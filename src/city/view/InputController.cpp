#include "city/view/InputController.h"

#include "adventure/AdventureEvents.h"
#include "adventure/entities/EntityTapHandler.h"
#include "adventure/ui/tooltips/HomelessTooltip.h"
#include "city/config/BuildingConfig.h"
#include "city/root/CityCore.h"
#include "city/view/BuildingView.h"
#include "city/view/CameraController.h"
#include "city/view/CitizenView.h"
#include "city/viewmodels/CitizenViewModel.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "session/GameSession.h"
#include "session/InternalInputBlockerManager.h"
#include "sound/SoundManager.h"
#include "tutorial/Restrictions.h"
#include "ui/UiManager.h"

#include <algorithm>
#include <optional>

namespace ember::city {

namespace {

using session::GameSession;
namespace RestrictUtils = tutorial::RestrictUtils;

constexpr float TapThresholdPixels = 10;
constexpr float FingerRadius = 0.5f;
constexpr float FocusSeconds = 0.5f;
constexpr LayerMask RayMask{Layer::Default, Layer::Interactable, Layer::CityClickable};

void PlayTapSound() {
    sound::SoundManager::Instance().Play(sound::SoundId::WorldTap);
}

class BuildingTapHandler final : public BaseTapHandler<IBuildingEntity> {
public:
    explicit BuildingTapHandler(CityCore& core) : _core(core) {}

private:
    bool PreconditionCheck(const IBuildingEntity& building) const override {
        return building.GetBuildingConfig() && RestrictUtils::CheckBuilding(building.GetBuildingConfig()->Guid());
    }

    bool OnTap(IBuildingEntity& building) override {
        _core.OnBuildingSelected(building.GetBuildingConfig()->Guid(), FocusSeconds);
        PlayTapSound();
        return true;
    }

    CityCore& _core;
};

// Only the homeless have anything to say.
class CitizenTapHandler final : public BaseTapHandler<ICitizenEntity> {
    bool PreconditionCheck(const ICitizenEntity& citizen) const override {
        return !citizen.ViewModel()->Home().Value() && RestrictUtils::CheckCitizen();
    }

    bool OnTap(ICitizenEntity& citizen) override {
        if (auto* view = dynamic_cast<CitizenView*>(&citizen))
            adventure::OpenHomelessTooltip(*view);
        PlayTapSound();
        return true;
    }
};

// Gets the taps that nobody else has taken.
namespace WorldTapHandler {

void Tap() {
    GlobalEventManager::Publish(adventure::TapEvent{adventure::TapEvent::TypeId::World, nullptr, true});
    PlayTapSound();
}

} // namespace WorldTapHandler

bool IsInputBlocked() {
    return GameSession::GetUiManager().IsInputBlockedByUi() ||
           GameSession::GetManager<session::InternalInputBlockerManager>().IsLocked();
}

} // namespace

std::vector<Handle<IInteractableEntity>> InputUtils::TryRaycastInteractable(const Ray& ray, float radius) {
    // Nearest first. Of things met at one distance, the later of the cast's hits stands for them all.
    std::vector<Handle<IInteractableEntity>> entities;
    std::optional<float> lastDistance;
    for (const RaycastHit& hit : Physics::SphereCastAll(ray, radius, radius > 0 ? MaxDistance : Unlimited, RayMask)) {
        const auto entity = hit.collider->GetComponent<IInteractableEntity>();
        if (!entity)
            continue;
        if (lastDistance == hit.distance)
            entities.back() = entity;
        else
            entities.push_back(entity);
        lastDistance = hit.distance;
    }
    return entities;
}

Handle<IInteractableEntity> InputUtils::FindTapped(const Ray& ray) {
    // The land's pines, rocks and caches stand close and overlap on screen, and there the nearest within a finger's
    // width is often a bigger neighbour in front of the one under the finger: what the ray itself meets of the land
    // comes first. The city's buildings stand apart, and take the nearest.
    if (const auto met = TryRaycastInteractable(ray, 0); !met.empty() && met.front()->Entity().As<adventure::IEntity>())
        return met.front();
    const auto near = TryRaycastInteractable(ray, FingerRadius);
    return near.empty() ? nullptr : near.front();
}

InputController::InputController(CityCore& core) : _core(core) {
    _tapHandlers.push_back(std::make_unique<BuildingTapHandler>(core));
    _tapHandlers.push_back(std::make_unique<adventure::EntityTapHandler>());
    _tapHandlers.push_back(std::make_unique<CitizenTapHandler>());
}

void InputController::Update() {
    const Input& input = GetInput();
    if (!input.Touches().empty())
        _lastInputPosition = input.Touches().front().position;

    const Vec2 position = input.PointerPosition();
    if (IsInputBlocked()) {
        // A press on the interface is no tap on the city, even if the interface has gone when it is released.
        _canBeTap &= !input.PointerWentDown();
        return;
    }
    if (input.PointerWentDown()) {
        _startInputPosition = position;
        _canBeTap = true;
        // A tap is on what the finger came down on. The view may be flying meanwhile, back from a closed window or to
        // what a quest points at, and carry a neighbour under the finger before it lifts.
        _pressed = InputUtils::FindTapped(_core.GetCamera()->GetCamera().ScreenPointToRay(position));
    } else if (glm::distance(position, _startInputPosition) > TapThresholdPixels) {
        _canBeTap = false;
    }

    if (input.PointerWentUp() && _canBeTap && !TapPressedEntity())
        WorldTapHandler::Tap();
}

bool InputController::TapPressedEntity() {
    const Handle<IInteractableEntity> pressed = std::exchange(_pressed, nullptr);
    if (RestrictUtils::Manager().Has<tutorial::NoCityEntitiesTapRestriction>())
        return false;
    return pressed && TryTapEntity(*pressed);
}

bool InputController::TryTapEntity(const IInteractableEntity& entity) {
    const Handle<IWorldEntity> tapped = entity.Entity();
    return tapped && std::ranges::any_of(_tapHandlers, [&](const auto& handler) { return handler->Tap(*tapped); });
}

} // namespace ember::city
