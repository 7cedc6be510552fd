#pragma once

#include "city/economy/ResourceContexts.h"

namespace ember::city {
class City;
}

namespace ember::adventure {

// Charges and pays for what is done on one city's land, and has the city saved each time. The adventure owns it, and
// ends before the city does.
class ResourcesManager {
public:
    explicit ResourcesManager(city::City& city) : _city(city) {}

    // Whether each price can be paid.
    bool Test(const city::CityPrices& prices) const;
    bool Test(const city::PriceContext& context) const { return Test(context.Prices); }

    // False, with nothing taken, when the test fails.
    bool Apply(const city::PriceContext& context);
    // Rewards are never refused.
    void Apply(const city::RewardContext& context);

private:
    city::City& _city;
};

} // namespace ember::adventure
