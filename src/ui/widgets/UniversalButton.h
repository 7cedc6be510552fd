#pragma once

#include "base/Event.h"
#include "engine/assets/AssetRef.h"
#include "engine/canvas/Pointer.h"
#include "session/ItemId.h"
#include "ui/UIElement.h"

namespace ember::inline engine {
class Image;
class Selectable;
class Sprite;
class Text;
} // namespace ember::inline engine

namespace ember::localization {
class LocaleData;
}

namespace ember::ui {

class StateViewContainer;

// The game's button, beside a `Button` on the same object. It clicks when pressed, even while switched off.
// All buttons share one debounce, so a press just after any other is lost.
class UniversalButton : public UIElement, public IPressHandler {
public:
    // Raised after the callback. For onlookers, such as a tutorial.
    Event<UniversalButton&> OnClickEvent;

    // Replaces the one before.
    void SetCallback(Action callback) { _onClickCallback = std::move(callback); }

    // Whether it takes presses. This is not the component's own flag, which the setter hides on purpose.
    bool Enabled() const;
    void SetEnabled(bool enabled);

    void SetText(std::string_view text);
    void SetLocalizedText(std::string textId);
    void SetLocalizedText(const localization::LocaleData& data);

    // These throw for a button without an icon, and show an icon that was hidden.
    void SetIcon(const Sprite* sprite);
    Task<> SetIcon(AssetRef<Sprite> reference);
    Task<> SetIcon(std::string key);
    void SetIconOfItem(session::ItemId itemId);
    void SetColor(Color color);

    const Handle<Image>& Icon() const { return _icon; }
    // The background.
    Handle<Image> GetImage() const;
    Handle<Selectable> GetSelectable() const;

    int ButtonId() const;
    // Of the last press that was accepted; 0 before any.
    static int LastClickedButtonId();

    // As a click does.
    void Press();
    // Whether a pointer could get at it, at its middle or a corner: it is shown, and not all covered.
    bool IsWithinReach() const;

private:
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent&) override { Press(); }
    void OnDoDestroy() override;
    Handle<Text> FindLabel();

    Handle<Text> _label;
    Handle<Image> _icon;
    bool _clickSound = true;
    Handle<StateViewContainer> _stateViewContainer;
    std::string _enableState;
    std::string _disableState;
    DESCRIBE(UniversalButton, UIElement, _label, _icon, _clickSound, _stateViewContainer, _enableState, _disableState);

    Action _onClickCallback;
    mutable int _buttonId = 0;
};

} // namespace ember::ui
