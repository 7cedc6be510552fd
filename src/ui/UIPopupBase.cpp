/*
 * Plays a popup's entrance and exit through a replaceable tweener, and ties hiding or closing to
 * the end of the exit. Each entrance or exit first retires the previous tweener, then starts its
 * own, plays its sound and records the popup's name for crash reports. A popup joins a shared list
 * when it awakes and leaves it when destroyed, which is how all of them can be closed together. It
 * hears the back button from being shown until it is hidden or destroyed.
 */
#include "ui/UIPopupBase.h"

#include "engine/Waits.h"
#include "engine/canvas/Image.h"
#include "engine/platform/Platform.h"
#include "foundation/AsyncTaskExtensions.h"
#include "ui/UIUtils.h"
#include "ui/UiEvents.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::ui {
namespace {

using sound::SoundId;

// Oldest first.
struct OpenedPopups {
    std::vector<Handle<UIPopupBase>> all;
};

// A crash report names the popups that were last opened and closed; the preferences carry them into the next run.
// They are written beside the frame, which does not wait for the disk.
struct CrashKey {
    const char* metadata;
    const char* preference;
};
constexpr CrashKey CurrentUi{"current_ui", "env_current_ui"};
constexpr CrashKey PreviousUi{"prev_ui", "env_prev_ui"};

void Record(const CrashKey& key, const std::string& name) {
    GetPlatform().Crash().SetMetadata(key.metadata, name);
    GetPlatform().Prefs().SetString(key.preference, name);
}

void RecordOpening(const std::string& name) {
    Record(CurrentUi, name);
    GetPlatform().Prefs().SaveSoon();
}

void RecordClosing(const std::string& name) {
    Record(PreviousUi, name);
    // The current name is cleared only if it is still this popup's. If A opens, then B, and A
    // closes first, B stays recorded as current.
    if (GetPlatform().Prefs().GetString(CurrentUi.preference) == name)
        Record(CurrentUi, "");
    GetPlatform().Prefs().SaveSoon();
}

} // namespace

void UIPopupBase::CloseAll() {
    // Walks a copy, because opening or destroying a popup changes the list itself. The copied
    // handles are tested in case an earlier close took a later popup with it.
    for (const Handle<UIPopupBase>& popup : std::vector(Engine::Service<OpenedPopups>().all)) {
        if (popup)
            popup->TweenOutAndClose();
    }
}

void UIPopupBase::ReplaceTweener(PopupTweenDirection direction, float duration) {
    // The field is emptied before the old tweener is told to give way, so two tweeners are not
    // held at once.
    if (_popupTweener)
        std::exchange(_popupTweener, nullptr)->Kill();
    _popupTweener = CreatePopupTweener({.Popup = this,
                                        .BlackVeil = _blackVeil ? _blackVeil->GetImage() : nullptr,
                                        .PanelRoot = _panelRoot ? &_panelRoot->Owner() : nullptr,
                                        .Direction = direction,
                                        .Duration = duration,
                                        .TakeVeilColorFromImage = _takeVeilColorFromPrefab});
}

void UIPopupBase::TweenIn(Action callback) {
    Show();
    ReplaceTweener(_tweenFrom, _tweenDuration);
    if (const std::shared_ptr<IPopupTweener> tweener = _popupTweener) {
        SafeForget(tweener->TweenIn(callback));
    } else {
        // With direction None there is no tweener to wait for: the popup counts as arrived at
        // once, so it is unblocked and reported here.
        SetBlocked(false);
        callback();
    }
    if (_sound)
        UIUtils::PlaySound(SoundId::PopupOpen);
    RecordOpening(Owner().Name());
}

Task<> UIPopupBase::TweenInAsync(Action callback) {
    // The flag is shared between the callback and the wait. If the wait is cancelled first, a late
    // callback still writes to a live bool.
    const auto arrived = std::make_shared<bool>(false);
    TweenIn([arrived, callback] {
        *arrived = true;
        callback();
    });
    co_await WaitUntil([arrived] { return *arrived; }, DestroyToken());
}

Task<> UIPopupBase::TweenOutAsync(Action onClose) {
    ReplaceTweener(_tweenTo, _tweenOutDuration);
    if (_sound)
        UIUtils::PlaySound(SoundId::PopupClose);
    RecordClosing(Owner().Name());
    if (const std::shared_ptr<IPopupTweener> tweener = _popupTweener)
        co_await tweener->TweenOut(onClose);
    else
        onClose();
}

void UIPopupBase::TweenOut(Action onComplete) {
    SafeForget(TweenOutAsync(std::move(onComplete)));
}

void UIPopupBase::TweenOutAndHide() {
    if (IsShown())
        TweenOut(Bind<&UIElement::Hide>(this));
}

Task<> UIPopupBase::TweenOutAndCloseAsync() {
    // Announced before the exit starts, whereas UIClosedEvent follows from CloseUI when the exit
    // reports completion. A hidden popup has no exit to play and closes immediately.
    GlobalEventManager::Publish(UIClosingEvent{this});
    if (IsShown())
        co_await TweenOutAsync(Bind<&UiBase::CloseUI>(this));
    else
        CloseUI();
}

void UIPopupBase::TweenOutAndClose() {
    SafeForget(TweenOutAndCloseAsync());
}

void UIPopupBase::SetCloseCallback(Action callback) {
    // An empty callback means the default exit, not a button that does nothing.
    if (!callback)
        callback = Bind<&UIPopupBase::TweenOutAndClose>(this);
    for (const Handle<UniversalButton>& button : {_closeBtn, _blackVeil}) {
        if (button)
            button->SetCallback(callback);
    }
}

void UIPopupBase::OnBackButton() {
    // The order matters: the close button is tried first, and the veil only if that button is
    // absent or out of reach. At most one is pressed.
    for (const Handle<UniversalButton>& button : {_closeBtn, _blackVeil}) {
        if (button && button->IsWithinReach())
            return button->Press();
    }
}

void UIPopupBase::OnAwake() {
    Engine::Service<OpenedPopups>().all.emplace_back(this);
}

void UIPopupBase::OnShow() {
    UiBase::OnShow();
    if (const Handle<EventSystemContainer> container = EventSystemContainer::Instance())
        container->RegisterBackButtonListener(this);
}

void UIPopupBase::OnHide() {
    StopHearingBackButton();
    UiBase::OnHide();
}

void UIPopupBase::OnDoDestroy() {
    // Repeated here for a popup destroyed without having been hidden.
    StopHearingBackButton();
    UiBase::OnDoDestroy();
    std::erase(Engine::Service<OpenedPopups>().all, this);
}

void UIPopupBase::StopHearingBackButton() {
    if (const Handle<EventSystemContainer> container = EventSystemContainer::Instance())
        container->UnregisterBackButtonListener(this);
}

} // namespace ember::ui
