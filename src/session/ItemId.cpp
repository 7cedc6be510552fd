/*
 * Converts item ids to and from text through their described names; ToString falls back to the
 * number, while ToItemIdType throws for an unknown name.
 */
#include "session/ItemId.h"

#include "base/Error.h"

namespace ember::session {

std::string ToString(ItemId id) {
    const std::string_view name = EnumName(id);
    return name.empty() ? std::to_string(static_cast<int>(id)) : std::string(name);
}

ItemId ToItemIdType(std::string_view name) {
    ItemId id{};
    if (!TryParseEnum(name, id))
        throw ArgumentError("No item is called \"{}\".", name);
    return id;
}

} // namespace ember::session
