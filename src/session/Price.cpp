/*
 * Pays prices out of the player's items and describes them from the item configuration. Paying
 * changes the progress record passed in, while a description reads the session's own. A compound
 * price leaves both tasks to its Price parts.
 */
#include "session/Price.h"

#include "base/Numeric.h"
#include "session/Configs.h"
#include "session/Descriptions.h"
#include "session/GameSession.h"
#include "session/ItemsConfig.h"
#include "session/commands/RequirementChecksBase.h"
#include "session/progress/PlayerProgress.h"

#include <algorithm>

namespace ember::session {

using localization::LocaleData;
using localization::LocalizationHelper::GetText_Const;

bool IPrice::Check() const {
    return RequirementChecksBase::CheckEnoughItems(*this) == PreconditionResult::Ok;
}

void Price::Apply(PlayerProgress& progress, ItemChangeReason reason) const {
    // The amount is a change, not a new total: a price of 5 passes -5. Wrapping keeps the negation
    // defined even for the lowest int.
    progress.ItemsState.SetAmount(_itemId, WrappingSubtract(0, _count), reason);
}

PriceDescription Price::GetDescription(PriceDescriptionType) const {
    const ItemConfig& item = Required(GameSession::GetConfigs().GetItemsConfig().Get(_itemId));
    const ItemsState& items = GameSession::GetPlayerProgress().ItemsState;
    // An infinite item has no meaningful count, so -1 stands for it in the owned text.
    const int owned = items.IsInfinite(_itemId) ? -1 : items.GetItemCount(_itemId);
    return {item.Name, LocaleData(GetText_Const(std::to_string(_count))),
            LocaleData(GetText_Const(std::to_string(owned))), item.Icon};
}

ItemCounts CompoundPrice::ToDictionary() const {
    ItemCounts counts;
    for (const Price& price : _items) {
        // Each price is counted against the whole list, so a repeated item throws at its first
        // occurrence and ItemCounts keeps its promise of unique items.
        if (std::ranges::count(_items, price.GetItemId(), &Price::GetItemId) > 1)
            throw InvalidDataError("A price names {} twice.", ToString(price.GetItemId()));
        counts.emplace_back(price.GetItemId(), price.Count());
    }
    return counts;
}

void CompoundPrice::Apply(PlayerProgress& progress, ItemChangeReason reason) const {
    for (const Price& price : _items)
        price.Apply(progress, reason);
}

PriceDescription CompoundPrice::GetDescription(PriceDescriptionType type) const {
    // An empty list has no front element to ask, hence the placeholders.
    if (_items.empty())
        return {"?", LocaleData(std::string("?")), LocaleData(std::string("?"))};
    return _items.front().GetDescription(type);
}

} // namespace ember::session
