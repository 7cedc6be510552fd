#pragma once

#include <string>
#include <vector>

namespace ember::adventure {

// Whatever carries tags; on the map, its entities.
class ITagsProvider {
public:
    // Compared as exact strings.
    virtual const std::vector<std::string>& Tags() const = 0;

protected:
    ~ITagsProvider() = default;
};

} // namespace ember::adventure
