/*
 * Fills a message popup from its model, then plays its entrance. Buttons are matched to the model
 * by colour, and each callback is wrapped so that it receives the popup itself.
 */
#include "ui/screens/CommonMessageUI.h"

#include "localization/LocalizedText.h"
#include "ui/widgets/UniversalButton.h"

#include <algorithm>

namespace ember::ui {

Task<> CommonMessageUI::InitializeInternal() {
    const auto& model = Model<CommonMessageUIModel>();
    if (model.OnClose)
        SetCloseCallback(WithThisPopup(model.OnClose));
    else
        _closeBtn->Hide();

    _title->Initialize(model.TitleText);
    _mainText->Initialize(model.MainText);
    // All are hidden first, so that only the colours the model names are left showing.
    for (const ColoredButton& button : _btns)
        button.Btn->Hide();
    for (const auto& [color, data] : model.Callbacks)
        ShowButton(color, data);
    co_await TweenInAsync();
}

void CommonMessageUI::ShowButton(ButtonColorId color, const ButtonData& data) {
    const auto button = std::ranges::find(_btns, color, &ColoredButton::ColorId);
    // A colour that the popup has no button for is passed over.
    if (button == _btns.end())
        return;
    button->Btn->Show();
    button->Btn->SetLocalizedText(data.Label);
    button->Btn->SetCallback(WithThisPopup(data.Callback));
}

Action CommonMessageUI::WithThisPopup(MessageCallback callback) {
    // The callback is captured by value, so the action holds its own copy.
    return {this, [this, callback] { callback(*this); }};
}

} // namespace ember::ui
