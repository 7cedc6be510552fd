/*
 * Holds the shared configurations and finds them by type. A single table pairs each asset key with
 * the type expected under it. `Keys` hands out the keys for loading, `Initialize` checks the
 * loaded assets against the same table, position by position, and the getters then search the
 * accepted list.
 */
#include "session/Configs.h"

#include "base/Checked.h"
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

#include <typeinfo>

namespace ember::session {
namespace {

struct ConfigEntry {
    std::string key;
    // Points to the program's own type record, which lives until exit, so nothing has to be freed.
    const std::type_info* type;
};

template <class Config>
ConfigEntry EntryOf() {
    // Key and expected type come from the same template argument, so they can't drift apart.
    return {std::string("Configs/").append(TypeName<Config>), &typeid(Config)};
}

// In the order in which they are asked for.
const std::vector<ConfigEntry>& Entries() {
    // Built on the first call and shared by `Keys` and `Initialize`. A type added here is asked
    // for and checked with no other change in those two.
    static const std::vector<ConfigEntry> entries{
        EntryOf<ItemsConfig>(),
        EntryOf<MainConfig>(),
        EntryOf<shop::BankConfig>(),
        EntryOf<shop::InAppsConfig>(),
        EntryOf<city::AllCityConfigs>(),
        EntryOf<city::EnergyConfig>(),
        EntryOf<dialogues::DialogueCharactersConfig>(),
        EntryOf<dialogues::DialogueConfig>(),
        EntryOf<services::LocalNotificationsConfig>(),
        EntryOf<city::EffectsConfig>(),
        EntryOf<city::CityNotificationsConfig>(),
    };
    return entries;
}

} // namespace

std::vector<std::string> Configs::Keys() {
    std::vector<std::string> keys;
    for (const ConfigEntry& entry : Entries())
        keys.push_back(entry.key);
    return keys;
}

void Configs::Initialize(std::vector<const ConfigBase*> configs) {
    const std::vector<ConfigEntry>& entries = Entries();
    if (configs.size() != entries.size())
        throw InvalidOperationError("{} configurations were given, for {} keys.", configs.size(), entries.size());
    // Position decides: if the first two assets were swapped, a `MainConfig` would meet the entry
    // for `ItemsConfig` and be refused.
    for (size_t i = 0; i < entries.size(); ++i) {
        const ConfigBase& config = Required(configs[i]);
        // Compares the object's actual type, so a class derived from the expected one is refused
        // as well.
        if (typeid(config) != *entries[i].type)
            throw InvalidDataError("{} holds a {}.", entries[i].key, DiagnosticName(typeid(config)));
    }
    // Reached only when every entry has passed, so a failed call leaves the former list in place.
    _configs = std::move(configs);
}

// Defined here because only the getters below use it, and they need the full types that the header
// merely declares.
template <class Config>
const Config& Configs::Get() const {
    for (const ConfigBase* config : _configs) {
        // An exact match makes the plain cast below valid. Before `Initialize` the list is empty
        // and the search falls through to the error.
        if (typeid(*config) == typeid(Config))
            return static_cast<const Config&>(*config);
    }
    throw InvalidOperationError("Configs/{} has not been loaded.", TypeName<Config>);
}

// A getter for a type that isn't in `Entries` would compile, but throw on every call.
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
