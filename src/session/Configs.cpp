#include "session/Configs.h"

#include "base/Error.h"
#include "session/ItemsConfig.h"
#include "session/MainConfig.h"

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

} // namespace ember::session
