#pragma once

#include "base/Describe.h"

namespace ember::inline engine {

// `Unset` is the default, out-quadratic. `Step` holds the start until the end.
enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    Step
};
DESCRIBE_ENUM(Ease, Unset, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
              InOutCubic, InBack, OutBack, InOutBack, Step);

// Exactly 0 up to t = 0, and exactly 1 from t = 1.
float Eased(Ease ease, float t);

} // namespace ember::inline engine
