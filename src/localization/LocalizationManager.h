#pragma once

#include "base/Task.h"
#include "foundation/GlobalEventManager.h"
#include "localization/LocalizationEvents.h"

#include <string>

namespace ember::localization {

class LocalizationProviderBase;

// Gives the text of a key in the player's language, from the first provider that has one. An engine service.
// Most code asks through a LocaleData or a LocalizedText, which follow a change of language.
class LocalizationManager : public Object, public ISubscriber<LanguageChangedEvent> {
public:
    static LocalizationManager& Instance();

    LocalizationManager();

    // Adds the game's own provider and loads a language.
    Task<> Initialize(Language language);
    Task<> SetLanguage(Language language);

    // A key without a text, or with an empty one, gives a warning and the key itself.
    std::string GetText(const std::string& key) const;
    bool HasText(const std::string& key) const { return !Find(key).empty(); }

    // It has no texts until the next SetLanguage.
    void AddProvider(std::shared_ptr<LocalizationProviderBase> provider);
    void RemoveProvider(std::string_view id);
    bool ProviderExists(std::string_view id) const;

private:
    void OnEvent(const LanguageChangedEvent& event) override;
    std::string_view Find(const std::string& key) const;

    std::vector<std::shared_ptr<LocalizationProviderBase>> _providers;
};

} // namespace ember::localization
