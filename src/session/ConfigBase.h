#pragma once

#include "engine/assets/Asset.h"

#include <string>
#include <vector>

namespace ember::session {

// The base of every authored configuration. Configurations are loaded once, never change and are compared by address.
class ConfigBase : public Asset {
public:
    // What saves and rewards call this configuration. It is the asset's key unless content gives a "guid", which
    // lets a file move without breaking saves.
    const std::string& Guid() const { return _guid.empty() ? Key() : _guid; }

private:
    std::string _guid;
    DESCRIBE(ConfigBase, Asset, _guid);
};

// The first one with that guid, or null.
template <class Config>
const Config* FindByGuid(const std::vector<const Config*>& configs, std::string_view guid) {
    for (const Config* config : configs) {
        if (config->Guid() == guid)
            return config;
    }
    return nullptr;
}

// For `OnAfterLoad`: refuses content that leaves out a link, or has a null in a list, that the code relies on.
void RequireField(bool isSet, std::string_view field);

template <class List>
void RequireEntries(const List& list, std::string_view field) {
    for (const auto& entry : list)
        RequireField(entry != nullptr, field);
}

} // namespace ember::session
