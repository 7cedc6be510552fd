#include "session/Configs.h"

#include "base/Error.h"
#include "city/config/AllCityConfigs.h"
#include "city/config/CityNotificationsConfig.h"
#include "city/economy/EnergyConfig.h"
#include "city/effects/EffectsConfig.h"
#include "dialogues/Dialogue.h"
#include "dialogues/DialogueCharacterManager.h"
#include "services/notifications/LocalNotificationsConfig.h"
#include "session/ItemsConfig.h"
#include "session/MainConfig.h"
#include "shop/BankConfig.h"
#include "shop/store/InAppsConfig.h"

namespace ember::session {
namespace {

template <class Config>
std::string KeyOf() {
    return std::string("Configs/").append(TypeName<Config>);
}

} // namespace

std::vector<std::string> Configs::Keys() {
    return {
        KeyOf<ItemsConfig>(),
        KeyOf<MainConfig>(),
        KeyOf<shop::BankConfig>(),
        KeyOf<shop::InAppsConfig>(),
        KeyOf<city::AllCityConfigs>(),
        KeyOf<dialogues::DialogueCharactersConfig>(),
        KeyOf<dialogues::DialogueConfig>(),
        KeyOf<city::EnergyConfig>(),
        KeyOf<services::LocalNotificationsConfig>(),
        KeyOf<city::EffectsConfig>(),
        KeyOf<city::CityNotificationsConfig>(),
    };
}

template <class Config>
const Config& Configs::Get() const {
    for (const ConfigBase* config : _configs) {
        if (typeid(*config) == typeid(Config))
            return static_cast<const Config&>(*config);
    }
    throw InvalidOperationError("{} has not been loaded.", KeyOf<Config>());
}

const ItemsConfig& Configs::GetItemsConfig() const {
    return Get<ItemsConfig>();
}

const MainConfig& Configs::Main() const {
    return Get<MainConfig>();
}

const shop::BankConfig& Configs::GetBankConfig() const {
    return Get<shop::BankConfig>();
}

const shop::InAppsConfig& Configs::GetInAppsConfig() const {
    return Get<shop::InAppsConfig>();
}

const city::AllCityConfigs& Configs::AllCitiesConfig() const {
    return Get<city::AllCityConfigs>();
}

const dialogues::DialogueCharactersConfig& Configs::DialogueCharacters() const {
    return Get<dialogues::DialogueCharactersConfig>();
}

const dialogues::DialogueConfig& Configs::GetDialogueConfig() const {
    return Get<dialogues::DialogueConfig>();
}

const city::EnergyConfig& Configs::GetEnergyConfig() const {
    return Get<city::EnergyConfig>();
}

const services::LocalNotificationsConfig& Configs::GetLocalNotificationsConfig() const {
    return Get<services::LocalNotificationsConfig>();
}

const city::EffectsConfig& Configs::GetEffectsConfig() const {
    return Get<city::EffectsConfig>();
}

const city::CityNotificationsConfig& Configs::GetCityNotificationsConfig() const {
    return Get<city::CityNotificationsConfig>();
}

} // namespace ember::session
