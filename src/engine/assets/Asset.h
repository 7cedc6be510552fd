#pragma once

#include "base/Describe.h"
#include "base/Object.h"

#include <string>

namespace ember::inline base {
class JsonValue;
}

namespace ember::inline engine {

class ContentReader;

// Something loaded from the content folder. The catalogue owns the one object of each key until the engine stops, so
// assets are compared by address, and a described `const T*` field is a link that is loaded with its holder.
class Asset : public Object {
public:
    // Its path under the content folder, without the extension. Empty for one made in code.
    const std::string& Key() const { return _key; }
    // The last word of the key, unless the file says "$name".
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

protected:
    // Reads a JSON asset; by default into its described fields.
    virtual void Read(ContentReader& reader, const JsonValue& json);
    // Reads an asset from a file of a kind registered with `AssetCatalogue::RegisterExtension`.
    virtual void Import(std::string_view bytes, std::string_view extension);

private:
    friend class AssetCatalogue;
    DESCRIBE(Asset, void);

    std::string _key;
    std::string _name;
};

} // namespace ember::inline engine
