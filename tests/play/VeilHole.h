#pragma once

#include "drive/Driver.h"

#include <string_view>

namespace ember::test {

// The hole that a tutorial's masked step cuts in its veil, measured against what it points at once the veil has
// closed in: all of `target` lies inside the hole, and no other control or label of the screen reaches into it, so
// that only the target is lit. `step` is the step's object, such as "Tutorial9FinishCityUI/Step1".
void ExpectHoleFramesOnly(const drive::Driver& driver, std::string_view step, std::string_view target);

} // namespace ember::test
