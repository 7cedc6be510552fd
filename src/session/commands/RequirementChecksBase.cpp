/*
 * Turns questions about items, versions and language into Ok or a named reason that a command's
 * precondition can return. The item checks read the session's current record, and the versions for
 * a list or a price come down to the one for a single item.
 */
#include "session/commands/RequirementChecksBase.h"

#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"

namespace ember::session::RequirementChecksBase {

using enum PreconditionResult;

PreconditionResult CheckEnoughItem(ItemId id, int64_t count) {
    const ItemsState& items = GameSession::GetPlayerProgress().ItemsState;
    // Infinity has to be asked first: GetItemCount logs an error and returns -1 for an infinite
    // item.
    return items.IsInfinite(id) || items.GetItemCount(id) >= count ? Ok : NotEnoughItems;
}

PreconditionResult CheckEnoughItems(const ItemCounts& items) {
    // Stops at the first shortage; an empty list passes.
    for (const auto& [id, count] : items) {
        if (const PreconditionResult result = CheckEnoughItem(id, count); result != Ok)
            return result;
    }
    return Ok;
}

PreconditionResult CheckEnoughItems(const IPrice& price) {
    return CheckEnoughItems(price.ToDictionary());
}

PreconditionResult NewVersionIsHigherThanCurrent(const Version& oldVersion, const Version& newVersion) {
    return oldVersion < newVersion ? Ok : OldVersionIsHigherNewVersion;
}

PreconditionResult NewLanguageNotEqualCurrent(const PlayerProgress& progress, Language language) {
    return progress.Language == language ? LanguageIsSame : Ok;
}

} // namespace ember::session::RequirementChecksBase
