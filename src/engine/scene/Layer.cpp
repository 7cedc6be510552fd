/*
 * Reads a layer mask from content: "Everything" sets all the bits, while a list starts from none
 * and adds each name, throwing at an unknown one.
 */
#include "engine/scene/Layer.h"

#include "base/JsonValue.h"

namespace ember::inline engine {

bool LayerMask::ReadContent(const JsonValue& json) {
    if (json.IsString() && json.AsString() == "Everything") {
        *this = Everything();
        return true;
    }
    *this = {};
    for (const JsonValue& name : json.AsArray()) {
        Layer layer{};
        if (!TryParseEnum(name.AsString(), layer))
            throw InvalidDataError("there is no layer \"{}\"", name.AsString());
        *this = *this | layer;
    }
    return true;
}

} // namespace ember::inline engine
