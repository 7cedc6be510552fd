#pragma once

#include "localization/LocaleData.h"
#include "ui/UIPopupBase.h"

namespace ember::ui {

class CommonMessageUI;

enum class ButtonColorId { Green, Red, Orange, Yellow, Blue, Purple };
DESCRIBE_ENUM(ButtonColorId, Green, Red, Orange, Yellow, Blue, Purple);

// None closes the popup unless it says so, with `TweenOutAndClose`.
using MessageCallback = Delegate<void(CommonMessageUI&)>;

struct ButtonData {
    // A text key.
    std::string Label;
    MessageCallback Callback;
};

struct CommonMessageUIModel : UIModel {
    using Buttons = std::vector<std::pair<ButtonColorId, ButtonData>>;

    CommonMessageUIModel(std::string titleText, localization::LocaleData mainText, Buttons callbacks,
                         MessageCallback onClose = {})
        : TitleText(std::move(titleText)),
          MainText(std::move(mainText)),
          OnClose(std::move(onClose)),
          Callbacks(std::move(callbacks)) {}

    // A text key.
    std::string TitleText;
    localization::LocaleData MainText;
    // For the close button and the veil. Without it the player must choose a button.
    MessageCallback OnClose;
    Buttons Callbacks;
};

// A title, a text, and at most one button of each colour.
class CommonMessageUI final : public UIPopupBase {
public:
    struct ColoredButton {
        ButtonColorId ColorId = ButtonColorId::Green;
        Handle<UniversalButton> Btn;
        DESCRIBE(ColoredButton, void, ColorId, Btn);
    };

private:
    Task<> InitializeInternal() override;
    void ShowButton(ButtonColorId color, const ButtonData& data);
    Action WithThisPopup(MessageCallback callback);

    Handle<localization::LocalizedText> _mainText;
    std::vector<ColoredButton> _btns;
    DESCRIBE(CommonMessageUI, UIPopupBase, _mainText, _btns);
};

} // namespace ember::ui
