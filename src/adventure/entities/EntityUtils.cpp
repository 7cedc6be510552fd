/*
 * Finds pivots, works out what an entity adds to path cost and tells whether its twin is free. The
 * cost is built by recursion: each step prices one provider from its components, then follows its
 * upgrade key through the repository and adds what comes next. Nothing is kept between calls, as
 * the set of counted keys lives for a single calculation.
 */
#include "adventure/entities/EntityUtils.h"

#include "adventure/ecs/EntityComponents.h"
#include "adventure/ecs/PipelineComponents.h"
#include "adventure/entities/EntityConfigRepository.h"
#include "adventure/heroes/HeroComponents.h"

#include <unordered_set>

namespace ember::adventure::EntityUtils {

std::shared_ptr<const city::IPivot> GetPivot(const city::IPivotProvider& provider, city::PivotType type) {
    if (auto pivot = provider.FindPivot(type))
        return pivot;
    return std::make_shared<city::FallbackPivot>(type, provider.WorldPosition());
}

namespace {

// Decorations and spawners give -1 before any price is looked at. Otherwise the largest energy
// price counts, not the sum: prices of 30 and 20 energy give 30 + 50 = 80, and a cost without
// energy gives 50.
int BaseCost(const IComponentsProvider& provider) {
    if (provider.HasComponent<IsDecor>() || provider.HasComponent<IsSpawner>())
        return -1;
    if (const auto* cost = provider.TryGetComponent<InteractionCost>()) {
        int energy = 0;
        for (const auto& price : cost->Prices) {
            const auto* itemPrice = dynamic_cast<const city::CityItemPrice*>(price.get());
            if (!itemPrice)
                continue;
            for (const auto& [item, amount] : itemPrice->Price().ToDictionary()) {
                if (item == session::ItemId::Energy)
                    energy = std::max(energy, amount);
            }
        }
        return energy + InteractableCost;
    }
    return provider.HasComponent<InteractionReward>() ? DefaultRewardCost : DefaultCost;
}

// The guids already counted keep a chain that leads back to itself from counting for ever.
int CostAlongChain(const IComponentsProvider& provider, const EntityConfigRepository& repository,
                   std::unordered_set<std::string>& counted) {
    const int cost = BaseCost(provider);
    if (cost < 0)
        return cost;
    const auto* upgradable = provider.TryGetComponent<Upgradable>();
    if (!upgradable || !upgradable->NextEntity || !counted.insert(upgradable->NextEntity.Key()).second)
        return cost;
    const auto next = repository.TryGet(upgradable->NextEntity.Key());
    if (!next)
        return cost;
    // An obstacle of 80 that upgrades into one with only a reward costs 80 + 1 = 81. A next cost
    // of -1 means nothing to add and must not be summed, or it would lower the total.
    const int nextCost = CostAlongChain(*next, repository, counted);
    return nextCost >= 0 ? cost + nextCost : cost;
}

} // namespace

int CalculateCost(const IComponentsProvider& provider, const EntityConfigRepository& repository) {
    std::unordered_set<std::string> counted;
    return CostAlongChain(provider, repository, counted);
}

bool CanInteract(const Entity& entity) {
    return !entity.Has<Removed>() && !entity.Has<HeroInteraction>() && !entity.Has<WaitHero>() && !entity.Has<Busy>() &&
           !entity.Has<ToDelete>() && !entity.Has<InProcess>();
}

} // namespace ember::adventure::EntityUtils
