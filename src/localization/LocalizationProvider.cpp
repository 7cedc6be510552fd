#include "localization/LocalizationProvider.h"

#include "engine/Waits.h"
#include "localization/LocalizationData.h"
#include "session/Constants.h"

namespace ember::localization {

Task<> LocalizationProviderBase::SetLanguage(Language language) {
    // Like any other load it ends in a later frame, so labels never change inside the command that chose the language.
    co_await NextFrame();
    const LocalizationData table(GetConfigKey(language));
    for (const LocalizationData::Entry& entry : table.Entries())
        _data[entry.TextKey] = entry.Text;
}

std::string_view LocalizationProviderBase::GetText(const std::string& key) const {
    const auto entry = _data.find(key);
    return entry == _data.end() ? std::string_view() : entry->second;
}

std::string LocalizationProviderClient::GetConfigKey(Language language) const {
    const bool hasOwnTable = language == Language::EN && session::Constants::Instance().UseGreenSkin;
    return fmt::format("{}/{}{}", KEY_PREFIX_LOCALIZATIONS, EnumName(language), hasOwnTable ? "H" : "");
}

} // namespace ember::localization
