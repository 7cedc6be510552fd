#pragma once

#include "base/Checked.h"
#include "base/Task.h"
#include "engine/assets/Asset.h"

namespace ember::inline base {
struct RecordType;
}

namespace ember::inline engine {

// No asset has this key.
struct InvalidKeyError : Error {
    using Error::Error;
};

// A mistake in content. The message is "file: field: reason".
struct ContentError : InvalidDataError {
    using InvalidDataError::InvalidDataError;
};

// Loads assets by key, once each. It lists the content folders when it is made, and opens only what is on that list,
// so no key leads out of them. "File#name" is an asset inside a file; the "guid" of an asset serves as a key too.
class AssetCatalogue : public Object {
public:
    // Makes files with this extension, such as ".svg", assets of `type`, read by its `Import`.
    static void RegisterExtension(std::string_view extension, const RecordType& type);

    explicit AssetCatalogue(const std::vector<std::string>& folders);
    ~AssetCatalogue() override;

    // Throws `InvalidKeyError` or `ContentError`; `T` must be the asset's type or a base of it.
    Asset& Load(std::string_view key);
    template <class T>
    T& Load(std::string_view key) {
        Asset& asset = Load(key);
        T* typed = dynamic_cast<T*>(&asset);
        if (!typed)
            ThrowWrongFileType(asset, typeid(T));
        return *typed;
    }

    // Takes a frame, unless the asset is loaded already.
    Task<Asset*> LoadAsync(std::string key, CancellationToken token = {});
    template <class T>
    Task<T*> LoadAsync(std::string key, CancellationToken token = {}) {
        co_await LoadAsync(key, token);
        co_return &Load<T>(key);
    }

    bool Contains(std::string_view key);
    bool IsLoaded(std::string_view key) const;
    // The keys of the files whose key begins with `prefix`, sorted.
    std::vector<std::string> Keys(std::string_view prefix = {}) const;
    // The keys of the assets inside a file.
    std::vector<std::string> InnerKeys(std::string_view key);

    // A JSON file with the theme's values put in, for content that is not one asset a file.
    JsonValue ReadJson(std::string_view key);
    // The bytes of any file, by its key.
    std::string ReadBytes(std::string_view key) const;
    // Reads the theme now, and not at its first use.
    void LoadTheme();
    // The value that content calls "@name"; null when the theme has none.
    const JsonValue* ThemeValue(std::string_view name);

    // While a file is being read, turns its "#name" into "File#name". Other keys stay as they are.
    std::string FullKey(std::string_view key) const;
    // Forgets every asset. For shutdown.
    void Clear();

    // For a link, which the reader places in its file.
    [[noreturn]] static void ThrowWrongType(const Asset& asset, const std::type_info& wanted);

private:
    // For an asset that code asked for by its key: a content error that names the file.
    [[noreturn]] void ThrowWrongFileType(const Asset& asset, const std::type_info& wanted);
    struct State;

    Asset& LoadNew(const std::string& key);
    const JsonValue* FindJson(std::string_view key);
    const std::string* KeyOfGuid(std::string_view guid);

    std::unique_ptr<State> _state;
};

AssetCatalogue& Assets();

} // namespace ember::inline engine
