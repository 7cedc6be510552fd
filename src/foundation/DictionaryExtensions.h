#pragma once

#include "base/Error.h"

#include <optional>
#include <utility>

namespace ember::inline foundation {

namespace DictionaryExtensions {

// Throws if the key is taken.
template <class Map, class Key, class Value>
void Add(Map& map, Key&& key, Value&& value) {
    if (!map.try_emplace(std::forward<Key>(key), std::forward<Value>(value)).second)
        throw ArgumentError("An item with the same key has already been added");
}

// Stops at the first key that is taken; the pairs before it stay.
template <class Map, class Pairs>
void AddRange(Map& map, const Pairs& pairs) {
    for (const auto& [key, value] : pairs)
        Add(map, key, value);
}

template <class Map, class Keys>
void RemoveRange(Map& map, const Keys& keys) {
    for (const auto& key : keys)
        map.erase(key);
}

template <class Map>
typename Map::mapped_type GetValue(const Map& map, const typename Map::key_type& key,
                                   typename Map::mapped_type defaultValue = {}) {
    const auto found = map.find(key);
    return found != map.end() ? found->second : defaultValue;
}

// Takes the entry out of the map.
template <class Map>
std::optional<typename Map::mapped_type> TryPullValue(Map& map, const typename Map::key_type& key) {
    const auto found = map.find(key);
    if (found == map.end())
        return std::nullopt;
    std::optional<typename Map::mapped_type> value = std::move(map.at(key));
    map.erase(found);
    return value;
}

} // namespace DictionaryExtensions

namespace SetExtensions {

template <class Set, class Items>
void AddRange(Set& set, const Items& items) {
    for (const auto& item : items)
        set.insert(item);
}

using DictionaryExtensions::RemoveRange;

} // namespace SetExtensions

} // namespace ember::inline foundation
