#pragma once

#include "ui/UIPopupBase.h"

namespace ember::ui {

// Says that the store cannot be reached. Its texts are in its template.
class NoInternetUI final : public UIPopupBase {
    Task<> InitializeInternal() override;

    Handle<UniversalButton> _okBtn;
    DESCRIBE(NoInternetUI, UIPopupBase, _okBtn);
};

} // namespace ember::ui
