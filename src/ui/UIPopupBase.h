#pragma once

#include "ui/EventSystemContainer.h"
#include "ui/PopupTweeners.h"
#include "ui/UiBase.h"

namespace ember::localization {
class LocalizedText;
}

namespace ember::ui {

class UniversalButton;

// A screen with an entrance and an exit, their sounds, and optionally a veil behind it. An heir fills itself in
// `InitializeInternal`, says what its close button and veil do, and ends by awaiting `TweenInAsync`.
class UIPopupBase : public UiBase, public EventSystemContainer::IBackButtonListener {
public:
    // Every popup there is, hidden ones at once and shown ones after their exit.
    static void CloseAll();

    // What the tweeners move, fade and scale. A slide ends with it in the middle of the screen.
    const Handle<RectTransform>& Popup() const { return _panelRoot; }
    float TweenDuration() const { return _tweenDuration; }

    // Ends cancelled if the popup is destroyed first.
    Task<> TweenInAsync(Action callback = {});
    // The exit by itself neither hides nor closes.
    Task<> TweenOutAsync(Action onClose = {});
    void TweenOut(Action onComplete = {});
    void TweenOutAndHide();
    Task<> TweenOutAndCloseAsync();
    void TweenOutAndClose();
    void HandleDeviceExitButton() override { TweenOutAndClose(); }

    // Presses the close button, or else the veil, if the player could: a popup that offers neither stays.
    void OnBackButton() override;

protected:
    void TweenIn(Action callback = {});
    // For the close button and the veil, whichever of them the popup has. By default, `TweenOutAndClose`.
    void SetCloseCallback(Action callback = {});

    void OnAwake() override;
    void OnShow() override;
    void OnHide() override;
    void OnDoDestroy() override;

    Handle<UniversalButton> _closeBtn;
    Handle<UniversalButton> _blackVeil;
    Handle<localization::LocalizedText> _title;

private:
    void ReplaceTweener(PopupTweenDirection direction, float duration);
    void StopHearingBackButton();

    bool _sound = true;
    float _tweenDuration = 0.15f;
    float _tweenOutDuration = 0.15f;
    PopupTweenDirection _tweenFrom = PopupTweenDirection::Left;
    PopupTweenDirection _tweenTo = PopupTweenDirection::Right;
    Handle<RectTransform> _panelRoot;
    bool _takeVeilColorFromPrefab = false;
    DESCRIBE(UIPopupBase, UiBase, _sound, _tweenDuration, _tweenOutDuration, _tweenFrom, _tweenTo, _panelRoot,
             _closeBtn, _blackVeil, _takeVeilColorFromPrefab, _title);

    std::shared_ptr<IPopupTweener> _popupTweener;
};

} // namespace ember::ui
