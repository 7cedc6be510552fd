/*
 * Holds an asset's key and loads the asset on demand. AssetKey does the untyped work, and AssetRef
 * adds the check that the loaded asset is a T. Copying one copies the key and loads nothing.
 */
#pragma once

#include "base/Checked.h"
#include "base/Task.h"
#include "engine/assets/Asset.h"

namespace ember::inline engine {

// Names an asset without loading it. Content writes the key, which must exist.
class AssetKey {
public:
    AssetKey() = default;
    explicit AssetKey(std::string key) : _key(std::move(key)) {}

    const std::string& Key() const { return _key; }
    explicit operator bool() const { return !_key.empty(); }
    bool operator==(const AssetKey&) const = default;

    bool ReadContent(const JsonValue& json);

protected:
    Asset& LoadAsset() const;
    Task<> WaitUntilLoaded(const CancellationToken& token) const;

private:
    std::string _key;
};

template <class T>
class AssetRef : public AssetKey {
public:
    using AssetKey::AssetKey;

    T& Load() const { return CheckedCast<T>(LoadAsset()); }
    Task<T*> LoadAsync(const CancellationToken& token = {}) const { return LoadAfter(WaitUntilLoaded(token), *this); }

private:
    // Static, with the reference taken by value, so the coroutine holds its own copy and the
    // AssetRef it came from may be gone before the load ends.
    static Task<T*> LoadAfter(Task<> loaded, AssetRef reference) {
        co_await loaded;
        co_return &reference.Load();
    }
};

} // namespace ember::inline engine
