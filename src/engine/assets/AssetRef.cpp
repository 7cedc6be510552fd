/*
 * Checks a key as content is read, so a misspelt one fails there and not at its first use, and
 * passes later loads to the catalogue.
 */
#include "engine/assets/AssetRef.h"

#include "base/JsonValue.h"
#include "engine/assets/AssetCatalogue.h"

namespace ember::inline engine {

bool AssetKey::ReadContent(const JsonValue& json) {
    // Null gives an empty key, which means no asset. "#name" is completed now, while the catalogue
    // still knows which file is being read.
    _key = json.IsNull() ? "" : Assets().FullKey(json.AsString());
    if (!_key.empty() && !Assets().Contains(_key))
        throw InvalidDataError("there is no asset \"{}\"", _key);
    return true;
}

Asset& AssetKey::LoadAsset() const {
    return Assets().Load(_key);
}

Task<> AssetKey::WaitUntilLoaded(const CancellationToken& token) const {
    return WithoutResult(Assets().LoadAsync(_key, token));
}

} // namespace ember::inline engine
