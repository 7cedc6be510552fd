/*
 * Decides whether a list of tags passes a selector. One shared test serves both lists: it has to
 * hold for the included tags and fail for the excluded ones.
 */
#include "adventure/tags/TagSelector.h"

#include "base/Error.h"

#include <algorithm>

namespace ember::adventure {
namespace {

// With nothing wanted this gives true under `All` but false under `Any`, so both callers check for
// an empty list first.
bool HasTags(const std::vector<std::string>& tags, const std::vector<std::string>& wanted, MatchType matchType) {
    const auto carries = [&](const std::string& tag) { return std::ranges::find(tags, tag) != tags.end(); };
    switch (matchType) {
    case MatchType::All: return std::ranges::all_of(wanted, carries);
    case MatchType::Any: return std::ranges::any_of(wanted, carries);
    }
    throw OutOfRangeError("matchType {} is no match type", static_cast<int>(matchType));
}

} // namespace

bool TagSelector::Match(const std::vector<std::string>& tags) const {
    return (_include.empty() || HasTags(tags, _include, _includeMatchType)) && MatchExclude(tags);
}

bool TagSelector::MatchExclude(const std::vector<std::string>& tags) const {
    return _exclude.empty() || !HasTags(tags, _exclude, _excludeMatchType);
}

} // namespace ember::adventure
