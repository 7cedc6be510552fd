#pragma once

#include "adventure/EntityMapState.h"
#include "adventure/ecs/runtime/World.h"
#include "adventure/map/AxialPosition.h"
#include "adventure/ui/VfxEffectType.h"
#include "city/economy/ResourceContexts.h"

#include <optional>
#include <variant>

// The components that systems add and remove as an entity goes through the adventure: taps, tasks, the stages of an
// interaction, reachability and fog. Those marked for clean-up last until the end of the frame that added them.
namespace ember::adventure {

class IInteractionTask;
class IUILifecycle;

constexpr CleanupAttribute CleanedUpEachFrame{CleanupMode::Component};

// The map entity whose twin this is.
struct EntityLink final : IComponent {
    explicit EntityLink(int instanceId) : InstanceId(instanceId) {}
    int InstanceId;
};

// Where the reward's icons fly from; without it, from the entity's middle pivot.
struct InteractionResourceContext final : IComponent {
    std::shared_ptr<city::ResourceContext> Context;
};

// Input, tasks and paths.

struct TapTarget final : IComponent {
    static constexpr CleanupAttribute Cleanup = CleanedUpEachFrame;
    explicit TapTarget(bool userInput = false) : UserInput(userInput) {}
    bool UserInput;
};

// A tap that the way display makes, which skips the window lock and the requirement.
struct LogicTapTarget final : IComponent {
    explicit LogicTapTarget(bool userInput = false) : UserInput(userInput) {}
    bool UserInput;
};

// On the way that is shown.
struct PathTarget final : IComponent {};

struct PlayVfxEffect final : IComponent {
    static constexpr CleanupAttribute Cleanup = CleanedUpEachFrame;
    VfxEffectType EffectType = VfxEffectType::None;
    Vec3 Direction{0};
};

struct FocusEntity final : IComponent {
    static constexpr CleanupAttribute Cleanup = CleanedUpEachFrame;
    bool Arrow = false;
    bool Offset = false;
    bool Zoom = false;
};

struct TaskTarget final : IComponent {
    explicit TaskTarget(std::shared_ptr<IInteractionTask> task) : Task(std::move(task)) {}
    std::shared_ptr<IInteractionTask> Task;
};

// A tooltip tap asks for a hero task.
struct AddTaskTarget final : IComponent {};

// The stages of an interaction.

struct InteractionRequest final : IComponent {
    static constexpr CleanupAttribute Cleanup = CleanedUpEachFrame;
    std::string Source;
};
struct LogicInteractionRequest final : IComponent {};
struct InteractionReady final : IComponent {
    static constexpr CleanupAttribute Cleanup = CleanedUpEachFrame;
};
// Completed with whether the price was taken.
struct InteractionCostVerification final : IComponent {
    TaskCompletionSource<bool> CompletionSource;
};
struct InteractionVerifiedCost final : IComponent {
    explicit InteractionVerifiedCost(city::PriceContext context) : Context(std::move(context)) {}
    city::PriceContext Context;
};
struct ApplyInteractionVerifiedCost final : IComponent {};
struct LogicInteractionVerified final : IComponent {};
struct InteractionVerified final : IComponent {
    static constexpr CleanupAttribute Cleanup = CleanedUpEachFrame;
};
struct InteractionFailed final : IComponent {
    static constexpr CleanupAttribute Cleanup = CleanedUpEachFrame;
};
// All the prices of the failed cost.
struct LackOfResources final : IComponent {
    static constexpr CleanupAttribute Cleanup = CleanedUpEachFrame;
    city::CityPrices Lack;
};
struct LackOfHeroes final : IComponent {
    static constexpr CleanupAttribute Cleanup = CleanedUpEachFrame;
    bool IsComplexInteraction = false;
};
struct InteractionLocked final : IComponent {};
// A timed process runs.
struct InProcess final : IComponent {};
struct AfterProcess final : IComponent {
    static constexpr CleanupAttribute Cleanup = CleanedUpEachFrame;
};
struct Busy final : IComponent {};
struct NoAnimation final : IComponent {
    static constexpr CleanupAttribute Cleanup = CleanedUpEachFrame;
};
struct DestroyImmediately final : IComponent {};
// On its way out: it is deleted once its animation has played.
struct Removed final : IComponent {};
struct InDestroy final : IComponent {
    TaskCompletionSource<> DestroyAnimation;
};
struct ToDelete final : IComponent {
    static constexpr CleanupAttribute Cleanup{CleanupMode::Entity};
};
struct EntityPostInteraction final : IComponent {
    static constexpr CleanupAttribute Cleanup = CleanedUpEachFrame;
    explicit EntityPostInteraction(adventure::AxialPosition position) : AxialPosition(position) {}
    adventure::AxialPosition AxialPosition;
};
struct FlyRewardsVerified final : IComponent {
    static constexpr CleanupAttribute Cleanup = CleanedUpEachFrame;
};
struct ApplyRewards final : IComponent {
    explicit ApplyRewards(city::RewardContext context) : Context(std::move(context)) {}
    city::RewardContext Context;
};
struct Animation final : IComponent {
    TaskCompletionSource<> CompletionSource;
};
struct InUpgrade final : IComponent {
    explicit InUpgrade(EntityMapState state) : State(std::move(state)) {}
    EntityMapState State;
    TaskCompletionSource<> UpgradeCompletionSource;
};
struct CompleteUpgrade final : IComponent {
    EntityMapState State;
};
struct ShowTooltip final : IComponent {
    bool IsPermanent = false;
    bool IgnoreOtherTooltips = false;
};
struct ShowNarrativeTooltip final : IComponent {
    static constexpr CleanupAttribute Cleanup = CleanedUpEachFrame;
    explicit ShowNarrativeTooltip(std::string textId = {}) : TextId(std::move(textId)) {}
    std::string TextId;
};
// The destroy animation first waits for this.
struct WaitDestroy final : IComponent {
    TaskCompletionSource<> CompletionSource;
};
// A window about the entity is open: taps on it are dropped, and a lack of resources is left to the window.
struct InteractionWindow final : IComponent {
    explicit InteractionWindow(std::shared_ptr<IUILifecycle> lifecycle) : Lifecycle(std::move(lifecycle)) {}
    std::shared_ptr<IUILifecycle> Lifecycle;
};
// Keys a permanent arrow over the entity; markers are keyed by a number or a text.
struct PermanentArrow final : IComponent {
    std::variant<int, std::string> Key;
};

// Reachability, fog and rotation.

struct EntityWaitReachable final : IComponent {};
struct EntityReachabilityChanged final : IComponent {
    explicit EntityReachabilityChanged(bool isReachable) : IsReachable(isReachable) {}
    bool IsReachable;
};
struct EntityBecomeReachable final : IComponent {
    static constexpr CleanupAttribute Cleanup = CleanedUpEachFrame;
};
struct EntityWaitFogUnlock final : IComponent {};
struct EntityFogChanged final : IComponent {
    explicit EntityFogChanged(bool inFog) : InFog(inFog) {}
    bool InFog;
};
struct EntityFogUnlocked final : IComponent {
    static constexpr CleanupAttribute Cleanup = CleanedUpEachFrame;
};
// Degrees a second; no rotation turns it to its configured one.
struct EntityRotation final : IComponent {
    float Speed = 360;
    std::optional<Quat> Rotation;
};

// Markers over survivors and creatures.

struct ShowMarkerRequest final : IComponent {};
struct ShowMarker final : IComponent {};
struct HideMarker final : IComponent {};

} // namespace ember::adventure
