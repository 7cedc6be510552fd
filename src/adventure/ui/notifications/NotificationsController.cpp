/*
 * Shows short texts over the adventure map, with a newer one replacing the one on screen. The
 * ShowAsync overloads build a model and pass it to the last of them, which creates the view, has
 * Place position it, cancels the model in `_active` and starts ObserveAsync for the new one. The
 * view fills in its text, pulls itself inside the canvas, waits out its clip and hides itself.
 * ObserveAsync does the cleanup once the model ends, whether by that or by a cancellation.
 */
#include "adventure/ui/notifications/NotificationsController.h"

#include "adventure/AdventureContext.h"
#include "adventure/AdventureUtils.h"
#include "adventure/ui/tooltips/WorldTooltipsController.h"
#include "adventure/ui/world/WorldAttachSystem.h"
#include "base/Log.h"
#include "city/root/Pivots.h"
#include "engine/Waits.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "ui/UiManager.h"

#include <algorithm>

namespace ember::adventure {
namespace {

// Zero without a canvas, which makes AdjustTooltip put the notification at x 0.
Vec2 CanvasSize(const IAdventureContext& context) {
    const Handle<Canvas>& canvas = context.WorldCanvas();
    return canvas ? RectTransform::Of(canvas->Owner()).Size() : Vec2(0);
}

} // namespace

NotificationModel::NotificationModel(localization::LocaleData localeData, IAdventureContext& context, bool clamp)
    : NotificationModel(std::move(localeData), context, NotificationPositionType::ScreenCenter, std::nullopt, clamp) {}

NotificationModel::NotificationModel(std::string text, IAdventureContext& context, bool clamp)
    : NotificationModel(std::move(text), context, NotificationPositionType::ScreenCenter, std::nullopt, clamp) {}

// Sets LocaleData and leaves Text empty; the text constructor does the reverse, and ShowInitiation
// picks by whether LocaleData is set.
NotificationModel::NotificationModel(localization::LocaleData localeData, IAdventureContext& context,
                                     NotificationPositionType positionType, std::optional<Vec3> worldPosition,
                                     bool clamp)
    : UIComponentModel({&context}),
      LocaleData(std::move(localeData)),
      WorldPosition(worldPosition),
      PositionType(positionType),
      Clamp(clamp) {}

NotificationModel::NotificationModel(std::string text, IAdventureContext& context,
                                     NotificationPositionType positionType, std::optional<Vec3> worldPosition,
                                     bool clamp)
    : UIComponentModel({&context}),
      Text(std::move(text)),
      WorldPosition(worldPosition),
      PositionType(positionType),
      Clamp(clamp) {}

NotificationModel& Notification::Model() const {
    return CheckedCast<NotificationModel>(Required(ComponentModel()));
}

void Notification::OnAuthored() {
    if (!_animation)
        _animation = GetComponent<Animator>();
}

Task<> Notification::ShowInitiation(ember::CancellationToken token) {
    co_await UIComponent::ShowInitiation(token);
    const NotificationModel& model = Model();
    if (_text)
        _text->SetText(model.LocaleData ? model.LocaleData->GetLocalizedText() : model.Text);
    // The label has its size only once the layout has run.
    co_await NextFrame(token);
    AdjustTooltip();
}

Task<> Notification::ShowCompletion(ember::CancellationToken token) {
    co_await UIComponent::ShowCompletion(token);
    // Not awaited, so the show completes while the content still plays. The model's token lets a
    // cancelled notification stop playing.
    ShowContent(Model().CancellationToken()).Forget();
}

Task<> Notification::ShowContent(ember::CancellationToken token) {
    const CancellationSource linked = CancellationSource::Linked({token, DestroyToken()});
    co_await PlayAsync(linked.Token());
    if (!linked.Token().IsCancellationRequested())
        HideAsync().Forget();
}

Task<> Notification::PlayAsync(ember::CancellationToken token) {
    if (!_animation)
        co_return;
    // Rewinds the mixer's first input and waits for its clip's length once; without a clip the
    // wait is 0. Without an animator the function has already returned, and the notification hides
    // right after its show.
    ClipMixer::Input& input = _animation->Mixer()[0];
    input.time = 0;
    co_await Delay(input.clip ? input.clip->Length() : 0, token);
}

void Notification::AdjustTooltip() {
    const IAdventureContext* context = &Model().Context();
    RectTransform& rect = RectTransform::Of(Owner());
    const float textWidth = _textTransform ? _textTransform->Size().x : rect.Size().x;
    // How far from 0 the x may go either way. A canvas 1000 wide and a text 300 wide give 350, so
    // an x of 420 becomes 350. A text wider than the canvas gives 0, which also keeps the clamp's
    // lower bound from passing its upper one.
    const float half = std::max(CanvasSize(*context).x / 2 - textWidth / 2, 0.f);
    Vec2 position = rect.AnchoredPosition();
    position.x = std::clamp(position.x, -half, half);
    rect.SetAnchoredPosition(position);
}

NotificationsController::NotificationsController(IAdventureContext& context) : _context(context) {}

NotificationsController::~NotificationsController() {
    Dispose();
}

Task<> NotificationsController::ShowAsync(localization::LocaleData localeData, bool clamp) {
    return ShowAsync(std::make_shared<NotificationModel>(std::move(localeData), _context, clamp));
}

Task<> NotificationsController::ShowAsync(localization::LocaleData localeData, NotificationPositionType positionType,
                                          std::optional<Vec3> worldPosition, bool clamp) {
    return ShowAsync(
        std::make_shared<NotificationModel>(std::move(localeData), _context, positionType, worldPosition, clamp));
}

Task<> NotificationsController::ShowAsync(std::string text, NotificationPositionType positionType,
                                          std::optional<Vec3> worldPosition, bool clamp) {
    return ShowAsync(
        std::make_shared<NotificationModel>(std::move(text), _context, positionType, worldPosition, clamp));
}

// A World notification that has no world position falls through to the screen's centre.
void NotificationsController::Place(SceneObject& object, const NotificationModel& model) const {
    RectTransform& rect = RectTransform::Of(object);
    if (model.PositionType == NotificationPositionType::LastInputPosition) {
        rect.SetAnchoredPosition(Vec2(AdventureUtils::GetLastInputPositionInWorldCanvas(_context)));
        return;
    }
    if (model.PositionType == NotificationPositionType::World && model.WorldPosition) {
        // Placed once here, then given to the attach system with a fixed pivot at the same point.
        // Without that system it stays where this line put it.
        rect.SetAnchoredPosition(Vec2(AdventureUtils::GetScreenPositionInWorldCanvas(_context, *model.WorldPosition)));
        const Handle<TransformWorldAttachTarget> target = WorldAttackUtils::AttachTransformWorldAttachTarget(object);
        target->SetPivot(std::make_shared<city::FallbackPivot>(city::PivotType::Middle, *model.WorldPosition));
        if (_context.WorldAttachSystem())
            _context.WorldAttachSystem()->AddTarget(*target);
        return;
    }
    rect.SetAnchoredPosition(Vec2(AdventureUtils::GetCenterScreenPositionInWorldCanvas(_context)));
}

Task<> NotificationsController::ShowAsync(std::shared_ptr<NotificationModel> model) {
    const Handle<Canvas>& canvas = _context.WorldCanvas();
    ui::UiManager* uiManager = _context.UiManager();
    if (!canvas || !uiManager) {
        model->Destroy();
        co_return;
    }
    // Place runs from the callback, on the new object, before the view is handed back. The
    // controller's own token lets Dispose cancel a creation under way.
    const Handle<Notification> view = co_await uiManager->CreateUiAsync<Notification>(
        {.PrefabKey = WorldUiKey("Notification"),
         .Model = model,
         .Parent = &canvas->Owner(),
         .InstantiateCallback = {this, [this, model](SceneObject& object) { Place(object, *model); }}},
        _cancellationTokenSource.Token());
    if (!view) {
        model->Destroy();
        co_return;
    }
    // Reached only with a view in hand, so a creation that fails leaves the notification on screen
    // as it was.
    view->InitializeComponent();
    // The one on screen goes at once; its observer lets go of it first.
    if (_active)
        _active->Cancel();
    // Observing starts before the show, so that Dismiss can reach the notification while it is
    // still appearing. The task returned to the caller covers the show, not the time until the
    // notification is gone.
    ObserveAsync(view, model).Forget();
    co_await view->ShowAsync();
}

Task<> NotificationsController::ObserveAsync(Handle<Notification> view, std::shared_ptr<NotificationModel> model) {
    _active = model;
    try {
        co_await UIComponentUtils::ObserveAsync(model, {});
    } catch (const CancelledError&) {
    }
    // A newer notification may have taken `_active` already, and must keep it.
    if (_active == model)
        _active = nullptr;
    if (view) {
        if (const Handle<WorldAttachTarget> target = view->GetComponent<WorldAttachTarget>();
            target && _context.WorldAttachSystem())
            _context.WorldAttachSystem()->RemoveTarget(*target);
        view->CloseUI();
    }
}

void NotificationsController::Dismiss() {
    if (_active)
        _active->Cancel();
}

void NotificationsController::Dispose() {
    // Creations under way are cancelled first. `_active` is emptied before its model is cancelled,
    // so an observer that resumes within Cancel finds nothing of its own to clear, and a second
    // call finds no active model.
    _cancellationTokenSource.Cancel();
    if (const std::shared_ptr<NotificationModel> active = std::exchange(_active, nullptr))
        active->Cancel();
}

} // namespace ember::adventure
