#pragma once

#include "session/ItemId.h"

#include <utility>

namespace ember::session {

class PriceDescription;
struct PlayerProgress;

enum class PriceDescriptionType { Common, Short };

// Each item at most once.
using ItemCounts = std::vector<std::pair<ItemId, int>>;

// What something costs in items.
class IPrice {
public:
    virtual ~IPrice() = default;

    virtual ItemCounts ToDictionary() const = 0;
    // Whether the player can pay.
    virtual bool Check() const;
    // Takes the items without checking. For commands, whose preconditions have.
    virtual void Apply(PlayerProgress& progress, ItemChangeReason reason) const = 0;
    virtual PriceDescription GetDescription(PriceDescriptionType type) const = 0;

    DESCRIBE(IPrice, void);
};

class Price : public IPrice {
public:
    Price() = default;
    Price(ItemId itemId, int count) : _itemId(itemId), _count(count) {}

    ItemId GetItemId() const { return _itemId; }
    int Count() const { return _count; }

    ItemCounts ToDictionary() const override { return {{_itemId, _count}}; }
    void Apply(PlayerProgress& progress, ItemChangeReason reason) const override;
    PriceDescription GetDescription(PriceDescriptionType type) const override;

private:
    ItemId _itemId = ItemId::Gem;
    int _count = 0;
    DESCRIBE(Price, IPrice, _itemId, _count);
};

// Several items at once. It describes itself by the first.
class CompoundPrice final : public IPrice {
public:
    const std::vector<Price>& Prices() const { return _items; }
    void AddPriceItem(Price price) { _items.push_back(std::move(price)); }

    // Throws when an item is named twice.
    ItemCounts ToDictionary() const override;
    void Apply(PlayerProgress& progress, ItemChangeReason reason) const override;
    PriceDescription GetDescription(PriceDescriptionType type) const override;

private:
    std::vector<Price> _items;
    DESCRIBE(CompoundPrice, IPrice, _items);
};

} // namespace ember::session
