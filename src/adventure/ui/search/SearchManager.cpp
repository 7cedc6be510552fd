/*
 * Leads the player from a price to a place that gives it. A request comes in as a global event or
 * a direct call, passes the one-at-a-time flag, and is tried first against the city's buildings
 * and only then against the map's entities. The map lookups by price or item share one path:
 * candidates are sorted into three groups by reachability and fog, and the first group that isn't
 * empty supplies the nearest entity, with or without its neighbours. The context is held by
 * reference and has to outlive the manager, while Dispose cancels the token given to searches
 * started through SearchResource.
 */
#include "adventure/ui/search/SearchManager.h"

#include "adventure/AdventureConfig.h"
#include "adventure/AdventureContext.h"
#include "adventure/AdventureFocus.h"
#include "adventure/AdventureManager.h"
#include "adventure/ecs/AdventureECSController.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/entities/EntityUtils.h"
#include "adventure/entities/IEntity.h"
#include "adventure/map/IAdventureMap.h"
#include "adventure/tags/TagsController.h"
#include "adventure/ui/effects/VfxEffectsController.h"
#include "adventure/ui/notifications/NotificationsController.h"
#include "advisor/AdvisorActions.h"
#include "advisor/AdvisorHighlights.h"
#include "advisor/AdvisorManager.h"
#include "city/config/BuildingConfig.h"
#include "city/config/BuildingProcessConfig.h"
#include "city/config/CityConfig.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/screens/building/BuildingScreenEvents.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "city/viewmodels/ResourceViewModel.h"
#include "engine/Waits.h"
#include "localization/LocaleData.h"
#include "session/GameSession.h"
#include "session/Price.h"

namespace ember::adventure {
namespace {

// Left squared so that no root is needed: the caller compares it with the squared radius. An
// offset of (3, 0, 4) gives 25, which is under 400 for a radius of 20.
float SquaredDistance(const IEntity& entity, Vec3 point) {
    const Vec3 offset = entity.WorldPosition() - point;
    return glm::dot(offset, offset);
}

} // namespace

// The search settings are copied, so a later change to the configuration does not reach a manager
// already made.
SearchManager::SearchManager(IAdventureContext& context)
    : _context(context), _searchConfig(context.AdventureConfig().SearchConfig) {
    GlobalEventManager::Subscribe(*this);
}

// Dispose runs again here when the owner has already called it, so whatever is added to it must
// bear being done twice.
SearchManager::~SearchManager() {
    Dispose();
}

void SearchManager::Dispose() {
    _cancellationTokenSource.Cancel();
    GlobalEventManager::Unsubscribe(*this);
}

// An event without a price is dropped here, because the search further on dereferences the price
// unchecked.
void SearchManager::OnEvent(const SearchResourceEvent& event) {
    if (event.Price)
        SearchResource(event.Price, event.WorldPosition);
}

// The flag is tested only here. Code that calls SearchResourceAsync directly has to ask
// IsSearching first if it wants the same rule.
void SearchManager::SearchResource(std::shared_ptr<const city::ICityPrice> price, Vec3 worldPosition) {
    if (_search)
        return;
    SearchResourceAsync(std::move(price), worldPosition, _cancellationTokenSource.Token()).Forget();
}

// The price must not be null. It is taken by value so that the coroutine shares its ownership and
// can still use it after a wait, when the caller's own pointer may be gone.
Task<> SearchManager::SearchResourceAsync(std::shared_ptr<const city::ICityPrice> price, Vec3 worldPosition,
                                          CancellationToken token) {
    _search = true;
    // Lowers the flag on whichever way the coroutine ends, be it an early co_return or an
    // exception; a flag left up would make SearchResource ignore every later request.
    struct Clear {
        bool& search;
        ~Clear() { search = false; }
    } clear{_search};

    // Only a city resource can have a building that makes it. For another kind of price the cast
    // gives null and the search goes straight to the map.
    const auto* resource = dynamic_cast<const city::ICityResource*>(price.get());
    const Handle<city::CityCore>& city = _context.CityCore();
    if (resource && city) {
        if (const city::BuildingConfig* factory = FindResourceFactory(*city, resource->Guid())) {
            // BlockerUI listens for this event and starts to close on it. The wait of a frame lets
            // listeners react before the advisor takes over the screen.
            GlobalEventManager::Publish(city::HintFocusEvent{true});
            co_await NextFrame(token);
            // The advisor is started but not awaited, so the search counts as over, and another
            // may begin, while its steps are still being shown.
            _context.ExecuteAdvisorAsync(GetHighlightBuildingProductionAdvisors(factory), {}).Forget();
            co_return;
        }
    }

    GlobalEventManager::Publish(city::HintFocusEvent{false});
    const auto [first, around] = FindResourceInEntitiesWithAround(*price, worldPosition);
    // A null first entity means that all three groups were empty, in which case there are no
    // neighbours either.
    if (!first) {
        ShowNotFound(*price);
        co_return;
    }
    // Without an AdventureManager the camera stays where it is, but the neighbours are still
    // highlighted. No zoom is asked for here, unlike in Point.
    if (AdventureManager* manager = AdventureManager::Instance())
        manager->FocusOnEntity({first, FocusParams::Focus | FocusParams::Arrow | FocusParams::Highlight, 0.5f});
    HighlightAround(around);
}

advisor::AdvisorSequence
SearchManager::GetHighlightBuildingProductionAdvisors(const city::BuildingConfig* building) const {
    // The steps run later, so they capture the id by value and nothing of this manager. The
    // building is captured as a bare pointer, so its configuration has to outlive the sequence.
    const std::string cityId = _context.CityId();
    // The maker's view as the step is made, once the one before it has run.
    const auto view = [cityId, building]() -> std::shared_ptr<city::BuildingViewModel> {
        // The city is looked up by id each time instead of being kept, so a step made after the
        // city has gone gets a null view.
        const Handle<city::CityCore> core = session::GameSession::GetManager<city::CityCoresManager>().TryGet(cityId);
        return core && building ? core->ViewModel().GetBuilding(building->Guid()) : nullptr;
    };
    return {[cityId, building]() -> std::shared_ptr<advisor::AdvisorActionBase> {
                return std::make_shared<advisor::AdvisorFocusBuilding>(cityId, building, true, 0.f, 0.5f);
            },
            // A maker still to be built shows its Build, or what it lacks, in its site's window.
            [view]() -> std::shared_ptr<advisor::AdvisorActionBase> {
                // The state is read when the step is made, not when the sequence is put together.
                // A missing view falls through to the production highlight.
                const auto maker = view();
                if (maker && !maker->Has(city::BuildingState::Built))
                    return std::make_shared<advisor::AdvisorHighlightBuildingBuild>(0.f);
                return std::make_shared<advisor::AdvisorHighlightBuildingProduction>(0.f);
            },
            // A maker that lacks hands makes little: its free place is framed next.
            [view]() -> std::shared_ptr<advisor::AdvisorActionBase> {
                const auto maker = view();
                // No action is made when the maker is missing, unbuilt or fully staffed.
                if (!maker || !maker->Has(city::BuildingState::Built) || !maker->HasVacantWorkplace())
                    return nullptr;
                return std::make_shared<advisor::AdvisorHighlightCitizenAssign>(0.f);
            }};
}

void SearchManager::HighlightAround(const std::vector<IEntity*>& entities) const {
    VfxEffectsController* vfx = _context.VfxEffectsController();
    const IEcsController* ecs = _context.EcsController();
    if (!vfx)
        return;
    for (IEntity* entity : entities) {
        // The effect type is kept on the ECS side under the entity's instance id. An entity
        // without a twin there, or without a SelectionEffect, gets the circle.
        const Entity* twin = ecs ? ecs->TryGetEntity(entity->InstanceId()) : nullptr;
        const SelectionEffect* selection = twin ? twin->TryGet<SelectionEffect>() : nullptr;
        SceneObject& object = entity->AsWorldEntity().Owner();
        if (selection && selection->Type == EntitySelectionType::Material)
            vfx->PlayMaterialHighlight(&object);
        else
            vfx->PlayCircleHighlight(object, EffectDuration::Default);
    }
}

void SearchManager::ShowNotFound(const city::ICityPrice& price) const {
    NotificationsController* notifications = _context.NotificationsController();
    if (!notifications)
        return;
    // A resource says where it comes from in its own hint; one that the city does not know says nothing.
    if (const auto* resource = dynamic_cast<const city::ICityResource*>(&price)) {
        const Handle<city::CityCore>& city = _context.CityCore();
        const auto viewModel = city ? city->ViewModel().GetResource(resource->Guid()) : nullptr;
        if (viewModel)
            notifications->ShowAsync(localization::LocaleData(viewModel->HintTextId()), true).Forget();
        // Returns even when nothing was shown, so the general text below is kept for prices that
        // are not city resources.
        return;
    }
    notifications->ShowAsync(localization::LocaleData("CityResource.not_found"), true).Forget();
}

// This lookup goes by tags alone and ignores visibility, fog and loot, unlike the searches by
// price.
std::vector<IEntity*> SearchManager::FindEntities(const TagSelector& selector) const {
    const TagsController* tags = _context.MapEntitiesTags();
    return tags ? tags->Get<IEntity>(selector) : std::vector<IEntity*>();
}

// Wraps the item in a price of amount 0 so that the price search can serve it. The predicate
// receives this temporary price and must not keep a reference to it.
IEntity* SearchManager::FindEntity(session::ItemId itemId, Vec3 worldPosition, const Predicate& predicate) const {
    const city::CityItemPrice price(std::make_shared<session::Price>(itemId, 0));
    return FindResourceInEntities(price, worldPosition, predicate);
}

bool SearchManager::HighlightEntity(const city::ICityPrice& price, Vec3 worldPosition) {
    IEntity* entity = FindResourceInEntities(price, worldPosition);
    if (entity)
        Point(*entity);
    // True tells that an entity was found, even if there was no AdventureManager to move the
    // camera.
    return entity;
}

bool SearchManager::HighlightEntity(session::ItemId itemId, Vec3 worldPosition, const Predicate& predicate) {
    IEntity* entity = FindEntity(itemId, worldPosition, predicate);
    if (entity)
        Point(*entity);
    return entity;
}

void SearchManager::Point(IEntity& entity) const {
    if (AdventureManager* manager = AdventureManager::Instance())
        manager->FocusOnEntity(
            {&entity, FocusParams::Focus | FocusParams::Arrow | FocusParams::Highlight | FocusParams::Zoom, 0.5f});
}

bool SearchManager::EntitiesFilterByResource(const IEntity& entity, const city::ICityPrice& price) {
    const InteractionReward* reward = entity.TryGetComponent<InteractionReward>();
    if (!reward)
        return false;
    // A drop with a probability of 0.5 is passed over even when it gives the resource; one at 1
    // counts.
    return std::ranges::any_of(reward->Loot, [&](const city::Loot& loot) {
        return loot.Probability() >= 1 && city::RewardUtils::CompareForSearch(&price, loot.Reward().get());
    });
}

SearchManager::Candidates SearchManager::GatherCandidates(const city::ICityPrice& price,
                                                          const Predicate& predicate) const {
    Candidates candidates;
    const IAdventureMap* map = _context.Map();
    if (!map)
        return candidates;
    // Every entity of the map, whether or not it carries a tag.
    for (IEntity* entity : map->Entities()) {
        // One partly under high fog is seen but cannot be used yet: the camera is not sent to it.
        if (entity->Visibility() == EntityVisibility::Invisible || map->IsBlocked(*entity))
            continue;
        // The predicate runs before the loot is checked, so it also sees entities that do not give
        // the resource and must not rely on their having any loot.
        if ((predicate && !predicate(*entity, price)) || !EntitiesFilterByResource(*entity, price))
            continue;
        // Reachability is asked before fog, so a reachable entity in low fog still lands in the
        // first group. Each candidate enters exactly one group, which keeps the lists of
        // neighbours free of repeats.
        if (entity->IsReachable())
            candidates.reachable.push_back(entity);
        else if (!map->IsInLowFog(*entity))
            candidates.outsideFog.push_back(entity);
        else
            candidates.inFog.push_back(entity);
    }
    return candidates;
}

IEntity* SearchManager::FindResourceInEntities(const city::ICityPrice& price, Vec3 worldPosition,
                                               const Predicate& predicate) const {
    // The group outranks the distance: a reachable entity 50 units away is chosen over an
    // unreachable one 5 units away.
    Candidates candidates = GatherCandidates(price, predicate);
    for (std::vector<IEntity*>* group : {&candidates.reachable, &candidates.outsideFog, &candidates.inFog})
        if (!group->empty())
            return EntityUtils::SortByDistanceToWorldPosition(*group, worldPosition).front();
    return nullptr;
}

std::pair<IEntity*, std::vector<IEntity*>>
SearchManager::FindResourceInEntitiesWithAround(const city::ICityPrice& price, Vec3 worldPosition,
                                                const Predicate& predicate) const {
    // Groups before the chosen one are empty by then, so only the later ones are handed on as
    // sources of neighbours.
    Candidates candidates = GatherCandidates(price, predicate);
    if (!candidates.reachable.empty())
        return GetFirstAndAround(EntityUtils::SortByDistanceToWorldPosition(candidates.reachable, worldPosition),
                                 &candidates.outsideFog, &candidates.inFog);
    if (!candidates.outsideFog.empty())
        return GetFirstAndAround(EntityUtils::SortByDistanceToWorldPosition(candidates.outsideFog, worldPosition),
                                 &candidates.inFog, nullptr);
    if (!candidates.inFog.empty())
        return GetFirstAndAround(EntityUtils::SortByDistanceToWorldPosition(candidates.inFog, worldPosition), nullptr,
                                 nullptr);
    return {};
}

// The priority group must not be empty and must already be sorted by distance from the search
// position, since its front becomes the target. The list is changed in place.
std::pair<IEntity*, std::vector<IEntity*>> SearchManager::GetFirstAndAround(std::vector<IEntity*>& priority,
                                                                            const std::vector<IEntity*>* second,
                                                                            const std::vector<IEntity*>* third) const {
    IEntity* first = priority.front();
    // The target is taken out so that it isn't listed among its own neighbours. The rest are
    // sorted anew because their distance now counts from the target, not from the search position.
    priority.erase(priority.begin());
    const Vec3 centre = first->WorldPosition();
    EntityUtils::SortByDistanceToWorldPosition(priority, centre);
    const float radius = _searchConfig.AroundRadius;
    // A negative count is raised to 0 before the cast, since -1 as a size_t would be an enormous
    // limit.
    const size_t maxCount = size_t(std::max(_searchConfig.AroundMaxCount, 0));
    // The bound is strict: at a radius of 20, an entity exactly 20 units away is left out.
    const auto within = [&](const IEntity* entity) { return SquaredDistance(*entity, centre) < radius * radius; };

    std::vector<IEntity*> around;
    for (IEntity* entity : priority) {
        if (!within(entity))
            continue;
        around.push_back(entity);
        if (around.size() >= maxCount)
            break;
    }
    // The later groups only add to a list that has room; the last only to one that is still empty.
    if (second && around.size() < maxCount)
        for (IEntity* entity : *second)
            if (within(entity) && around.size() < maxCount)
                around.push_back(entity);
    // With a limit of 10 and 3 neighbours from the target's own group, the second group may add 7
    // and the third is not read. If the first two give none, the third may add up to 10.
    if (third && around.empty() && maxCount >= 1)
        for (IEntity* entity : *third)
            if (within(entity) && around.size() < maxCount)
                around.push_back(entity);
    return {first, std::move(around)};
}

// Buildings are tried in the configuration's order and the first match wins. Results that name no
// resource are skipped.
const city::BuildingConfig* SearchManager::FindResourceProducer(const city::CityCore& city,
                                                                std::string_view resourceGuid) {
    for (const city::BuildingConfig* building : city.GetCityConfig().Buildings())
        for (const city::BuildingProcessConfig* process : building->Processes())
            for (const auto& result : process->ResultResources())
                if (result.Resource() && result.Resource()->Guid() == resourceGuid)
                    return building;
    return nullptr;
}

const city::BuildingConfig* SearchManager::FindResourceFactory(const city::CityCore& city,
                                                               std::string_view resourceGuid) {
    const city::BuildingConfig* factory = FindResourceProducer(city, resourceGuid);
    if (!factory)
        return nullptr;
    const auto viewModel = city.ViewModel().GetBuilding(factory->Guid());
    if (!viewModel)
        return nullptr;
    using city::BuildingState;
    // An unbuilt maker counts once its global requirements hold, and the advisor's second step
    // then points at its Build. Null sends the search on to the map.
    return viewModel->Has(BuildingState::Built) || viewModel->Has(BuildingState::LevelUpGlobalRequirementsSatisfied)
               ? factory
               : nullptr;
}

} // namespace ember::adventure
