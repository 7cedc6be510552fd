#pragma once

#include "base/OrderedMap.h"
#include "session/ConfigBase.h"
#include "session/ItemId.h"

namespace ember::inline engine {
class Sprite;
}

namespace ember::session {

struct ItemConfig {
    ItemId Id = ItemId::Gem;
    const Sprite* Icon = nullptr;
    // A text key.
    std::string Name;
    DESCRIBE(ItemConfig, void, Id, Icon, Name);
};

class ItemsConfig final : public ConfigBase {
public:
    // Null for an item that has no entry.
    const ItemConfig* Get(ItemId id) const;
    std::vector<ItemId> GetAllItemIds() const;

private:
    OrderedMap<ItemId, ItemConfig> _items;
    DESCRIBE(ItemsConfig, ConfigBase, _items);
};

} // namespace ember::session
