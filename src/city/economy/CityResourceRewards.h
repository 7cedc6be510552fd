#pragma once

#include "city/economy/CityRewardBase.h"
#include "foundation/BigDouble.h"

// The rewards that add to a city's storage. Describing one needs the city to be running.
namespace ember::city {

class CityResourceConfig;

class CityStorageReward : public ISimulationReward {
public:
    // A resource that the city does not have is skipped with a warning.
    void ApplyToCity(session::PlayerProgress& progress, City& city) const final;
    session::RewardDescription GetDescription(session::RewardDescriptionType type) const final;

    DESCRIBE(CityStorageReward, ISimulationReward);

protected:
    using ISimulationReward::ISimulationReward;

    // Null when the city does not have it.
    virtual const CityResourceConfig* Resource(const CityConfig& city) const = 0;
    virtual BigDouble Amount(const City& city) const = 0;
    virtual std::string CountText(BigDouble amount, session::RewardDescriptionType) const { return amount.ToString(); }
    // Whether the amount grows with the city's production.
    virtual bool IsInfinite() const { return false; }
};

// Of the resource with a given guid.
class CityResourceRewardBase : public CityStorageReward, public ICityResource {
public:
    const std::string& Guid() const final { return _guid; }

protected:
    CityResourceRewardBase() = default;
    CityResourceRewardBase(std::string cityId, std::string guid)
        : CityStorageReward(std::move(cityId)), _guid(std::move(guid)) {}

    const CityResourceConfig* Resource(const CityConfig& city) const final;

private:
    std::string _guid;
    DESCRIBE(CityResourceRewardBase, CityStorageReward, _guid);
};

class CityResourceCountReward final : public CityResourceRewardBase {
public:
    CityResourceCountReward() = default;
    CityResourceCountReward(std::string cityId, std::string guid, BigDouble count)
        : CityResourceRewardBase(std::move(cityId), std::move(guid)), _count(count) {}

    BigDouble Count() const { return _count; }

    std::shared_ptr<RewardBase> Clone() const override { return std::make_shared<CityResourceCountReward>(*this); }
    std::shared_ptr<RewardBase> CloneMultiplied(int multiplier) const override;
    std::string DebugLabel() const override;

private:
    BigDouble Amount(const City&) const override { return _count; }

    BigDouble _count = BigDouble::One;
    DESCRIBE(CityResourceCountReward, CityResourceRewardBase, _count);
};

// What the city, as it is working at that moment, produces in some seconds.
class CityResourceReward final : public CityResourceRewardBase {
public:
    CityResourceReward() = default;
    CityResourceReward(std::string cityId, std::string guid, double seconds)
        : CityResourceRewardBase(std::move(cityId), std::move(guid)), _seconds(seconds) {}

    std::shared_ptr<RewardBase> Clone() const override { return std::make_shared<CityResourceReward>(*this); }
    std::shared_ptr<RewardBase> CloneMultiplied(int multiplier) const override;
    std::string DebugLabel() const override;

private:
    BigDouble Amount(const City& city) const override;
    std::string CountText(BigDouble amount, session::RewardDescriptionType type) const override;
    bool IsInfinite() const override { return true; }

    double _seconds = 1;
    DESCRIBE(CityResourceReward, CityResourceRewardBase, _seconds);
};

// Each unit of energy spent is worth some seconds of the city's fully staffed production.
class CityResourceByEnergyReward final : public CityResourceRewardBase {
public:
    CityResourceByEnergyReward() = default;
    CityResourceByEnergyReward(std::string cityId, std::string guid, int energy = 1)
        : CityResourceRewardBase(std::move(cityId), std::move(guid)), _energy(energy) {}

    std::shared_ptr<RewardBase> Clone() const override { return CloneMultiplied(_energy); }
    // The multiplier replaces the energy.
    std::shared_ptr<RewardBase> CloneMultiplied(int multiplier) const override;
    std::string DebugLabel() const override;

private:
    BigDouble Amount(const City& city) const override;
    bool IsInfinite() const override { return true; }

    int _energy = 1;
    DESCRIBE(CityResourceByEnergyReward, CityResourceRewardBase, _energy);
};

class CityHeroExpReward final : public CityStorageReward {
public:
    CityHeroExpReward() = default;
    CityHeroExpReward(std::string cityId, BigDouble count) : CityStorageReward(std::move(cityId)), _count(count) {}

    std::shared_ptr<RewardBase> Clone() const override { return std::make_shared<CityHeroExpReward>(*this); }
    std::shared_ptr<RewardBase> CloneMultiplied(int multiplier) const override;
    std::string DebugLabel() const override { return _count.ToString(); }

private:
    const CityResourceConfig* Resource(const CityConfig& city) const override;
    BigDouble Amount(const City&) const override { return _count; }

    BigDouble _count = BigDouble::One;
    DESCRIBE(CityHeroExpReward, CityStorageReward, _count);
};

// Experience in proportion to what the city's visible heroes need for their next level.
class CityHeroExpDynamicReward final : public CityStorageReward {
public:
    CityHeroExpDynamicReward() = default;
    CityHeroExpDynamicReward(std::string cityId, int multiplier)
        : CityStorageReward(std::move(cityId)), _multiplier(multiplier) {}

    std::shared_ptr<RewardBase> Clone() const override { return CloneMultiplied(_multiplier); }
    // The multiplier replaces this one's.
    std::shared_ptr<RewardBase> CloneMultiplied(int multiplier) const override;
    std::string DebugLabel() const override;

private:
    const CityResourceConfig* Resource(const CityConfig& city) const override;
    BigDouble Amount(const City& city) const override;

    int _multiplier = 1;
    DESCRIBE(CityHeroExpDynamicReward, CityStorageReward, _multiplier);
};

} // namespace ember::city
