#pragma once

#include "city/economy/ResourceContexts.h"

namespace ember::city {

// Charges and pays for what is done on one city's adventure map, and has the city saved each time. The adventure owns
// it, and ends before the city does.
class ResourcesManager {
public:
    explicit ResourcesManager(City& city) : _city(city) {}

    // Whether each price can be paid.
    bool Test(const CityPrices& prices) const;
    bool Test(const PriceContext& context) const { return Test(context.Prices); }

    // False, with nothing taken, when the test fails.
    bool Apply(const PriceContext& context);
    // Rewards are never refused.
    void Apply(const RewardContext& context);

private:
    City& _city;
};

} // namespace ember::city
