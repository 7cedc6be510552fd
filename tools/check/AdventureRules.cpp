#include "check/ContentCheck.h"

#include "adventure/ecs/EntityComponents.h"
#include "adventure/entities/EntityConfig.h"
#include "adventure/systems/blockers/BlockerComponents.h"
#include "adventure/systems/generators/ResourceGeneratorComponents.h"
#include "adventure/systems/mobs/MobComponents.h"
#include "adventure/systems/survivors/SurvivorComponents.h"
#include "city/economy/CityResourceRewards.h"

#include <unordered_set>

namespace ember::check {
namespace {

using namespace adventure;

template <class Component>
bool Has(const EntityConfig& config) {
    return config.Find<Component>() != nullptr;
}

const EntityConfig* NextOf(const EntityConfig& config) {
    const Upgradable* upgradable = config.Find<Upgradable>();
    return upgradable && upgradable->NextEntity ? &upgradable->NextEntity.Load() : nullptr;
}

void CheckEntity(const EntityConfig& config, Report& report) {
    const std::string& key = config.Key();
    const bool survivor = Has<AdventureSurvivor>(config);
    const bool blocker = Has<AdventureBlocker>(config);
    const bool mob = Has<AdventureMob>(config);
    const bool heroes = Has<HeroesRequirement>(config);
    // Nobody is sent to pay a price that needs a hero, so it would never be charged.
    if (survivor && !heroes)
        report.Add(key, "components", "a survivor needs HeroesRequirement, or nobody comes for them");
    else if (Has<InteractionCost>(config) && !blocker && !mob && !heroes)
        report.Add(key, "components", "its price is never charged without HeroesRequirement");
    if (blocker && !Has<InteractionCost>(config))
        report.Add(key, "components", "an AdventureBlocker needs an InteractionCost to pay slot by slot");
    if (mob && Has<InteractionTime>(config))
        report.Add(key, "components", "a creature is fought, not worked: it takes no InteractionTime");
    // A hero sent to a creature would take its price and end it without the battle.
    if (mob && heroes)
        report.Add(key, "components", "a creature is fought, not fetched: it takes no HeroesRequirement");
    // A tap makes only an obstacle ready, and only an obstacle takes the cells round which heroes reach it.
    const bool tappable = survivor || blocker || mob || heroes || Has<InteractionCost>(config) ||
                          Has<InteractionReward>(config) || Has<ResourceGenerator>(config);
    if (tappable && !Has<IsObstacle>(config))
        report.Add(key, "components", "it waits for taps, which only an IsObstacle takes");
    if (const ResourceGenerator* generator = config.Find<ResourceGenerator>())
        if (dynamic_cast<const city::CityResourceByEnergyReward*>(generator->Reward().get()))
            report.Add(key, "components", "a cache's reward cannot be counted by energy");

    std::unordered_set<const EntityConfig*> seen{&config};
    const bool obstacle = Has<IsObstacle>(config);
    for (const EntityConfig* next = NextOf(config); next; next = NextOf(*next)) {
        if (!seen.insert(next).second) {
            report.Add(key, "components", "its upgrades lead back into themselves");
            return;
        }
        if (!obstacle && Has<IsObstacle>(*next)) {
            report.Add(key, "components", "it upgrades into an obstacle, which would take cells it never took");
            return;
        }
    }
}

} // namespace

void CheckEntities(const std::vector<const Asset*>& assets, Report& report) {
    for (const Asset* asset : assets)
        if (const auto* config = dynamic_cast<const EntityConfig*>(asset))
            report.Guarded(config->Key(), [&] { CheckEntity(*config, report); });
}

} // namespace ember::check
