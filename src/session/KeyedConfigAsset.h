#pragma once

#include "engine/assets/AssetRef.h"

namespace ember::session {

// The base of an authored asset `T` that can hand out a reference to itself.
template <class T>
class KeyedConfigAsset : public Asset {
public:
    AssetRef<T> Reference() const { return AssetRef<T>(Key()); }
};

} // namespace ember::session
