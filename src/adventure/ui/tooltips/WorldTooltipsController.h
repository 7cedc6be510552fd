#pragma once

#include "adventure/AdventureEvents.h"
#include "adventure/ui/tooltips/ITooltipTarget.h"
#include "adventure/ui/tooltips/WorldTooltip.h"
#include "base/OrderedMap.h"
#include "foundation/GlobalEventManager.h"

#include <optional>
#include <string>

namespace ember::adventure {

// Where the template of a world-pinned piece lies, given the key that its opener names it by.
std::string WorldUiKey(std::string_view key);

// The tooltips over the adventure's entities and the city's citizens. At most one active tooltip, opened by a tap and
// closed by its timer, a tap on empty ground, its own press or the next active one, and drawn over all else of the
// land; and any number of permanent ones, one per target, kept until their owner removes them or their entity goes.
// One per running adventure.
//
// Requests are never queued: an active tooltip asked for while another is being made is dropped, as is a second one
// for a target whose tooltip is open. A dropped model is destroyed, so that nobody waits for it to show. A template
// that cannot be made is logged, and whoever waits for that tooltip gets none.
class WorldTooltipsController final : public Object, public ISubscriber<TapEvent, EntityEvent> {
public:
    // The context outlives the controller.
    explicit WorldTooltipsController(IAdventureContext& context);
    ~WorldTooltipsController() override;

    // Starts listening to taps and to the entities' ends.
    void Initialize();
    void Dispose();

    // A permanent tooltip, or the active one; neither is awaited. False when the request was dropped.
    bool OpenTooltip(std::shared_ptr<WorldTooltipModel> tooltipModel, std::string templateKey,
                     std::shared_ptr<const city::IPivot> pivot, Handle<ITooltipTarget> entity, bool isPermanent,
                     bool ignoreOther);
    // The target's permanent tooltip, made when it has none; a second request gets the first one's tooltip. Empty when
    // it could not be made.
    Task<Handle<ITooltip>> OpenPermanentTooltip(std::shared_ptr<WorldTooltipModel> tooltipModel,
                                                std::string templateKey, std::shared_ptr<const city::IPivot> pivot,
                                                Handle<ITooltipTarget> entity);
    // Hides and closes it, once it has been made; empty when the target had none.
    Task<Handle<ITooltip>> RemovePermanentTooltip(Handle<ITooltipTarget> entity);
    bool HasPermanentTooltip(const Handle<ITooltipTarget>& target) const;

    // The target's active tooltip's model, else its permanent one's; null when it has neither.
    std::shared_ptr<WorldTooltipModel> GetActiveTooltip(const Handle<ITooltipTarget>& entity) const;
    // Restarts the timer of the target's active tooltip, and brings it back from a fade.
    void ResetTooltip(const Handle<ITooltipTarget>& target);

    Task<> CloseActiveTooltip();
    // Only when the active tooltip is the target's, or has that model; not awaited.
    void CloseActiveTooltip(const Handle<ITooltipTarget>& target);
    void CloseActiveTooltip(const WorldTooltipModel& model);
    // The target's active tooltip, else its permanent one; not awaited.
    void CloseTooltip(const Handle<ITooltipTarget>& entity);

    bool IsCreatingTooltip() const { return _creatingTooltip; }

private:
    // One tooltip, from its request to its close. A placeholder has a target and a model but no view yet.
    struct Entry {
        std::shared_ptr<WorldTooltipModel> Lifecycle;
        Handle<WorldTooltip> UIComponent;
        Handle<ITooltipTarget> Target;
        // Of a permanent tooltip: ends when it has been made, or with what there is when it is called off.
        std::optional<TaskCompletionSource<Handle<ITooltip>>> Awaiter;
        std::shared_ptr<WorldTooltipModel> Model;

        Handle<ITooltip> Tooltip() const { return UIComponent ? Handle<ITooltip>(UIComponent) : nullptr; }
        void Cancel();
    };

    void OnEvent(const TapEvent& event) override;
    void OnEvent(const EntityEvent& event) override;

    bool OpenActiveTooltip(std::shared_ptr<WorldTooltipModel> tooltipModel, std::string templateKey,
                           std::shared_ptr<const city::IPivot> pivot, Handle<ITooltipTarget> entity, bool ignoreOther);
    Task<> OpenActiveTooltipAsync(std::shared_ptr<Entry> entry, std::string templateKey,
                                  std::shared_ptr<const city::IPivot> pivot, Handle<ITooltipTarget> entity,
                                  bool ignoreOther);
    // False, with the failure logged and the model ended, when the view could not be made.
    Task<bool> CreateTooltip(std::shared_ptr<Entry> entry, std::string templateKey,
                             std::shared_ptr<const city::IPivot> pivot, Handle<ITooltipTarget> entity,
                             bool ignoreOther);
    void LiftAboveTheLand(const Entry& entry) const;
    Task<> CloseEntry(std::shared_ptr<Entry> entry);
    Task<> AutoClose(std::shared_ptr<WorldTooltipModel> model);

    IAdventureContext* _context;
    OrderedMap<Handle<ITooltipTarget>, std::shared_ptr<Entry>> _permanentTooltips;
    std::shared_ptr<Entry> _active;
    bool _creatingTooltip = false;
    std::optional<CancellationSource> _cancellationSource;
};

} // namespace ember::adventure
