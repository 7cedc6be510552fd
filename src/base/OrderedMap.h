#pragma once

#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>

#include <vector>

// Containers that are walked in insertion order. Like a vector's, their elements move when they grow or shrink.
namespace ember::inline base {

template <class Key, class Value, class Hash = std::hash<Key>>
using OrderedMap = tsl::ordered_map<Key, Value, Hash, std::equal_to<Key>, std::allocator<std::pair<Key, Value>>,
                                    std::vector<std::pair<Key, Value>>>;

template <class Key, class Hash = std::hash<Key>>
using OrderedSet = tsl::ordered_set<Key, Hash, std::equal_to<Key>, std::allocator<Key>, std::vector<Key>>;

} // namespace ember::inline base
