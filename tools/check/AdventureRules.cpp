/*
 * The checks look through loaded assets for combinations the adventure cannot play properly and
 * add each finding to a Report under the key of the asset concerned. CheckEntities examines entity
 * configurations: their components, and the chain of upgrades that starts from them.
 * CheckEntityViews examines templates, and first gathers the effect types of all VfxConfig assets,
 * since views are compared with them. Both run the checks of each asset through Report::Guarded,
 * and a finding does not keep the following assets from being checked.
 */
#include "check/ContentCheck.h"

#include "adventure/ecs/EntityComponents.h"
#include "adventure/entities/EntityConfig.h"
#include "adventure/entities/EntityReactions.h"
#include "adventure/entities/MapEntity.h"
#include "adventure/map/AdventureMap.h"
#include "adventure/systems/blockers/BlockerComponents.h"
#include "adventure/systems/generators/ResourceGeneratorComponents.h"
#include "adventure/systems/mobs/MobComponents.h"
#include "adventure/systems/survivors/SurvivorComponents.h"
#include "adventure/ui/effects/VfxConfig.h"
#include "adventure/ui/effects/VfxEffect.h"
#include "city/economy/CityResourceRewards.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

#include <fmt/format.h>
#include <set>
#include <typeindex>
#include <unordered_set>

namespace ember::check {
namespace {

using namespace adventure;

template <class Component>
bool Has(const EntityConfig& config) {
    return config.Find<Component>() != nullptr;
}

// Gives null at the end of a chain, be it that the entity has no Upgradable or that its Upgradable
// names no next entity. Otherwise the next configuration is loaded here.
const EntityConfig* NextOf(const EntityConfig& config) {
    const Upgradable* upgradable = config.Find<Upgradable>();
    return upgradable && upgradable->NextEntity ? &upgradable->NextEntity.Load() : nullptr;
}

// The game takes one component of each kind, and refuses the entity that lists a kind again.
void CheckComponentsOnce(const EntityConfig& config, Report& report) {
    std::set<std::type_index> kinds;
    for (size_t index = 0; index < config.Components().size(); ++index) {
        // Empty entries are passed over but still count for the index, so the reported position
        // matches the list as written.
        if (!config.Components()[index])
            continue;
        const ISerializableComponent& component = *config.Components()[index];
        // Going through a reference makes typeid give the actual class of the component, not the
        // interface. The first of a kind is accepted and each later one is reported: for kinds A,
        // B, A the finding is at components[2].
        if (!kinds.insert(typeid(component)).second)
            report.Add(config.Key(), fmt::format("components[{}]", index),
                       fmt::format("{} is listed a second time; an entity takes one of each kind",
                                   DiagnosticName(typeid(component))));
    }
}

void CheckEntity(const EntityConfig& config, Report& report) {
    const std::string& key = config.Key();
    CheckComponentsOnce(config, report);
    // The flags are read once, as the rules below combine them. The rules are independent, so one
    // entity can receive several findings, except for the pair joined by else: a survivor without
    // HeroesRequirement is reported for that alone and not for its price as well.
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
    // Whatever offers something to a tap counts as tappable, even a bare price, reward or
    // generator. An entity with none of these may do without IsObstacle.
    if (tappable && !Has<IsObstacle>(config))
        report.Add(key, "components", "it waits for taps, which only an IsObstacle takes");
    if (const ResourceGenerator* generator = config.Find<ResourceGenerator>())
        if (dynamic_cast<const city::CityResourceByEnergyReward*>(generator->Reward().get()))
            report.Add(key, "components", "a cache's reward cannot be counted by energy");

    // The entity itself is in the set from the start, so A to B to A is found at the second step.
    // A chain that only runs into a loop, A to B to C to B, is found too and reported under A.
    // Configurations are told apart by address, so the walk relies on repeated loads of one asset
    // giving the same object.
    std::unordered_set<const EntityConfig*> seen{&config};
    const bool obstacle = Has<IsObstacle>(config);
    // This stays null for an entity without upgrades, which keeps the rule about last stages from
    // applying to it.
    const EntityConfig* last = nullptr;
    for (const EntityConfig* next = NextOf(config); next; next = NextOf(*next)) {
        // Without this test a loop of upgrades would never end. It has no last stage either, so
        // the check returns instead of going on to that rule.
        if (!seen.insert(next).second) {
            report.Add(key, "components", "its upgrades lead back into themselves");
            return;
        }
        // Each later stage is compared with the entity the walk began from. The reverse, an
        // obstacle that upgrades into something that is none, passes.
        if (!obstacle && Has<IsObstacle>(*next)) {
            report.Add(key, "components", "it upgrades into an obstacle, which would take cells it never took");
            return;
        }
        last = next;
    }
    // A thing built up stage by stage stays once built: a last stage that is paid for goes with its price, and
    // leaves nothing of it drawn.
    if (last && (Has<InteractionCost>(*last) || !Has<EntityViewReference>(*last)))
        report.Add(key, "components",
                   fmt::format("its last stage, {}, leaves nothing drawn once paid; end its stages in one that stays "
                               "with a view of its own",
                               last->Key()));
}

// The show of a map entity's view: its destruction's effect, its pulses and the emitters that follow it.
void CheckView(const Template& view, const std::set<VfxEffectType>& effects, Report& report) {
    const SceneObject& root = view.Root();
    // Inactive::Include takes in objects that are switched off in the template, as they may be
    // switched on in play. An effect type of None asks for no effect and needs no template.
    for (const auto& reaction : root.GetComponentsInChildren<DefaultEntityDestroyReactionComponent>(Inactive::Include))
        if (reaction->EffectType() != VfxEffectType::None && !effects.contains(reaction->EffectType()))
            report.Add(view.Key(), "DefaultEntityDestroyReactionComponent",
                       fmt::format("no effects configuration has a template for {}", EnumName(reaction->EffectType())));
    // Either is enough: a renderer named by the pulse, or a mesh renderer on the same object.
    for (const auto& pulse : root.GetComponentsInChildren<VfxPulse>(Inactive::Include))
        if (!pulse->Renderer() && !pulse->GetComponent<MeshRenderer>())
            report.Add(view.Key(), "VfxPulse", "it has no mesh renderer to pulse");
    for (const auto& mark : root.GetComponentsInChildren<EntityVisibilityParticleSystem>(Inactive::Include))
        if (!mark->GetComponent<ParticleEmitter>())
            report.Add(view.Key(), "EntityVisibilityParticleSystem", "it stands on no particle emitter");
}

// A spawner's configuration names no view, and shows only in the map's own.
void CheckMapViews(const Template& scene, Report& report) {
    for (const auto& map : scene.Root().GetComponentsInChildren<AdventureMap>(Inactive::Include)) {
        // There is nothing to check without an editor grid, and a spawnerViewReference serves for
        // the placements that have no view.
        if (!map->EditorGrid() || map->SpawnerViewReference())
            continue;
        // Findings are added per placement, so a template without a view that is placed three
        // times is reported three times.
        for (const TextMapEntity& placement : map->EditorGrid()->Placements())
            if (!Assets().Load<EntityConfig>(placement.Template).Find<EntityViewReference>())
                report.Add(scene.Key(), "AdventureMap",
                           fmt::format("{} has no view of its own, and the map names no spawnerViewReference",
                                       placement.Template));
    }
}

} // namespace

void CheckEntityViews(const std::vector<const Asset*>& assets, Report& report) {
    // The types from all configurations are pooled, so it is enough for one of them to have the
    // effect. The set must be complete before the first view is checked, because a view may come
    // before the configurations in the list.
    std::set<VfxEffectType> effects;
    for (const Asset* asset : assets)
        if (const auto* config = dynamic_cast<const VfxConfig*>(asset))
            for (const auto& [type, effect] : config->VfxEffects())
                effects.insert(type);
    for (const Asset* asset : assets)
        if (const auto* view = dynamic_cast<const Template*>(asset))
            report.Guarded(view->Key(), [&] {
                // Both run on every template; the second finds nothing to do in one that holds no
                // AdventureMap.
                CheckView(*view, effects, report);
                CheckMapViews(*view, report);
            });
}

void CheckEntities(const std::vector<const Asset*>& assets, Report& report) {
    // Assets of other classes fail the cast and are skipped, so the caller can pass the whole
    // mixed list. Every stage of an upgrade chain that is in the list is also checked as a start
    // of its own, so one bad last stage is reported for each stage that leads to it.
    for (const Asset* asset : assets)
        if (const auto* config = dynamic_cast<const EntityConfig*>(asset))
            report.Guarded(config->Key(), [&] { CheckEntity(*config, report); });
}

} // namespace ember::check
