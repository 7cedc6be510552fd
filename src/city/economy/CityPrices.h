#pragma once

#include "city/economy/CityRewardBase.h"
#include "foundation/BigDouble.h"
#include "session/Price.h"

namespace ember::city {

class CityResourceConfig;

// What something on a city's adventure map costs.
class ICityPrice {
public:
    virtual ~ICityPrice() = default;

    // Whether the player can pay.
    virtual bool Check() const = 0;
    // For commands.
    virtual void Apply(session::PlayerProgress& progress, session::ItemChangeReason reason) const = 0;
    virtual session::PriceDescription GetDescription(session::PriceDescriptionType type) const = 0;

    DESCRIBE(ICityPrice, void);
};

using CityPrices = std::vector<std::shared_ptr<const ICityPrice>>;

// An amount from a city's storage. Every operation throws unless the city is running.
class CityResourceCountPrice final : public ICityPrice, public ICityResource {
public:
    CityResourceCountPrice() = default;
    CityResourceCountPrice(std::string cityId, std::string guid, BigDouble count)
        : _cityId(std::move(cityId)), _guid(std::move(guid)), _count(count) {}

    const std::string& CityId() const { return _cityId; }
    const std::string& Guid() const override { return _guid; }
    BigDouble Count() const { return _count; }

    bool Check() const override;
    // Takes nothing when the storage holds too little.
    void Apply(session::PlayerProgress& progress, session::ItemChangeReason reason) const override;
    session::PriceDescription GetDescription(session::PriceDescriptionType type) const override;

private:
    City& GetRunningCity() const;
    const CityResourceConfig* Resource() const;

    std::string _cityId;
    std::string _guid;
    BigDouble _count;
    DESCRIBE(CityResourceCountPrice, ICityPrice, _cityId, _guid, _count);
};

// A price in gems or energy.
class CityItemPrice final : public ICityPrice {
public:
    CityItemPrice() = default;
    explicit CityItemPrice(std::shared_ptr<const session::IPrice> price) : _price(std::move(price)) {}

    const session::IPrice& Price() const;

    bool Check() const override { return Price().Check(); }
    void Apply(session::PlayerProgress& progress, session::ItemChangeReason reason) const override;
    session::PriceDescription GetDescription(session::PriceDescriptionType type) const override;

private:
    std::shared_ptr<const session::IPrice> _price;
    DESCRIBE(CityItemPrice, ICityPrice, _price);
};

namespace RewardUtils {

// Whether the reward gives something that the price asks for.
bool CompareForSearch(const ICityPrice* price, const session::IReward* reward);

} // namespace RewardUtils
} // namespace ember::city
