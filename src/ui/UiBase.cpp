/*
 * Carries a screen from creation to closing and tells the rest of the game about each stage
 * through global events. Showing subscribes the screen and may restrict taps on the city; hiding
 * or destruction undoes both. The news of being shown waits a frame, while hiding is announced at
 * once. Closing runs the hooks, destroys the object, removes the screen from the manager's list
 * and only then reports it closed.
 */
#include "ui/UiBase.h"

#include "base/Log.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "foundation/SceneExtensions.h"
#include "session/GameLoopHelper.h"
#include "session/GameSession.h"
#include "tutorial/Restrictions.h"
#include "ui/UIConstants.h"
#include "ui/UiEvents.h"
#include "ui/UiManager.h"

namespace ember::ui {

using session::GameSession;

void UiBase::OnCreate() { // NOLINT(bugprone-virtual-near-miss)
    GlobalEventManager::Publish(UICreatedEvent{this});
}

void UiBase::SetModel(std::shared_ptr<UIModel> model) {
    _model = std::move(model);
    OnModelUpdated();
}

void UiBase::OnShow() {
    UIElement::OnShow();
    GlobalEventManager::Subscribe(*this);
    // The test for an existing restriction keeps a second OnShow without a hide between from
    // registering another, which would lose the first.
    if (_blockCityInput && !_noTapsRestriction) {
        _noTapsRestriction = std::make_shared<tutorial::NoCityEntitiesTapRestriction>();
        tutorial::RestrictUtils::Manager().Register(_noTapsRestriction);
    }
    if (!_isDestroyed)
        session::GameLoopHelper::ExecuteInNextFrame(Bind<&UiBase::AnnounceShown>(this));
}

void UiBase::AnnounceShown() {
    // The screen may have been hidden or closed during the frame of waiting, and then nothing is
    // announced.
    if (_isDestroyed || !IsActiveAndEnabled())
        return;
    GlobalEventManager::Publish(UIShowEvent{this});
    // The request to hide the overlay is sent with the first announcement only. Later ones publish
    // UIShowEvent alone.
    if (!std::exchange(_isUiOVerlayHideRequested, true))
        GlobalEventManager::Publish(UIOverlayHideEvent{&_uiOverlayConfig});
}

void UiBase::OnHide() {
    UIElement::OnHide();
    StopListening();
    if (!_isDestroyed)
        GlobalEventManager::Publish(UIHideEvent{this});
}

void UiBase::StopListening() {
    GlobalEventManager::Unsubscribe(*this);
    const auto restriction = std::exchange(_noTapsRestriction, nullptr);
    // The restriction is taken out of the field first, so a second call finds none. The manager is
    // asked for only while the session has one.
    if (restriction && GameSession::HasManager<tutorial::RestrictionsManager>())
        tutorial::RestrictUtils::Manager().Unregister(restriction);
}

void UiBase::CloseUI() {
    // A listener of the hiding may ask for the close again.
    if (std::exchange(_isCloseBegun, true))
        return;
    // The hooks run guarded, so that an heir's exception does not leave the screen half closed.
    Log::Guarded([this] { OnBeforeClose(); });
    Log::Guarded([this] { OnHide(); });
    // Set after OnHide, which would otherwise leave out UIHideEvent. From here on a pending
    // AnnounceShown returns early.
    _isDestroyed = true;
    Owner().Destroy();
    Unregister();
    GlobalEventManager::Publish(UIClosedEvent{this});
    ShowUIOverlay();
}

void UiBase::ShowUIOverlay() const {
    GlobalEventManager::Publish(UIOverlayShowEvent{&_uiOverlayConfig});
}

void UiBase::OnDoDestroy() {
    // Covers destruction that did not come through CloseUI: a later CloseUI then returns at once.
    // UIClosedEvent is not published on this path.
    _isCloseBegun = true;
    StopListening();
    Unregister();
}

void UiBase::Unregister() {
    if (GameSession::Started())
        GameSession::GetUiManager().RemoveFromListExistingUIs(*this);
}

void UiBase::SetInteractable(bool isInteractable) {
    GameObjectExtensions::GetOrAddComponent<CanvasGroup>(Owner())->SetInteractable(isInteractable);
}

bool UiBase::IsInteractable() const {
    const Handle<CanvasGroup> group = GetCanvasGroup();
    // A screen without a group counts as interactable, since nothing has switched it off.
    return !group || group->Interactable();
}

void UiBase::SetBlocked(bool block) {
    if (block == IsBlocked())
        return;
    if (!block)
        return std::exchange(_blocker, nullptr)->Destroy();

    // The blocker is a fully clear image stretched over the screen as its child, so it does not
    // show.
    _blocker = SceneObject::Create("ui_blocker", &Owner());
    _blocker->AddComponent<Image>()->SetColor(Color::Clear());
    RectTransform::Of(*_blocker).FillParent();
}

Handle<Canvas> UiBase::GetCanvas() const {
    return GetComponent<Canvas>();
}

Handle<CanvasGroup> UiBase::GetCanvasGroup() const {
    return GetComponent<CanvasGroup>();
}

void UiBase::ChangeSortOrder(int order) {
    GetCanvas()->SetSortingOrder(order);
}

void UiBase::SetCamera(Camera& camera) {
    if (const Handle<Canvas> canvas = GetCanvas(); canvas && !_ignoreUiCamera)
        canvas->SetCameraSpace(camera, UIConstants::UiCameraDistance);
}

} // namespace ember::ui
