/*
 * Wires the OK button to the popup's own closing, then tweens it in.
 */
#include "ui/screens/NoInternetUI.h"

#include "ui/widgets/UniversalButton.h"

namespace ember::ui {

Task<> NoInternetUI::InitializeInternal() {
    SetCloseCallback();
    _okBtn->SetCallback(Bind<&UIPopupBase::TweenOutAndClose>(this));
    co_await TweenInAsync();
}

} // namespace ember::ui
