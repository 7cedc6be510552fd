#pragma once

#include "base/Task.h"
#include "foundation/Language.h"

#include <string>
#include <unordered_map>

namespace ember::localization {

// One source of texts, with a table for each language. Of two entries with one key the later wins.
class LocalizationProviderBase : public Object {
public:
    virtual std::string Id() const = 0;

    // Lays the language's table over the texts loaded before, so a key that it lacks keeps its old text.
    Task<> SetLanguage(Language language);
    // Empty when there is none.
    std::string_view GetText(const std::string& key) const;

protected:
    static constexpr std::string_view KEY_PREFIX_LOCALIZATIONS = "Localizations";

private:
    virtual std::string GetConfigKey(Language language) const = 0;

    std::unordered_map<std::string, std::string> _data;
};

// The game's own texts. The green skin has an English table of its own.
class LocalizationProviderClient final : public LocalizationProviderBase {
public:
    std::string Id() const override { return "Client"; }

private:
    std::string GetConfigKey(Language language) const override;
};

} // namespace ember::localization
