/*
 * Checks, takes and describes what a city charges, and tells whether a reward supplies what a
 * price asks for. Resource prices work on the running city's own stock, while item prices pass the
 * work to the price they wrap.
 */
#include "city/economy/CityPrices.h"

#include "city/config/CityRuntimeConfig.h"
#include "city/economy/RewardTexts.h"
#include "city/economy/RunningCities.h"
#include "city/simulation/City.h"
#include "session/GameSession.h"

namespace ember::city {

using namespace session;

City& CityResourceCountPrice::GetRunningCity() const {
    return GameSession::GetManager<RunningCities>().Get(_cityId);
}

// Looked up by guid on each call; null when the city's configuration has no such resource.
const CityResourceConfig* CityResourceCountPrice::Resource() const {
    return FindByGuid(GetRunningCity().Config().Balance->Resources(), _guid);
}

bool CityResourceCountPrice::Check() const {
    const CityResourceConfig* resource = Resource();
    // An unknown resource makes the price unaffordable instead of raising an error.
    return resource && GetRunningCity().Resources().Has({resource, _count});
}

// Tests neither the resource nor the amount, so Check has to succeed first. Player progress is
// left alone, as the stock belongs to the city.
void CityResourceCountPrice::Apply(PlayerProgress&, ItemChangeReason) const {
    GetRunningCity().Resources().Remove({Resource(), _count});
}

PriceDescription CityResourceCountPrice::GetDescription(PriceDescriptionType) const {
    const CityResourceConfig& resource = Required(Resource());
    const BigDouble owned = GetRunningCity().Resources().Check(&resource).Count;
    return {resource.NameTextId(), ConstText(_count.ToString()), ConstText(owned.ToString()), resource.IconAsset()};
}

const IPrice& CityItemPrice::Price() const {
    return Required(_price);
}

void CityItemPrice::Apply(PlayerProgress& progress, ItemChangeReason reason) const {
    Price().Apply(progress, reason);
}

PriceDescription CityItemPrice::GetDescription(PriceDescriptionType type) const {
    return Price().GetDescription(type);
}

bool RewardUtils::CompareForSearch(const ICityPrice* price, const IReward* reward) {
    // Resources are compared by guid alone; the amounts play no part.
    if (const auto* resourcePrice = dynamic_cast<const CityResourceCountPrice*>(price)) {
        const auto* resource = dynamic_cast<const ICityResource*>(reward);
        return resource && resource->Guid() == resourcePrice->Guid();
    }
    // A null price or reward casts to null here and so compares as false.
    const auto* itemPrice = dynamic_cast<const CityItemPrice*>(price);
    const auto* item = dynamic_cast<const IItemResource*>(reward);
    // One shared item is enough: a price asking for two items matches a reward of either.
    return itemPrice && item && std::ranges::any_of(itemPrice->Price().ToDictionary(), [&](const auto& asked) {
               return asked.first == item->GetItemId();
           });
}

} // namespace ember::city
