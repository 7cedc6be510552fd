#pragma once

#include "base/Describe.h"

#include <cstdint>

namespace ember::city {

enum class CitizenStatus : uint32_t {
    None = 0,
    Alive = 1,
    Indoor = 2,
    Overwork = 4, // these three: a need is low
    Hunger = 8,
    Cold = 16,
    Disease = 32,
    Runaway = 64,
    Working = 1 << 16, // these four: a process is running
    Eating = 1 << 17,
    Sleeping = 1 << 18,
    Interacting = 1 << 19,
};

// What the time of day asks of every citizen.
enum class CitizenRoutine { FreeTime, Sleep, Work, Meal };
DESCRIBE_ENUM(CitizenRoutine, FreeTime, Sleep, Work, Meal);

} // namespace ember::city
