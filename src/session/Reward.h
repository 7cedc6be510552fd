#pragma once

#include "session/ItemId.h"

#include <memory>

namespace ember::session {

class RewardDescription;
struct PlayerProgress;

enum class RewardDescriptionType { Common, FlyIcon };

class IReward {
public:
    virtual ~IReward() = default;

    virtual RewardDescription GetDescription(RewardDescriptionType type) const = 0;
    // For commands, which alone have the writable record.
    virtual void Apply(PlayerProgress& progress, ItemChangeReason reason) const = 0;
};

// The base of every reward. Rewards are authored in configurations and some are saved, so each kind is registered.
class RewardBase : public IReward {
public:
    virtual std::shared_ptr<RewardBase> Clone() const = 0;
    // A kind that cannot be multiplied gives a plain copy.
    virtual std::shared_ptr<RewardBase> CloneMultiplied(int /*multiplier*/) const { return Clone(); }

    // What `Apply` has granted, for a kind that decides only then.
    virtual std::vector<RewardDescription> GetDescriptionAfterApply(RewardDescriptionType type) const;
    virtual std::string DebugLabel() const = 0;

    DESCRIBE(RewardBase, void);
};

using Rewards = std::vector<std::shared_ptr<RewardBase>>;

// A reward that grants one of the player's items.
class IItemResource {
public:
    virtual ItemId GetItemId() const = 0;

protected:
    ~IItemResource() = default;
};

class RewardItem final : public RewardBase, public IItemResource {
public:
    RewardItem() = default;
    RewardItem(ItemId itemId, int count) : _itemId(itemId), _count(count) {}

    ItemId GetItemId() const override { return _itemId; }
    int Count() const { return _count; }

    std::shared_ptr<RewardBase> Clone() const override { return CloneMultiplied(1); }
    std::shared_ptr<RewardBase> CloneMultiplied(int multiplier) const override;
    RewardDescription GetDescription(RewardDescriptionType type) const override;
    void Apply(PlayerProgress& progress, ItemChangeReason reason) const override;
    std::string DebugLabel() const override;

private:
    ItemId _itemId = ItemId::Gem;
    int _count = 0;
    DESCRIBE(RewardItem, RewardBase, _itemId, _count);
};

// Makes an item infinite for a while.
class RewardInfiniteItem final : public RewardBase, public IItemResource {
public:
    RewardInfiniteItem() = default;
    RewardInfiniteItem(ItemId itemId, int durationSec) : _itemId(itemId), _durationSec(durationSec) {}

    ItemId GetItemId() const override { return _itemId; }
    int DurationSec() const { return _durationSec; }

    std::shared_ptr<RewardBase> Clone() const override { return CloneMultiplied(1); }
    std::shared_ptr<RewardBase> CloneMultiplied(int multiplier) const override;
    RewardDescription GetDescription(RewardDescriptionType type) const override;
    void Apply(PlayerProgress& progress, ItemChangeReason reason) const override;
    std::string DebugLabel() const override;

private:
    ItemId _itemId = ItemId::Gem;
    int _durationSec = 0;
    DESCRIBE(RewardInfiniteItem, RewardBase, _itemId, _durationSec);
};

namespace RewardHelper {

void Apply(const Rewards& rewards, PlayerProgress& progress, ItemChangeReason reason);

// Sums the two kinds of item reward, each by item, in order of first appearance. Other kinds are left out.
Rewards AggregateRewards(const Rewards& rewards);

} // namespace RewardHelper
} // namespace ember::session
