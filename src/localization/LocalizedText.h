#pragma once

#include "engine/scene/Component.h"
#include "foundation/GlobalEventManager.h"
#include "localization/LocaleData.h"
#include "localization/LocalizationEvents.h"

namespace ember::inline engine {
class Text;
}

namespace ember::localization {

// Keeps the label on its object in the player's language. Until it is bound, by an authored key or by Initialize,
// it leaves the label alone. A change of language that comes while it is disabled is not caught up on.
class LocalizedText : public Component, public ISubscriber<LanguageChangeAppliedEvent> {
public:
    Text& TextComponent();
    bool IsInitilized() const { return _localeData.has_value(); }

    // Each binds the label anew and refreshes it.
    void Initialize(std::string key);
    void Initialize(TextFunction function);
    void Initialize(LocaleData localeData);
    void InitializeConstant(std::string text);

    // Throws while nothing is bound.
    void AddReplaceValue(std::string placeholder, std::string value);
    // Makes the bound text again and shows it.
    void SetLocalizedText();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnEvent(const LanguageChangeAppliedEvent& event) override;

    void BindTo(LocaleData localeData);

    std::string _textId;
    DESCRIBE(LocalizedText, Component, _textId);

    Handle<Text> _textComponent;
    std::optional<LocaleData> _localeData;
};

} // namespace ember::localization
