#pragma once

#include "adventure/ecs/IComponent.h"
#include "base/Cancellation.h"
#include "base/Task.h"
#include "city/economy/ResourceContexts.h"
#include "engine/assets/AssetRef.h"
#include "session/requirements/IRequirement.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ember {
inline namespace engine {
class Sprite;
class Template;
} // namespace engine
} // namespace ember

// The components that an entity's configuration or placement authors: what the entity is and how it is used.
// An entity's configured components are one object shared by every entity of that configuration: read-only.
namespace ember::adventure {

class EntityConfig;
class IAdventureContext;

// What an entity does when it is destroyed.
class IAction {
public:
    virtual ~IAction() = default;
    virtual Task<> ExecuteAsync(int entityId, const IAdventureContext& context, CancellationToken token) = 0;
    // The entities that it will take out of play, so that they are saved as going before they have gone.
    virtual std::vector<int> GetTargets(const IAdventureContext& context) const = 0;
    DESCRIBE(IAction, void);
};

// Tags that tag selectors find the entity by. The map entity gathers those of its placement, its view and its
// configuration into one.
struct TagsComponent final : ISerializableComponent {
    std::vector<std::string> Tags;
    DESCRIBE(TagsComponent, ISerializableComponent, AsArray(Tags));
};

// Identity and presentation.

struct EntityViewReference final : ISerializableComponent {
    AssetRef<Template> Reference;
    DESCRIBE(EntityViewReference, ISerializableComponent, Reference);
};

// The obstacle popup shows the text `Id` + ".name".
struct LocalizationKey final : ISerializableComponent {
    std::string Id;
    DESCRIBE(LocalizationKey, ISerializableComponent, Id);
};

struct EntityIcon final : ISerializableComponent {
    AssetRef<ember::Sprite> Sprite;
    DESCRIBE(EntityIcon, ISerializableComponent, Sprite);
};

enum class EntitySelectionType : int32_t { Default = 0, Vfx = 1, Material = 2 };
DESCRIBE_ENUM(EntitySelectionType, Default, Vfx, Material);

// How the entity is highlighted when the camera is brought to it or a search finds it.
struct SelectionEffect final : ISerializableComponent {
    EntitySelectionType Type = EntitySelectionType::Default;
    DESCRIBE(SelectionEffect, ISerializableComponent, Type);
};

// What kind of entity it is.

// Stands on the grid as an obstacle and takes part in the default interaction.
struct IsObstacle final : ISerializableComponent {
    DESCRIBE(IsObstacle, ISerializableComponent);
};
// A tap only shows its text or asks for an interaction; the default request never readies it.
struct IsDecor final : ISerializableComponent {
    DESCRIBE(IsDecor, ISerializableComponent);
};
// Never readied by the default request, and never given a hero.
struct IsSpawner final : ISerializableComponent {
    DESCRIBE(IsSpawner, ISerializableComponent);
};
// While heroes have tasks, a tap on it when it is out of reach is a tap, and does not show the way to it.
struct TaskAllow final : ISerializableComponent {
    DESCRIBE(TaskAllow, ISerializableComponent);
};
// A tap counts although heroes cannot reach it, unless it stands in low fog.
struct IgnoreReachability final : ISerializableComponent {
    DESCRIBE(IgnoreReachability, ISerializableComponent);
};
// With a reward, a tap asks for the interaction at once instead of showing a tooltip.
struct IgnoreTooltip final : ISerializableComponent {
    DESCRIBE(IgnoreTooltip, ISerializableComponent);
};
struct IgnoreFogOfWar final : ISerializableComponent {
    DESCRIBE(IgnoreFogOfWar, ISerializableComponent);
};
struct InvisibleInLowFog final : ISerializableComponent {
    DESCRIBE(InvisibleInLowFog, ISerializableComponent);
};
// Waits until heroes can reach it before it starts.
struct EntityReachableTarget final : ISerializableComponent {
    DESCRIBE(EntityReachableTarget, ISerializableComponent);
};
// The way to it shows an effect on it.
struct PathTargetShowEffect final : ISerializableComponent {
    DESCRIBE(PathTargetShowEffect, ISerializableComponent);
};

// How it is used.

struct InteractionCost final : ISerializableComponent {
    city::CityPrices Prices;
    DESCRIBE(InteractionCost, ISerializableComponent, Prices);

    // A null price would be skipped, and what it priced given free.
    void OnAfterLoad();
};

// Each entry is drawn with its own probability.
struct InteractionReward final : ISerializableComponent {
    std::vector<city::Loot> Loot;
    DESCRIBE(InteractionReward, ISerializableComponent, Loot);
};

// How long the reward's animation runs before it counts as shown.
struct VisualRewardGrantDelay final : ISerializableComponent {
    float Delay = 0;
    DESCRIBE(VisualRewardGrantDelay, ISerializableComponent, Delay);
};

// The interaction runs as a timed process of this many seconds.
struct InteractionTime final : ISerializableComponent {
    int64_t Duration = 0;
    DESCRIBE(InteractionTime, ISerializableComponent, Duration);
};

// A timed process of this many seconds follows the interaction.
struct Cooldown final : ISerializableComponent {
    int64_t Duration = 0;
    DESCRIBE(Cooldown, ISerializableComponent, Duration);
};

// A tap is refused while any of them fails.
struct InteractionRequirement final : ISerializableComponent {
    session::Requirements Requirements;
    DESCRIBE(InteractionRequirement, ISerializableComponent, Requirements);
};

enum class TextType : int32_t { Tooltip = 0, Notification = 1 };
DESCRIBE_ENUM(TextType, Tooltip, Notification);

// What a refused tap shows.
struct InteractionRequirementText final : ISerializableComponent {
    adventure::TextType TextType = TextType::Tooltip;
    std::string TextId;
    DESCRIBE(InteractionRequirementText, ISerializableComponent, TextType, TextId);
};

// No tooltip is shown while any of them fails.
struct ShowTooltipRequirement final : ISerializableComponent {
    session::Requirements Requirements;
    DESCRIBE(ShowTooltipRequirement, ISerializableComponent, Requirements);
};

// A survivor's or creature's marker shows only while all of them pass.
struct ShowMarkerRequirement final : ISerializableComponent {
    session::Requirements Requirements;
    DESCRIBE(ShowMarkerRequirement, ISerializableComponent, Requirements);
};

// The text of the entity's narrative tooltip.
struct TooltipText final : ISerializableComponent {
    std::string TextId;
    DESCRIBE(TooltipText, ISerializableComponent, TextId);
};

// A verified interaction replaces the entity by one of this configuration.
struct Upgradable final : ISerializableComponent {
    AssetRef<EntityConfig> NextEntity;
    DESCRIBE(Upgradable, ISerializableComponent, NextEntity);
};

// Run when the entity is destroyed, after its animation.
struct DestroyAction final : ISerializableComponent {
    std::shared_ptr<IAction> Action;
    DESCRIBE(DestroyAction, ISerializableComponent, Action);
};

// The destroy animation is awaited this long instead of to its end.
struct DestroyAnimationDuration final : ISerializableComponent {
    float Duration = 0;
    DESCRIBE(DestroyAnimationDuration, ISerializableComponent, Duration);
};

// When the entity is deleted, the high fog of this zone lifts.
struct HighFogUnlocker final : ISerializableComponent {
    uint8_t ZoneId = 0;
    float AnimationDelay = 0;
    DESCRIBE(HighFogUnlocker, ISerializableComponent, ZoneId, AnimationDelay);
};

// The default verifications pass it by; its kind verifies it.
struct IgnoreDefaultInteractionVerification final : ISerializableComponent {
    DESCRIBE(IgnoreDefaultInteractionVerification, ISerializableComponent);
};
// The reward's animation is not awaited.
struct ForgetAnimation final : ISerializableComponent {
    DESCRIBE(ForgetAnimation, ISerializableComponent);
};
struct DestroySfx final : ISerializableComponent {
    DESCRIBE(DestroySfx, ISerializableComponent);
};
// Its open tooltip is renewed whenever it becomes free again.
struct RenewTooltip final : ISerializableComponent {
    DESCRIBE(RenewTooltip, ISerializableComponent);
};
struct IgnoreMoveNextTooltip final : ISerializableComponent {
    DESCRIBE(IgnoreMoveNextTooltip, ISerializableComponent);
};

// Heroes.

// The interaction needs a hero.
struct HeroesRequirement final : ISerializableComponent {
    DESCRIBE(HeroesRequirement, ISerializableComponent);
};
// The entity stands for a hero; taps on it are swallowed.
struct AdventureHero final : ISerializableComponent {
    DESCRIBE(AdventureHero, ISerializableComponent);
};

} // namespace ember::adventure
