/*
 * Opens and closes tooltips over map targets, keeping at most one active tooltip and, beside it,
 * one permanent tooltip per target. A request goes through OpenTooltip to CreateTooltip, which
 * makes the view, attaches it to the world and shows it; CloseEntry hides it, detaches it and
 * closes its screen. The active one also closes by its timer, by a tap on the world or when
 * another replaces it. Making a view takes time, so an entry stands for its target before the view
 * exists, and what is wanted is checked again after the wait. Initialize must run before events
 * and cancellation reach the controller.
 */
#include "adventure/ui/tooltips/WorldTooltipsController.h"

#include "adventure/AdventureContext.h"
#include "adventure/entities/IEntity.h"
#include "adventure/ui/notifications/NotificationsController.h"
#include "adventure/ui/world/WorldAttachSystem.h"
#include "base/Log.h"
#include "engine/Waits.h"
#include "engine/canvas/Canvas.h"
#include "foundation/TimeHelper.h"
#include "ui/UiManager.h"

namespace ember::adventure {
namespace {

// Closes the view's screen once its model's life has ended, however it ended.
Task<> CloseWhenOver(std::shared_ptr<WorldTooltipModel> model, Handle<WorldTooltip> view) {
    // Waits with an empty token, so only the end of the model releases it. The view may have been
    // closed by then, hence the test of its handle.
    co_await SuppressCancellation(UIComponentUtils::ObserveAsync(model, {}));
    if (view)
        view->CloseUI();
}

// A request that is not taken ends its model, unless it is the very model that stays open.
void Drop(WorldTooltipModel& dropped, const WorldTooltipModel* kept) {
    // Compared by address: a caller may pass in again the model that is already open, and
    // destroying it would close the tooltip on screen.
    if (&dropped != kept)
        dropped.Destroy();
}

} // namespace

// For example, "Price" becomes "Adventure/UI/Price".
std::string WorldUiKey(std::string_view key) {
    return "Adventure/UI/" + std::string(key);
}

void WorldTooltipsController::Entry::Cancel() {
    // Releases whoever waits for a permanent tooltip, with an empty handle if its view was never
    // made. It only tries, because the result may already be set.
    if (Awaiter)
        Awaiter->TrySetResult(Tooltip());
    if (Model)
        Model->Cancel();
}

WorldTooltipsController::WorldTooltipsController(IAdventureContext& context) : _context(&context) {}

WorldTooltipsController::~WorldTooltipsController() {
    Dispose();
}

void WorldTooltipsController::Initialize() {
    // Linked to the adventure's token, so the waiting in AutoClose stops when either the adventure
    // or this controller ends.
    _cancellationSource = CancellationSource::Linked({_context->CancellationToken()});
    GlobalEventManager::Subscribe(*this);
}

// Runs again from the destructor after an explicit call; the exchanges below leave nothing to
// cancel a second time.
void WorldTooltipsController::Dispose() {
    GlobalEventManager::Unsubscribe(*this);
    if (_cancellationSource)
        _cancellationSource->Cancel();
    if (const std::shared_ptr<Entry> active = std::exchange(_active, nullptr))
        active->Cancel();
    // The map is moved out first, because cancelling an entry can resume code that looks up or
    // erases in the member, which would upset a loop over it.
    const auto permanent = std::exchange(_permanentTooltips, {});
    for (const auto& [target, entry] : permanent)
        entry->Cancel();
}

bool WorldTooltipsController::OpenTooltip(std::shared_ptr<WorldTooltipModel> tooltipModel, std::string templateKey,
                                          std::shared_ptr<const city::IPivot> pivot, Handle<ITooltipTarget> entity,
                                          bool isPermanent, bool ignoreOther) {
    if (!isPermanent)
        return OpenActiveTooltip(std::move(tooltipModel), std::move(templateKey), std::move(pivot), std::move(entity),
                                 ignoreOther);
    // Read before the call, which enters the target in the map; afterwards the answer would be no
    // even for a new tooltip. True means that the request was taken, not that its view was made.
    const bool taken = !HasPermanentTooltip(entity);
    OpenPermanentTooltip(std::move(tooltipModel), std::move(templateKey), std::move(pivot), std::move(entity)).Forget();
    return taken;
}

bool WorldTooltipsController::OpenActiveTooltip(std::shared_ptr<WorldTooltipModel> tooltipModel,
                                                std::string templateKey, std::shared_ptr<const city::IPivot> pivot,
                                                Handle<ITooltipTarget> entity, bool ignoreOther) {
    // Refused while another view is being made, and for a target that already has a permanent
    // tooltip. The refused model is destroyed unless it is the one already held for this target.
    if (_creatingTooltip || HasPermanentTooltip(entity)) {
        Drop(*tooltipModel, GetActiveTooltip(entity).get());
        return false;
    }
    // `Lifecycle` is set only once a view exists, so a placeholder gives null here and never
    // passes for an open tooltip.
    const WorldTooltipModel* activeModel = _active ? _active->Lifecycle.get() : nullptr;
    const WorldTooltipModel& newModel = *tooltipModel;
    // The same target with the same class of model keeps the open tooltip, merely undoing its
    // dimming. A second tap on a generator thus changes nothing, while a price model for that
    // target replaces the generator's.
    if (activeModel && _active->Target == entity && typeid(*activeModel) == typeid(newModel)) {
        if (_active->UIComponent)
            _active->UIComponent->Reveal();
        Drop(*tooltipModel, activeModel);
        return false;
    }
    CloseActiveTooltip().Forget();
    // A notification left by an earlier tap would stand beside this answer, over whatever the camera has brought
    // under it since: only the latest answer shows.
    if (NotificationsController* notifications = _context->NotificationsController())
        notifications->Dismiss();
    // A placeholder with the target and model but no view. It lets GetActiveTooltip and the
    // closing methods find the request while the separate `entry` below is being filled.
    _active = std::make_shared<Entry>(Entry{.Target = entity, .Model = tooltipModel});
    const auto entry = std::make_shared<Entry>(Entry{.Model = std::move(tooltipModel)});
    OpenActiveTooltipAsync(entry, std::move(templateKey), std::move(pivot), std::move(entity), ignoreOther).Forget();
    return true;
}

Task<> WorldTooltipsController::OpenActiveTooltipAsync(std::shared_ptr<Entry> entry, std::string templateKey,
                                                       std::shared_ptr<const city::IPivot> pivot,
                                                       Handle<ITooltipTarget> entity, bool ignoreOther) {
    const bool created = co_await CreateTooltip(entry, std::move(templateKey), std::move(pivot), entity, ignoreOther);
    // During the wait the placeholder may have been closed or replaced by one for another target.
    const bool wanted = _active && _active->Target == entity;
    if (!created) {
        // Nobody waits for a placeholder that will never be filled.
        if (wanted && !_active->UIComponent)
            _active = nullptr;
        co_return;
    }
    if (wanted) {
        // The filled entry takes the placeholder's place, and only now is the timer watched. The
        // time ran from the model's making, so a slow creation shortens the stay on screen.
        _active = entry;
        AutoClose(entry->Model).Forget();
    } else {
        // Closed in the meantime, so the finished view is hidden again at once.
        CloseEntry(entry).Forget();
    }
}

// The tooltip that the player tapped for stands over every other piece of the land, a neighbour's note among them,
// and takes the taps where they meet.
void WorldTooltipsController::LiftAboveTheLand(const Entry& entry) const {
    const Handle<Canvas>& land = _context->WorldCanvas();
    const Handle<Canvas> own = entry.UIComponent ? entry.UIComponent->GetComponent<Canvas>() : nullptr;
    // Without a canvas on both sides there is nothing to compare, and the view keeps the order it
    // has.
    if (!land || !own)
        return;
    own->SetOverrideSorting(true);
    // One above the land: with the land at 10 the tooltip gets 11. CreateTooltip lifts only
    // entries without an `Awaiter`, so permanent tooltips stay at the land's level.
    own->SetSortingOrder(land->SortingOrder() + 1);
}

Task<bool> WorldTooltipsController::CreateTooltip(std::shared_ptr<Entry> entry, std::string templateKey,
                                                  std::shared_ptr<const city::IPivot> pivot,
                                                  Handle<ITooltipTarget> entity, bool ignoreOther) {
    // Sets the flag on which OpenActiveTooltip refuses requests. Permanent tooltips pass
    // `ignoreOther` as true, so that their making does not hold off a tap.
    if (!ignoreOther)
        _creatingTooltip = true;
    const std::shared_ptr<WorldTooltipModel> model = entry->Model;
    // Set before the view is made, since the view reads its pivot from the model.
    model->Pivot = std::move(pivot);

    Handle<WorldTooltip> view;
    try {
        ui::UiManager& uiManager = Required(_context->UiManager());
        const Handle<Canvas>& canvas = _context->WorldCanvas();
        if (!canvas)
            throw InvalidOperationError("the adventure has no world canvas");
        view = co_await uiManager.CreateUiAsync<WorldTooltip>(
            {.PrefabKey = WorldUiKey(templateKey), .Model = model, .Parent = &canvas->Owner()});
        // No view is treated like a cancellation: the model ends and false is returned, without an
        // error in the log.
        if (!view)
            throw CancelledError();
    } catch (const CancelledError&) {
        _creatingTooltip = false;
        model->Destroy();
        co_return false;
    } catch (const std::exception& error) {
        Log::Error("Can't create tooltip '{}'! {}", templateKey, error.what());
        _creatingTooltip = false;
        model->Destroy();
        co_return false;
    }

    // First among its siblings, so it is drawn beneath those that share its canvas.
    view->Owner().SetAsFirstSibling();
    view->InitializeComponent();
    // From here the entry counts as a real tooltip: OpenActiveTooltip compares `Lifecycle`, and
    // closing needs `UIComponent`.
    entry->Lifecycle = model;
    entry->UIComponent = view;
    entry->Target = entity;
    // The active request's placeholder names its target while the view is made.
    if (_active && _active->Target == entity && entry != _active && !entry->Awaiter)
        LiftAboveTheLand(*entry);
    // Only prefabs with this component follow the world; CloseEntry takes the target out again.
    if (const Handle<WorldAttachTarget> target = view->GetComponent<WorldAttachTarget>();
        target && _context->WorldAttachSystem())
        _context->WorldAttachSystem()->AddTarget(*target);
    // Started before the show, so that a model ending during the animation still closes its view.
    CloseWhenOver(model, view).Forget();
    // A show that is cancelled does not count as a failed creation; the caller still gets true and
    // decides what to do with the entry.
    co_await SuppressCancellation(view->ShowAsync());
    _creatingTooltip = false;
    co_return true;
}

Task<> WorldTooltipsController::AutoClose(std::shared_ptr<WorldTooltipModel> model) {
    const ember::CancellationToken token =
        _cancellationSource ? _cancellationSource->Token() : ember::CancellationToken();
    // Checked frame by frame, because ResetTimer can move the deadline while this waits. The loop
    // ends by itself once another tooltip, or none, is active.
    while (_active && _active->Lifecycle == model) {
        // The second equal to `CloseAfter` already closes.
        if (TimeHelper::NowTotalSeconds() < model->CloseAfter) {
            co_await NextFrame(token);
            continue;
        }
        CloseActiveTooltip().Forget();
        co_return;
    }
}

Task<> WorldTooltipsController::CloseActiveTooltip() {
    // Cleared before the hide is awaited, so a new tooltip can become active while the old one
    // shrinks. A placeholder is simply dropped, and OpenActiveTooltipAsync closes its view when it
    // arrives.
    const std::shared_ptr<Entry> entry = std::exchange(_active, nullptr);
    if (!entry || !entry->UIComponent)
        co_return;
    co_await CloseEntry(entry);
}

void WorldTooltipsController::CloseActiveTooltip(const Handle<ITooltipTarget>& target) {
    if (_active && _active->Target == target)
        CloseActiveTooltip().Forget();
}

void WorldTooltipsController::CloseActiveTooltip(const WorldTooltipModel& model) {
    // Matches by address, and a placeholder matches too, as it carries the same model.
    if (_active && _active->Model.get() == &model)
        CloseActiveTooltip().Forget();
}

void WorldTooltipsController::CloseTooltip(const Handle<ITooltipTarget>& entity) {
    // One call closes one tooltip: the active one if it stands over this target, otherwise the
    // permanent one.
    if (_active && _active->Target == entity)
        CloseActiveTooltip(entity);
    else
        RemovePermanentTooltip(entity).Forget();
}

Task<> WorldTooltipsController::CloseEntry(std::shared_ptr<Entry> entry) {
    const Handle<WorldTooltip> view = entry->UIComponent;
    if (!view)
        co_return;
    co_await SuppressCancellation(view->HideAsync());
    // Tested again after the wait, as CloseWhenOver may have closed the view during the hide.
    if (!view)
        co_return;
    if (const Handle<WorldAttachTarget> target = view->GetComponent<WorldAttachTarget>();
        target && _context->WorldAttachSystem())
        _context->WorldAttachSystem()->RemoveTarget(*target);
    view->CloseUI();
}

Task<Handle<ITooltip>> WorldTooltipsController::OpenPermanentTooltip(std::shared_ptr<WorldTooltipModel> tooltipModel,
                                                                     std::string templateKey,
                                                                     std::shared_ptr<const city::IPivot> pivot,
                                                                     Handle<ITooltipTarget> entity) {
    if (const auto found = _permanentTooltips.find(entity); found != _permanentTooltips.end()) {
        Drop(*tooltipModel, found->second->Model.get());
        // A copy of the source, because the entry may leave the map while this waits. The second
        // request gets the first one's view.
        const TaskCompletionSource<Handle<ITooltip>> awaiter = *found->second->Awaiter;
        co_return co_await awaiter.GetTask();
    }
    const auto entry = std::make_shared<Entry>(Entry{.Target = entity, .Model = std::move(tooltipModel)});
    // Must be filled before the entry enters the map: those who find it there use `Awaiter`
    // without a test.
    entry->Awaiter.emplace();
    _permanentTooltips.emplace(entity, entry);
    if (!co_await CreateTooltip(entry, std::move(templateKey), std::move(pivot), entity, true)) {
        // The target may have been removed and opened anew during the wait, so only this request's
        // own entry is erased.
        if (const auto found = _permanentTooltips.find(entity);
            found != _permanentTooltips.end() && found->second == entry)
            _permanentTooltips.erase(found);
    }
    // Set after a failure as well, with an empty handle; otherwise the waiting callers would never
    // resume.
    entry->Awaiter->TrySetResult(entry->Tooltip());
    co_return entry->Tooltip();
}

Task<Handle<ITooltip>> WorldTooltipsController::RemovePermanentTooltip(Handle<ITooltipTarget> entity) {
    const auto found = entity ? _permanentTooltips.find(entity) : _permanentTooltips.end();
    if (found == _permanentTooltips.end())
        co_return nullptr;
    const std::shared_ptr<Entry> entry = found->second;
    // Erased before the waits, so the target can take a new permanent tooltip at once and a
    // repeated removal finds nothing.
    _permanentTooltips.erase(found);
    // Waits until the making has ended, so that there is a view to hide; if it failed, CloseEntry
    // returns straight away.
    co_await entry->Awaiter->GetTask();
    co_await CloseEntry(entry);
    co_return entry->Tooltip();
}

bool WorldTooltipsController::HasPermanentTooltip(const Handle<ITooltipTarget>& target) const {
    return _permanentTooltips.contains(target);
}

std::shared_ptr<WorldTooltipModel>
WorldTooltipsController::GetActiveTooltip(const Handle<ITooltipTarget>& entity) const {
    // The active tooltip comes before a permanent one. The model is returned even while its view
    // is still being made.
    if (_active && _active->Target == entity)
        return _active->Model;
    const auto found = _permanentTooltips.find(entity);
    return found != _permanentTooltips.end() ? found->second->Model : nullptr;
}

void WorldTooltipsController::ResetTooltip(const Handle<ITooltipTarget>& target) {
    // Permanent tooltips have no running timer, so only the active one is served.
    if (!_active || _active->Target != target)
        return;
    _active->Model->ResetTimer();
    if (_active->UIComponent)
        _active->UIComponent->Reveal();
}

void WorldTooltipsController::OnEvent(const TapEvent& event) {
    // Without a view the tap is ignored, so a tooltip still being made is not closed by it.
    if (event.Type != TapEvent::TypeId::World || !_active || !_active->Model || !_active->UIComponent)
        return;
    // A dimmed tooltip stays active, and its timer still closes it.
    if (_active->Model->Fade)
        _active->UIComponent->Fade();
    else
        CloseActiveTooltip().Forget();
}

void WorldTooltipsController::OnEvent(const EntityEvent& event) {
    // Only the permanent tooltip is removed here, and an entity without one is ignored.
    if (event.Type == EntityEvent::TypeId::Destroyed)
        RemovePermanentTooltip(Handle<ITooltipTarget>(event.Entity)).Forget();
}

} // namespace ember::adventure
