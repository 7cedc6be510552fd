/*
 * Builds short durations from figures, fixed when they are made, and unit names, looked up each
 * time the text is made. Both public functions start from the largest unit that fits.
 */
#include "localization/LocalizedDuration.h"

#include "localization/TextId.h"

#include <algorithm>
#include <fmt/core.h>

namespace ember::localization {
namespace {

using LocalizationHelper::GetText_Const;
using LocalizationHelper::GetText_Localized;

struct Unit {
    int64_t seconds;
    const char* key;
};

// Must run from largest to smallest: the search takes the first unit that fits, and the row after
// it is the smaller unit shown beside it.
constexpr Unit Units[] = {{86400, TextId::CommonTimerShortDays},
                          {3600, TextId::CommonTimerShortHours},
                          {60, TextId::CommonTimerShortMinutes},
                          {1, TextId::CommonTimerShortSeconds}};

const Unit* LargestUnitIn(int64_t seconds) {
    // The last row is left out of the search, so a value that fits no larger unit, even 0, falls
    // to seconds.
    return std::find_if(Units, std::end(Units) - 1, [&](const Unit& unit) { return unit.seconds <= seconds; });
}

TextFunction Figure(int64_t seconds, const Unit& unit) {
    // Seconds are padded to two digits, so 5 gives "05"; other units are not padded.
    return GetText_Const(fmt::format("{:0{}}", seconds / unit.seconds, unit.seconds == 1 ? 2 : 1));
}

} // namespace

LocaleData SecondsToLocalizedDurationShort_24Hour(int64_t seconds) {
    seconds = std::max<int64_t>(seconds, 0);
    const Unit* unit = LargestUnitIn(seconds);
    std::vector pieces{Figure(seconds, *unit), GetText_Localized(unit->key)};
    // 3665 gives 3665 / 3600 = 1 hour, then the remaining 65 / 60 = 1 minute, and the last 5
    // seconds are dropped. Seconds have no next row and stand alone.
    if (const Unit* next = unit + 1; next != std::end(Units))
        pieces.insert(pieces.end(),
                      {GetText_Const(" "), Figure(seconds % unit->seconds, *next), GetText_Localized(next->key)});
    return LocaleData(std::move(pieces));
}

LocaleData SecondsToLocalizedDurationShort_OneWord(int64_t seconds) {
    seconds = std::max<int64_t>(seconds, 0);
    const Unit* unit = LargestUnitIn(seconds);
    // No padding here: 5 seconds give the figure "5".
    return LocaleData(
        std::vector{GetText_Const(std::to_string(seconds / unit->seconds)), GetText_Localized(unit->key)});
}

} // namespace ember::localization
