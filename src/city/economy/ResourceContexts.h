#pragma once

#include "base/Task.h"
#include "city/economy/CityPrices.h"
#include "engine/Math.h"

// Prices and rewards on their way through the adventure's systems.
namespace ember::city {

// Where a change of resources is shown. The plain kind shows it nowhere in particular.
struct ResourceContext {
    virtual ~ResourceContext() = default;

    // Completed by whoever shows the icons flying, and awaited by the adventure.
    std::shared_ptr<TaskCompletionSource<>> AnimationSource;
};

struct LocationResourceContext final : ResourceContext {
    explicit LocationResourceContext(Vec3 worldPosition, std::shared_ptr<TaskCompletionSource<>> animationSource = {})
        : WorldPosition(worldPosition) {
        AnimationSource = std::move(animationSource);
    }

    Vec3 WorldPosition;
};

// The icons fly to or from an anchor of the interface.
struct AnchorLocationResourceContext final : ResourceContext {
    AnchorLocationResourceContext(std::string anchorId, Vec3 worldPosition)
        : AnchorId(std::move(anchorId)), WorldPosition(worldPosition) {}

    std::string AnchorId;
    Vec3 WorldPosition;
};

struct PriceContext {
    explicit PriceContext(CityPrices prices, std::shared_ptr<ResourceContext> context = {});

    int GetEnergyCount() const;

    CityPrices Prices;
    std::shared_ptr<ResourceContext> Context;
};

// Its by-energy rewards are copies scaled to the energy that was paid. A list for which none was paid keeps the
// authored ones; a single reward is scaled even to nothing.
struct RewardContext {
    RewardContext(std::shared_ptr<session::RewardBase> reward, int energySpent,
                  std::shared_ptr<ResourceContext> context = {});
    RewardContext(session::Rewards rewards, int energySpent, std::shared_ptr<ResourceContext> context = {});

    session::Rewards Rewards;
    std::shared_ptr<ResourceContext> Context;
    int EnergySpent;
};

// A reward that drops by chance. Every question draws anew.
class Loot {
public:
    const std::shared_ptr<session::RewardBase>& Reward() const { return _reward; }
    float Probability() const { return _probability; }

    bool Randomize() const;
    bool Empty() const { return !_reward || !Randomize(); }

private:
    std::shared_ptr<session::RewardBase> _reward;
    float _probability = 1;
    DESCRIBE(Loot, void, _reward, _probability);
};

namespace ResourcesExtensions {

// The rewards that drop this time.
session::Rewards Resolve(const std::vector<Loot>& loot);

} // namespace ResourcesExtensions
} // namespace ember::city
