/*
 * Binds a LocaleData to the text component of the same object and writes the text there on
 * binding, on a new replacement and when a language has been loaded. It listens for that event
 * only between OnEnable and OnDisable. A stored key is bound on enabling if nothing has been bound
 * by then.
 */
#include "localization/LocalizedText.h"

#include "base/Log.h"
#include "engine/text/Text.h"

namespace ember::localization {

Text& LocalizedText::TextComponent() {
    if (!_textComponent)
        _textComponent = GetComponent<Text>();
    return *_textComponent;
}

void LocalizedText::Initialize(std::string key) {
    // Copied rather than moved, because the next line still needs the key.
    _textId = key;
    BindTo(LocaleData(std::move(key)));
}

void LocalizedText::Initialize(TextFunction function) {
    Initialize(LocaleData(std::move(function)));
}

void LocalizedText::Initialize(LocaleData localeData) {
    _textId.clear();
    BindTo(std::move(localeData));
}

void LocalizedText::InitializeConstant(std::string text) {
    BindTo(LocaleData(LocalizationHelper::GetText_Const(std::move(text))));
}

void LocalizedText::AddReplaceValue(std::string placeholder, std::string value) {
    if (!_localeData)
        throw InvalidOperationError("Localized Text not initialized: {}", Owner().Path());
    // Replacers pile up until the label is bound anew. Once "{n}" has become "3", a second value
    // for "{n}" finds nothing to replace, so showing another value takes a new Initialize first.
    _localeData->AddReplacer(LocalizationHelper::CreateReplaceFunc_Const(std::move(placeholder), std::move(value)));
    SetLocalizedText();
}

void LocalizedText::SetLocalizedText() {
    if (_localeData)
        TextComponent().SetText(_localeData->GetLocalizedText());
    else
        Log::Error("Localized Text not initialized: {}", Owner().Path());
}

void LocalizedText::OnEnable() {
    if (!_localeData && !_textId.empty())
        BindTo(LocaleData(_textId));
    GlobalEventManager::Subscribe(*this);
}

void LocalizedText::OnDisable() {
    GlobalEventManager::Unsubscribe(*this);
}

void LocalizedText::OnEvent(const LanguageChangeAppliedEvent&) {
    // An unbound label is a normal case here, while SetLocalizedText would log an error for it.
    if (_localeData)
        SetLocalizedText();
}

void LocalizedText::BindTo(LocaleData localeData) {
    _localeData = std::move(localeData);
    SetLocalizedText();
}

} // namespace ember::localization
