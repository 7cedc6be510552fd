/*
 * A small map over a vector, searched from the front by each Find and Set, which suits a handful
 * of pairs and keeps their order.
 */
#include "services/TextMap.h"

#include <algorithm>

namespace ember::services {

// The pointer holds only until a new key is set, as the vector may then move its pairs.
const std::string* TextMap::Find(std::string_view key) const {
    const auto pair = std::ranges::find(_pairs, key, &Pair::first);
    return pair == _pairs.end() ? nullptr : &pair->second;
}

// A key that is there keeps its place and only changes its value.
void TextMap::Set(std::string_view key, std::string value) {
    if (const auto pair = std::ranges::find(_pairs, key, &Pair::first); pair != _pairs.end())
        pair->second = std::move(value);
    else
        _pairs.emplace_back(key, std::move(value));
}

std::string TextMap::Concat(std::string_view separator, std::string_view link) const {
    std::string text;
    // The first pair is known by its address and gets no separator: a=1 and b=2 joined with "&"
    // give "a=1&b=2".
    for (const Pair& pair : _pairs)
        text.append(&pair == _pairs.data() ? "" : separator).append(pair.first).append(link).append(pair.second);
    return text;
}

} // namespace ember::services
