/*
 * Asks for consent in the system's language, with texts compiled into the program. The helper
 * picks the texts and opens the two web pages, which leaves the popup open. OK plays the closing
 * tween, reports the acceptance through the model and then closes.
 */
#include "ui/screens/GDPRUI.h"

#include "base/Format.h"
#include "base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/text/Text.h"
#include "session/BuildSettings.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::ui {
namespace {

constexpr GDPRLocales English{"Notice", "Press OK to accept the Terms of Use and Privacy Policy", "OK",
                              "Privacy policy", "Terms and conditions"};
// The links' labels stay in English in both languages.
constexpr GDPRLocales Russian{"Уведомление",
                              "Нажмите \"ОК\", чтобы принять Условия использования и Политику конфиденциальности", "OK",
                              "Privacy policy", "Terms and conditions"};

void OpenPage(std::string_view path) {
    // Nothing is put between the site and the path, so a caller passes the path with its leading
    // slash.
    GetPlatform().OpenUrl(fmt::format("{}{}", session::BuildSettings::WebSite, path));
}

} // namespace

GDPRLocales GDPRHelper::GetLocalizedGDPR(Language language) {
    if (language == Language::RU)
        return Russian;
    // A language other than the two is logged and still gets the English texts.
    if (language != Language::EN)
        Log::Error("Uknown language for gdpr: {}", FormatValue(language));
    return English;
}

void GDPRHelper::OpenPolicy() {
    OpenPage("/privacy/");
}

void GDPRHelper::OpenTerms() {
    OpenPage("/terms-of-service/");
}

Task<> GDPRUI::InitializeInternal() {
    const GDPRLocales texts = GDPRHelper::GetLocalizedGDPR(LanguageUtils::GetSystemLanguage());
    _mainText->SetText(texts.Message);
    _topTitle->SetText(texts.Title);
    _okBtn->SetCallback(Bind<&GDPRUI::OnOkClick>(this));
    _okBtn->SetText(texts.Ok);
    _termsBtn->SetCallback(Bind<&GDPRHelper::OpenTerms>());
    _termsBtn->SetText(texts.Terms);
    _policyBtn->SetCallback(Bind<&GDPRHelper::OpenPolicy>());
    _policyBtn->SetText(texts.Privacy);
    co_await TweenInAsync();
}

void GDPRUI::OnOkClick() {
    TweenOut({this, [this] {
                  // The model is used before CloseUI, while the popup that holds it is still open.
                  Model<GDPRModelUI>().OnClose();
                  CloseUI();
              }});
}

void GDPRUI::HandleDeviceExitButton() {
    // Quitting leaves OnClose uncalled, so going back does not count as acceptance.
    Engine::Current().RequestQuit();
}

} // namespace ember::ui
