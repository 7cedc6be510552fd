#pragma once

#include "base/Describe.h"

namespace ember::city {

// Which of the city's skins and given names a person takes: those of men or of women.
enum class CitizenGender { Male, Female };
DESCRIBE_ENUM(CitizenGender, Male, Female);

} // namespace ember::city
