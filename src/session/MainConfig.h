/*
 * Holds one described setting, read-only to callers, which stays 0 unless the configuration fills
 * it in.
 */
#pragma once

#include "session/ConfigBase.h"

namespace ember::session {

class MainConfig final : public ConfigBase {
public:
    int AdViewsForBankOfferPerDay() const { return _adViewsForBankOfferPerDay; }

private:
    int _adViewsForBankOfferPerDay = 0;
    DESCRIBE(MainConfig, ConfigBase, _adViewsForBankOfferPerDay);
};

} // namespace ember::session
