/*
 * Registers the adventure's data components, configurations, requirements, effects and scene
 * components in one call, then passes on to the interface types. Each type is named as a template
 * argument, so a new one needs its header included here as well as a place in one of the lists.
 */
#include "adventure/AdventureTypes.h"

#include "adventure/AdventureConfig.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/entities/EntityConfig.h"
#include "adventure/entities/EntityReactions.h"
#include "adventure/entities/MapEntity.h"
#include "adventure/heroes/HeroAnimation.h"
#include "adventure/heroes/HeroEntity.h"
#include "adventure/requirements/EntityRequirements.h"
#include "adventure/systems/blockers/BlockerComponents.h"
#include "adventure/systems/generators/ResourceGeneratorComponents.h"
#include "adventure/systems/interaction/DestroyEntityByTag.h"
#include "adventure/systems/mobs/MobComponents.h"
#include "adventure/systems/survivors/SurvivorComponents.h"
#include "adventure/ui/AdventureUiTypes.h"
#include "adventure/ui/effects/VfxConfig.h"
#include "adventure/ui/effects/VfxEffect.h"
#include "base/TypeOf.h"
#include "battle/BattleConfig.h"
#include "city/view/HeroSkinView.h"
#include "engine/animation/Animator.h"
#include "engine/render/Renderer.h"
#include "foundation/AnimationHelpers.h"
#include "rendering/FogOfWar.h"

namespace ember::adventure {

void RegisterAdventureTypes() {
    // Mostly data and marker components of entities. SelectionEffect, for one, is what
    // AdventureManager::Highlight reads to choose between the material pulse and the circles.
    RegisterTypes<TagsComponent, EntityViewReference, LocalizationKey, EntityIcon, SelectionEffect, IsObstacle, IsDecor,
                  IsSpawner, TaskAllow, IgnoreReachability, IgnoreTooltip, IgnoreFogOfWar, InvisibleInLowFog,
                  EntityReachableTarget, PathTargetShowEffect, InteractionCost, InteractionReward,
                  VisualRewardGrantDelay, InteractionTime, Cooldown, InteractionRequirement, InteractionRequirementText,
                  ShowTooltipRequirement, ShowMarkerRequirement, TooltipText, Upgradable, DestroyAnimationDuration,
                  HighFogUnlocker, IgnoreDefaultInteractionVerification, ForgetAnimation, DestroySfx, RenewTooltip,
                  IgnoreMoveNextTooltip, HeroesRequirement, AdventureHero, AdventureSurvivor, AdventureMob>();
    // Components that belong to particular systems: blockers, alternative costs, generators and
    // destruction.
    RegisterTypes<AdventureBlocker, InteractionAlternativeCost, InteractionRequirementCost, ResourceGenerator,
                  DestroyAction, DestroyEntityByTag>();
    // Configurations and the authored placement of entities, as opposed to the single components
    // above.
    RegisterTypes<AdventureConfig, CityAdventureConfig, EntityConfig, MapEntitiesData>();
    RegisterTypes<Objective, TagEntityObjective, ObjectivesConfig>();
    RegisterTypes<RequirementEntityExist, RequirementEntityCNT, RequirementHighFogZoneUnlocked,
                  RequirementLowFogZoneUnlocked>();
    RegisterTypes<VfxConfig, VfxEffect, VfxEffectComponent, VfxPulse>();
    // Scene-side types. EntityFocusComponent is the one that MoveCameraTo looks for on a target;
    // an entity without it is framed by its position alone.
    RegisterTypes<MapEntity, EntityComponents, EntityBoundsComponent, EntityFocusComponent, EntityInteractionComponent,
                  EntityVisibilityParticleSystem, HeroEntity, HeroAnimation>();
    // Reactions and views attached to an entity's scene object. TapReactionEntity looks for the
    // general TapReactionComponent, while the type listed here is DefaultTapReactionComponent.
    RegisterTypes<DefaultTapReactionComponent, SimpleEntityCreateReactionComponent,
                  DefaultEntityDestroyReactionComponent, AnimatorEntityDestroyReactionComponent,
                  DefaultEntitySetVisibilityReactionComponent, SimpleEntityHeroInteractionComponent,
                  SurvivorViewComponent>();
    // The interface keeps its own list; calling it from here means that one call of
    // RegisterAdventureTypes covers both.
    RegisterAdventureUiTypes();
}

} // namespace ember::adventure
