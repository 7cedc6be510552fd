/*
 * Takes a world-pinned piece through its show and its hide, and reports each moment on the model,
 * where whoever shares it can await it. InitializeComponent ties the piece's work to the model's
 * token and to the object's end; without it ShowAsync shows nothing. A failed show, a hide and the
 * object's destruction lead to TryDestroyModel, which destroys the model and lets go of it. That
 * cancels the milestones still pending, so that their waiters are released.
 */
#include "adventure/ui/world/UIComponent.h"

#include "adventure/AdventureManager.h"
#include "adventure/ui/world/WorldAttachSystem.h"
#include "base/Error.h"
#include "base/Log.h"

namespace ember::adventure {

UIComponentModel::UIComponentModel(UiContext context)
    : _context(context.AdventureContext), _cancellationSource(CancellationSource()) {
    // The callback holds copies of the sources rather than the model. A milestone already resolved
    // stays resolved.
    _cancelMilestones =
        _cancellationSource->Token().Register([show = ShowInitiationSource, shown = ShowCompletionSource,
                                               hide = HideInitiationSource, hidden = HideCompletionSource] {
            show.TrySetCancelled();
            shown.TrySetCancelled();
            hide.TrySetCancelled();
            hidden.TrySetCancelled();
        });
}

UIComponentModel::~UIComponentModel() = default;

ember::CancellationToken UIComponentModel::CancellationToken() const {
    return _cancellationSource ? _cancellationSource->Token() : _cancelledToken;
}

void UIComponentModel::Cancel() {
    if (_cancellationSource)
        _cancellationSource->Cancel();
}

void UIComponentModel::Destroy() {
    // The flag is set before anything else runs, so a call made from OnDestroy or a cancellation
    // callback returns at once.
    if (std::exchange(_isDestroyed, true))
        return;
    OnDestroy();
    if (!_cancellationSource)
        return;
    if (!_cancellationSource->IsCancellationRequested())
        _cancellationSource->Cancel();
    // Whoever still asks for the token learns that the model has ended.
    _cancelledToken = _cancellationSource->Token();
    _cancellationSource.reset();
}

UIComponentModel* UIComponent::ComponentModel() const {
    return HasModel() ? dynamic_cast<UIComponentModel*>(&Model<ui::UIModel>()) : nullptr;
}

ember::CancellationToken UIComponent::CancellationToken() const {
    return _cancellationTokenSource ? _cancellationTokenSource->Token() : ember::CancellationToken();
}

void UIComponent::InitializeComponent() {
    const UIComponentModel* model = ComponentModel();
    const ember::CancellationToken modelToken = model ? model->CancellationToken() : ember::CancellationToken();
    _cancellationTokenSource = CancellationSource::Linked({modelToken, DestroyToken()});
    _showCancellationTokenSource.emplace();
    // Kept apart from its source, which goes when the show ends, so that ShowAsync can still see
    // that a hide has cancelled it.
    _showCancellationToken = _showCancellationTokenSource->Token();
    OnInitialize();
}

Task<> UIComponent::ShowAsync() {
    UIComponentModel* model = ComponentModel();
    if (!model)
        co_return;
    if (_showCancellationToken.IsCancellationRequested() || !_cancellationTokenSource ||
        _cancellationTokenSource->IsCancellationRequested()) {
        TryDisposeShowTokenSource();
        co_return;
    }
    model->ShowInitiationSource.TrySetResult();

    const CancellationSource phase = CancellationSource::Linked({_showCancellationToken, CancellationToken()});
    const ember::CancellationToken token = phase.Token();
    std::exception_ptr failure;
    try {
        token.ThrowIfCancellationRequested();
        co_await ShowInitiation(token);
        // ShowInitiation may have suspended and the object may be gone by now, so its owner is
        // touched only after this check.
        if (!IsDestroyed() && !token.IsCancellationRequested())
            Owner().SetActive(true);
        token.ThrowIfCancellationRequested();
        co_await ShowCompletion(token);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        LogUnlessCancelled(failure);
        TryDisposeShowTokenSource();
        TryDestroyModel();
        co_return;
    }
    if (UIComponentModel* shown = ComponentModel())
        shown->ShowCompletionSource.TrySetResult();
    TryDisposeShowTokenSource();
}

Task<> UIComponent::HideAsync() {
    if (_showCancellationTokenSource)
        _showCancellationTokenSource->Cancel();
    if (UIComponentModel* model = ComponentModel())
        model->HideInitiationSource.TrySetResult();

    // Not linked to the show's token, which was cancelled above to stop a show still under way.
    const ember::CancellationToken token = CancellationToken();
    std::exception_ptr failure;
    try {
        token.ThrowIfCancellationRequested();
        co_await HideInitiation(token);
        if (!IsDestroyed())
            Owner().SetActive(false);
        token.ThrowIfCancellationRequested();
        co_await HideCompletion(token);
        // Must come before TryDestroyModel, which would otherwise cancel this milestone and tell
        // watchers that the hide was cut short.
        if (UIComponentModel* model = ComponentModel())
            model->HideCompletionSource.TrySetResult();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        LogUnlessCancelled(failure);
    TryDestroyModel();
}

Task<> UIComponent::ShowInitiation(ember::CancellationToken) {
    Show();
    return {};
}

Task<> UIComponent::ShowCompletion(ember::CancellationToken) {
    return {};
}

Task<> UIComponent::HideInitiation(ember::CancellationToken) {
    if (!IsDestroyed())
        Hide();
    return {};
}

Task<> UIComponent::HideCompletion(ember::CancellationToken) {
    return {};
}

void UIComponent::OnBeforeClose() {
    UiBase::OnBeforeClose();
    // Leaves the attach system's list, so that its LateUpdate no longer places a closing piece.
    const Handle<WorldAttachTarget> target = GetComponent<WorldAttachTarget>();
    const AdventureManager* manager = AdventureManager::Instance();
    if (target && manager && manager->Context().WorldAttachSystem())
        manager->Context().WorldAttachSystem()->RemoveTarget(*target);
}

void UIComponent::OnDoDestroy() {
    Log::Guarded([this] { OnDestroyed(); });
    TryDestroyModel();
    UiBase::OnDoDestroy();
}

// After a completed show the two cancels change nothing and only the source goes. When ShowAsync
// turns back early, they release whoever waits for the show and leave the hide milestones pending.
void UIComponent::TryDisposeShowTokenSource() {
    if (UIComponentModel* model = ComponentModel()) {
        model->ShowInitiationSource.TrySetCancelled();
        model->ShowCompletionSource.TrySetCancelled();
    }
    _showCancellationTokenSource.reset();
}

void UIComponent::TryDestroyModel() {
    _showCancellationTokenSource.reset();
    // A hide followed by the object's destruction comes here twice; the second time the model is
    // already gone.
    if (!HasModel())
        return;
    // The owner may share the model, and learns of the end through it.
    if (UIComponentModel* model = ComponentModel())
        model->Destroy();
    SetModel(nullptr);
}

void UIComponent::LogUnlessCancelled(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const CancelledError&) {
    } catch (...) {
        Log::Exception();
    }
}

namespace UIComponentUtils {

// Awaits the milestones in order, so the first cancelled one ends the watch: for a piece destroyed
// between its show and its hide, two waits pass and the third is cancelled. The lifecycle is taken
// by value to stay alive across the waits.
Task<> ObserveAsync(std::shared_ptr<IUILifecycle> lifecycle, ember::CancellationToken token) {
    co_await WithCancellation(lifecycle->ShowInitiation(), token);
    co_await WithCancellation(lifecycle->ShowCompletion(), token);
    co_await WithCancellation(lifecycle->HideInitiation(), token);
    co_await WithCancellation(lifecycle->HideCompletion(), token);
}

} // namespace UIComponentUtils

} // namespace ember::adventure
