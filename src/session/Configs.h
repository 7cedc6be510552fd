#pragma once

#include <string>
#include <vector>

namespace ember::city {
class AllCityConfigs;
class CityNotificationsConfig;
class EffectsConfig;
class EnergyConfig;
} // namespace ember::city

namespace ember::dialogues {
class DialogueCharactersConfig;
class DialogueConfig;
} // namespace ember::dialogues

namespace ember::services {
class LocalNotificationsConfig;
}

namespace ember::shop {
class BankConfig;
class InAppsConfig;
} // namespace ember::shop

namespace ember::session {

class ConfigBase;
class ItemsConfig;
class MainConfig;

// The configurations that the whole game shares, each the asset "Configs/" + its type's name. Owned by the session and
// filled once at start-up; until then the getters throw. A new one needs a getter, and its type in `Keys`.
class Configs {
public:
    static std::vector<std::string> Keys();
    // Takes the assets of `Keys`, all at once and in that order. Throws, and keeps what it had, unless each is of the
    // type that its key names.
    void Initialize(std::vector<const ConfigBase*> configs);

    const ItemsConfig& GetItemsConfig() const;
    const MainConfig& Main() const;
    const shop::BankConfig& GetBankConfig() const;
    const shop::InAppsConfig& GetInAppsConfig() const;
    const city::AllCityConfigs& AllCitiesConfig() const;
    const dialogues::DialogueCharactersConfig& DialogueCharacters() const;
    const dialogues::DialogueConfig& GetDialogueConfig() const;
    const city::EnergyConfig& GetEnergyConfig() const;
    const services::LocalNotificationsConfig& GetLocalNotificationsConfig() const;
    const city::EffectsConfig& GetEffectsConfig() const;
    const city::CityNotificationsConfig& GetCityNotificationsConfig() const;

private:
    template <class Config>
    const Config& Get() const;

    std::vector<const ConfigBase*> _configs;
};

} // namespace ember::session
