/*
 * Reads the name lists that the description macros stringify, taking one entry at a time off the
 * front of a view. The enum lookups walk names and values in step, so a name's index is also its
 * value's.
 */
#include "base/Describe.h"

namespace ember::inline base::detail {
namespace {

// Takes the first entry off a macro's stringified argument list. Commas inside brackets do not count.
std::string_view TakeName(std::string_view& list) {
    size_t end = 0;
    // In `_a, SavedAs("x", _b)` the second comma is met at depth 1, so the second entry is the
    // whole `SavedAs("x", _b)`.
    for (int depth = 0; end < list.size() && (depth > 0 || list[end] != ','); ++end)
        depth += (list[end] == '(') - (list[end] == ')');
    const std::string_view name = list.substr(0, end);
    const size_t next = list.find_first_not_of(", ", end);
    list = next == std::string_view::npos ? std::string_view() : list.substr(next);
    return name;
}

} // namespace

std::vector<std::string_view> SplitNames(std::string_view list) {
    std::vector<std::string_view> names;
    while (!list.empty())
        names.push_back(TakeName(list));
    return names;
}

// Where two members share a number, the one listed first gives the name.
std::string_view EnumName(const EnumDescription& description, int64_t value) {
    std::string_view list = description.memberNames;
    for (size_t index = 0; !list.empty(); ++index) {
        const std::string_view name = TakeName(list);
        if (description.valueAt(index) == value)
            return name;
    }
    return {};
}

bool TryParseEnum(const EnumDescription& description, std::string_view name, int64_t& value) {
    std::string_view list = description.memberNames;
    for (size_t index = 0; !list.empty(); ++index) {
        if (TakeName(list) == name) {
            value = description.valueAt(index);
            return true;
        }
    }
    return false;
}

} // namespace ember::inline base::detail
