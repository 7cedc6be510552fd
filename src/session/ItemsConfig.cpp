/*
 * Reads the configured item map; the pointer that Get returns points into that map, so it must not
 * outlive the entry.
 */
#include "session/ItemsConfig.h"

namespace ember::session {

const ItemConfig* ItemsConfig::Get(ItemId id) const {
    const auto entry = _items.find(id);
    return entry == _items.end() ? nullptr : &entry->second;
}

std::vector<ItemId> ItemsConfig::GetAllItemIds() const {
    std::vector<ItemId> ids;
    for (const auto& entry : _items)
        ids.push_back(entry.first);
    return ids;
}

} // namespace ember::session
