#include "city/view/InputController.h"

#include "adventure/AdventureContext.h"
#include "adventure/AdventureEvents.h"
#include "adventure/AdventureManager.h"
#include "adventure/AdventureUtils.h"
#include "adventure/ecs/AdventureECSController.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/EntityUtils.h"
#include "adventure/entities/IEntity.h"
#include "adventure/heroes/TasksManager.h"
#include "adventure/map/IAdventureMap.h"
#include "adventure/ui/tooltips/HomelessTooltip.h"
#include "base/Log.h"
#include "city/config/BuildingConfig.h"
#include "city/root/CityCore.h"
#include "city/view/BuildingView.h"
#include "city/view/CameraController.h"
#include "city/view/CitizenView.h"
#include "city/viewmodels/CitizenViewModel.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "foundation/AsyncTaskExtensions.h"
#include "session/GameSession.h"
#include "session/InternalInputBlockerManager.h"
#include "sound/SoundManager.h"
#include "tutorial/Restrictions.h"
#include "ui/UiManager.h"

#include <algorithm>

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

adventure::IAdventureContext* AdventureContext() {
    adventure::AdventureManager* manager = adventure::AdventureManager::Instance();
    return manager ? &manager->Context() : nullptr;
}

// Hands the tap to the adventure: the twin's tap request, and the news of it.
void TapMapEntity(adventure::IEntity& entity, adventure::Entity& twin) {
    if (adventure::EntityUtils::CanInteract(twin)) {
        if (twin.Has<adventure::TaskTarget>()) {
            adventure::AdventureUtils::TapReactionEntity(entity);
            return;
        }
        twin.Add(adventure::TapTarget(true));
    }
    Log::Warning("Tap on: {}-'{}'", entity.InstanceId(), entity.AsWorldEntity().Owner().Name());
    GlobalEventManager::Publish(adventure::TapEvent{adventure::TapEvent::TypeId::Entity, &entity, true});
}

// What stands on the land round the city. One that heroes can reach is tapped; one out of their reach shows the way
// to it; one under fog or still hidden by it only answers.
class EntityTapHandler final : public BaseTapHandler<adventure::IEntity> {
public:
    ~EntityTapHandler() override {
        if (_cts)
            _cts->Cancel();
    }

private:
    bool PreconditionCheck(const adventure::IEntity& entity) const override {
        return RestrictUtils::CheckEntity(entity.Guid());
    }

    bool OnTap(adventure::IEntity& entity) override {
        // A new tap stops the way shown for the one before.
        if (_cts)
            _cts->Cancel();
        _cts.reset();
        adventure::IAdventureContext* context = AdventureContext();
        if (!context)
            return true;
        _cts.emplace();
        PlayTapSound();
        SafeForget(TapEntityAsync(&entity, _cts->Token()));
        return true;
    }

    static Task<> TapEntityAsync(Handle<adventure::IEntity> entity, CancellationToken token);

    std::optional<CancellationSource> _cts;
};

Task<> EntityTapHandler::TapEntityAsync(Handle<adventure::IEntity> entity, CancellationToken token) {
    adventure::IAdventureContext* found = AdventureContext();
    if (!found || !entity)
        co_return;
    adventure::IAdventureContext& context = *found;
    adventure::IEcsController* ecs = context.EcsController();
    adventure::Entity* twin = ecs ? ecs->TryGetEntity(entity->InstanceId()) : nullptr;
    if (!twin || !adventure::EntityUtils::CanInteract(*twin))
        co_return;
    if (!context.Map() || context.Map()->IsBlocked(*entity))
        co_return;
    const adventure::TasksManager* tasks = context.TasksManager();
    const bool taskWanted =
        tasks && tasks->AnyTasks() && (twin->Has<adventure::HeroesRequirement>() || twin->Has<adventure::TaskAllow>());
    const bool inLowFog = adventure::AdventureUtils::IsInLowFog(context, *entity);
    if (entity->IsReachable() || (twin->Has<adventure::IgnoreReachability>() && !inLowFog)) {
        TapMapEntity(*entity, *twin);
        co_return;
    }
    if (inLowFog) {
        adventure::AdventureUtils::TapReactionEntity(*entity);
        adventure::AdventureUtils::ShowNotification(
            context, "mainhud.alert.unlock_fog",
            adventure::EntityUtils::GetPivot(entity->AsWorldEntity(), city::PivotType::Middle).get());
        co_return;
    }
    if (taskWanted) {
        TapMapEntity(*entity, *twin);
        co_return;
    }
    co_await adventure::AdventureUtils::TryShowPathToEntity(context, entity, token);
}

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
    std::vector<Handle<IInteractableEntity>> entities;
    for (const RaycastHit& hit : Physics::SphereCastAll(ray, radius, radius > 0 ? MaxDistance : Unlimited, RayMask))
        if (const auto entity = hit.collider->GetComponent<IInteractableEntity>())
            entities.push_back(entity);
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
    _tapHandlers.push_back(std::make_unique<EntityTapHandler>());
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
