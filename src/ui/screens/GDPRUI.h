#pragma once

#include "foundation/Language.h"
#include "ui/UIPopupBase.h"

namespace ember::inline engine {
class Text;
}

namespace ember::ui {

struct GDPRLocales {
    std::string_view Title;
    std::string_view Message;
    std::string_view Ok;
    std::string_view Privacy;
    std::string_view Terms;
};

namespace GDPRHelper {

// A stored preference. Only its presence counts.
inline constexpr char GdprPrefKey[] = "gdpr_accepted";

// The texts are here because they are shown before the tables are loaded.
GDPRLocales GetLocalizedGDPR(Language language);

// In the system's browser.
void OpenPolicy();
void OpenTerms();

} // namespace GDPRHelper

struct GDPRModelUI : UIModel {
    // The player has accepted.
    Action OnClose;
};

// Asks for consent at the first start. The only other way out is to quit.
class GDPRUI final : public UIPopupBase {
public:
    void HandleDeviceExitButton() override;
    void OnBackButton() override { HandleDeviceExitButton(); }

private:
    Task<> InitializeInternal() override;
    void OnOkClick();

    Handle<Text> _mainText;
    Handle<Text> _topTitle;
    Handle<UniversalButton> _okBtn;
    Handle<UniversalButton> _termsBtn;
    Handle<UniversalButton> _policyBtn;
    DESCRIBE(GDPRUI, UIPopupBase, _mainText, _topTitle, _okBtn, _termsBtn, _policyBtn);
};

} // namespace ember::ui
