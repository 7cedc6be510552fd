#pragma once

#include "foundation/Language.h"
#include "foundation/PreconditionResult.h"
#include "foundation/Version.h"
#include "session/Price.h"

// Preconditions that several commands share.
namespace ember::session::RequirementChecksBase {

// There is always enough of an item while it is infinite. Wide enough for the negation of any delta.
PreconditionResult CheckEnoughItem(ItemId id, int64_t count);
PreconditionResult CheckEnoughItems(const ItemCounts& items);
PreconditionResult CheckEnoughItems(const IPrice& price);

PreconditionResult NewVersionIsHigherThanCurrent(const Version& oldVersion, const Version& newVersion);
PreconditionResult NewLanguageNotEqualCurrent(const PlayerProgress& progress, Language language);

} // namespace ember::session::RequirementChecksBase
