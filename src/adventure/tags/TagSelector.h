#pragma once

#include "base/Describe.h"

#include <string>
#include <vector>

namespace ember::adventure {

enum class MatchType { All, Any };
DESCRIBE_ENUM(MatchType, All, Any);

// Picks map entities by their tags: those that carry the included tags and not the excluded ones. An empty list
// passes everything.
class TagSelector {
public:
    TagSelector() = default;
    explicit TagSelector(std::vector<std::string> include) : _include(std::move(include)) {}
    TagSelector(std::vector<std::string> include, MatchType includeMatchType, std::vector<std::string> exclude,
                MatchType excludeMatchType)
        : _include(std::move(include)),
          _includeMatchType(includeMatchType),
          _exclude(std::move(exclude)),
          _excludeMatchType(excludeMatchType) {}

    const std::vector<std::string>& Include() const { return _include; }
    MatchType IncludeMatchType() const { return _includeMatchType; }
    const std::vector<std::string>& Exclude() const { return _exclude; }
    MatchType ExcludeMatchType() const { return _excludeMatchType; }

    bool Match(const std::vector<std::string>& tags) const;
    // An `All` list rejects only what carries every excluded tag; an `Any` list what carries one of them.
    bool MatchExclude(const std::vector<std::string>& tags) const;

private:
    std::vector<std::string> _include;
    MatchType _includeMatchType = MatchType::All;
    std::vector<std::string> _exclude;
    MatchType _excludeMatchType = MatchType::All;
    DESCRIBE(TagSelector, void, _include, _includeMatchType, _exclude, _excludeMatchType);
};

} // namespace ember::adventure
