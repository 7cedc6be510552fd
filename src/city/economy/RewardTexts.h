#pragma once

#include "base/Numeric.h"
#include "foundation/BigDouble.h"
#include "session/Descriptions.h"

// What the descriptions of the city's rewards and prices are made of.
namespace ember::city {

inline localization::LocaleData ConstText(std::string text) {
    return localization::LocaleData(localization::LocalizationHelper::GetText_Const(std::move(text)));
}

// An amount against what the player owns, from 0 to 100.
inline uint8_t CountGrade(BigDouble amount, BigDouble owned) {
    if (amount <= BigDouble::Zero)
        return 0;
    return amount >= owned ? 100 : SaturatingCast<uint8_t>((amount / owned).ToDouble() * 100);
}

} // namespace ember::city
