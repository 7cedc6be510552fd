#pragma once

#include "base/Cancellation.h"
#include "base/Task.h"
#include "ui/UiBase.h"

#include <optional>

namespace ember::adventure {

class IAdventureContext;

// What every model of a world-pinned piece is made with.
struct UiContext {
    IAdventureContext* AdventureContext = nullptr;
};

// The four moments in the life of a world-pinned piece, in the order they come. Each ends once: resolved, or
// cancelled when the piece is cut short.
class IUILifecycle {
public:
    virtual ~IUILifecycle() = default;

    virtual Task<> ShowInitiation() const = 0;
    virtual Task<> ShowCompletion() const = 0;
    virtual Task<> HideInitiation() const = 0;
    virtual Task<> HideCompletion() const = 0;
    virtual void Destroy() = 0;
};

// The model of a world-pinned piece. Whoever opened the piece keeps it to watch the piece's life or to end it early;
// cancelling it cancels every milestone still pending and the piece's own work.
class UIComponentModel : public ui::UIModel, public IUILifecycle {
public:
    explicit UIComponentModel(UiContext context);
    ~UIComponentModel() override;

    Task<> ShowInitiation() const override { return ShowInitiationSource.GetTask(); }
    Task<> ShowCompletion() const override { return ShowCompletionSource.GetTask(); }
    Task<> HideInitiation() const override { return HideInitiationSource.GetTask(); }
    Task<> HideCompletion() const override { return HideCompletionSource.GetTask(); }
    // Once; later calls do nothing.
    void Destroy() final;
    // Ends the piece early. Nothing once the model is destroyed.
    void Cancel();

    // Never cancelled once the model is destroyed and its source gone; cancelled when it is cancelled.
    ember::CancellationToken CancellationToken() const;
    // The adventure that the piece belongs to; it outlives every piece that it shows.
    IAdventureContext& Context() const { return *_context; }
    bool IsDestroyed() const { return _isDestroyed; }

    TaskCompletionSource<> ShowInitiationSource;
    TaskCompletionSource<> ShowCompletionSource;
    TaskCompletionSource<> HideInitiationSource;
    TaskCompletionSource<> HideCompletionSource;

protected:
    virtual void OnDestroy() {}

private:
    IAdventureContext* _context;
    std::optional<CancellationSource> _cancellationSource;
    ember::CancellationToken _cancelledToken;
    CancellationRegistration _cancelMilestones;
    bool _isDestroyed = false;
};

// A screen that lies on the adventure's world canvas, pinned to a point of the world: a tooltip, a marker, a
// notification. Its owner creates it with its model, then calls `InitializeComponent`, `ShowAsync`, later `HideAsync`,
// and closes it. Neither phase ever fails: what goes wrong in a step is logged, and ends the piece by destroying its
// model.
class UIComponent : public ui::UiBase {
public:
    ui::ScreenRole Role() const override { return ui::ScreenRole::Backdrop; }

    // The screen's model, when it is a piece's; null otherwise.
    UIComponentModel* ComponentModel() const;
    IUILifecycle* Lifecycle() const { return ComponentModel(); }
    // Of the piece's own work; the empty token before `InitializeComponent`.
    ember::CancellationToken CancellationToken() const;

    // Once, when the screen has its model and before `ShowAsync`.
    void InitializeComponent();
    Task<> ShowAsync();
    Task<> HideAsync();

protected:
    virtual void OnInitialize() {}
    // The four steps. Each gets the token of its phase and hands it on to whatever it animates.
    virtual Task<> ShowInitiation(ember::CancellationToken token);
    virtual Task<> ShowCompletion(ember::CancellationToken token);
    virtual Task<> HideInitiation(ember::CancellationToken token);
    virtual Task<> HideCompletion(ember::CancellationToken token);
    // When the object goes, before the model is destroyed.
    virtual void OnDestroyed() {}

    void OnBeforeClose() override;
    void OnDoDestroy() override;

private:
    void TryDisposeShowTokenSource();
    void TryDestroyModel();
    static void LogUnlessCancelled(const std::exception_ptr& error);

    DESCRIBE(UIComponent, UiBase);

    std::optional<CancellationSource> _showCancellationTokenSource;
    ember::CancellationToken _showCancellationToken;
    std::optional<CancellationSource> _cancellationTokenSource;
};

// Watches a piece from its show to the end of its hide.
namespace UIComponentUtils {

// Ends when the hide has completed; cancelled when a milestone is, or when `token` is. Cancelling the token leaves
// the piece alone.
Task<> ObserveAsync(std::shared_ptr<IUILifecycle> lifecycle, ember::CancellationToken token);

} // namespace UIComponentUtils

} // namespace ember::adventure
