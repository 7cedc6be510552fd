#include "localization/LocalizationProvider.h"

#include "base/JsonValue.h"
#include "engine/Waits.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/ContentReader.h"

namespace ember::localization {

Task<> LocalizationProviderBase::SetLanguage(Language language) {
    const std::string table = GetConfigKey(language);
    const std::vector<std::string> files = Assets().Keys(table + "/");
    if (files.empty())
        throw InvalidKeyError("There is no localization table \"{}\".", table);

    // Like any other load it ends in a later frame, so labels never change inside the command that chose the language.
    co_await NextFrame();
    for (const std::string& file : files) {
        const JsonValue entries = Assets().ReadJson(file);
        ContentReader reader(file + ".json");
        if (!entries.IsObject())
            reader.Fail("expected an object of keys and texts");
        for (const JsonMember& entry : entries.AsObject())
            reader.Within(entry.name, [&] { _data[entry.name] = entry.value.AsString(); });
    }
}

std::string_view LocalizationProviderBase::GetText(const std::string& key) const {
    const auto entry = _data.find(key);
    return entry == _data.end() ? std::string_view() : entry->second;
}

std::string LocalizationProviderClient::GetConfigKey(Language language) const {
    return fmt::format("{}/{}", KeyPrefixLocalizations, EnumName(language));
}

} // namespace ember::localization
