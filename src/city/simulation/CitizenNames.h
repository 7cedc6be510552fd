#pragma once

#include <string>
#include <string_view>

// The given names that citizens draw from. A name's number wraps round its list; a negative one gives the first name.
namespace ember::city::CitizenNames {

inline constexpr int Count = 50; // for each gender

// The name as logs give it.
std::string_view Get(bool male, int name);
// The localisation key of the name as players see it.
std::string TextKey(bool male, int name);

} // namespace ember::city::CitizenNames
