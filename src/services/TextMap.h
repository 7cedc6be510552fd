#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ember::services {

// A few text pairs, in the order in which their keys were first set.
class TextMap {
public:
    using Pair = std::pair<std::string, std::string>;

    TextMap() = default;
    TextMap(std::initializer_list<Pair> pairs) : _pairs(pairs) {}

    // Null when the key is absent.
    const std::string* Find(std::string_view key) const;
    void Set(std::string_view key, std::string value);
    // Each pair as key, `link` and value, with `separator` between them.
    std::string Concat(std::string_view separator, std::string_view link = "=") const;

    bool IsEmpty() const { return _pairs.empty(); }
    auto begin() const { return _pairs.begin(); }
    auto end() const { return _pairs.end(); }

private:
    std::vector<Pair> _pairs;
};

} // namespace ember::services
