/*
 * Tidies and checks building content after loading: values under older names move to their current
 * fields, then required parts are checked.
 */
#include "city/config/BuildingConfig.h"

#include "base/Error.h"
#include "base/JsonValue.h"

namespace ember::city {

using session::RequireEntries;
using session::RequireField;

// Takes just a bare boolean. For any other kind it returns false and leaves the fields untouched.
bool BuildingUpgradeStageRequirement::ReadContent(const JsonValue& json) {
    if (json.GetKind() != JsonValue::Kind::Bool)
        return false;
    _isUpgradeRequired = json.AsBool();
    return true;
}

// A filled older field replaces the current one, and is emptied by the move.
void BuildingLevelConfig::OnAfterLoad() {
    if (!_legacyLevelUpPrice.empty())
        _levelUpPrice = std::exchange(_legacyLevelUpPrice, {});
}

void InteractableObjectConfig::OnAfterLoad() {
    RequireField(InteractableObjectId, "interactableObjectId");
    RequireField(LinkedProcess, "linkedProcess");
}

void OutdoorInteractableObjectConfig::OnAfterLoad() {
    RequireField(InteractableObjectId, "interactableObjectId");
    RequireField(BuildingConfig, "buildingConfig");
    RequireField(LinkedProcess, "linkedProcess");
}

void BuildingConfig::OnAfterLoad() {
    // Must come before the checks below, which look at `_levels` alone.
    if (!_levelsLegacy.empty())
        _levels = std::exchange(_levelsLegacy, {});

    RequireField(_structure, "structure");
    RequireField(!_levels.empty(), "levels");
    RequireEntries(_levels, "levels");
    RequireEntries(_processes, "processes");
    RequireEntries(_upgrades, "upgrades");
    // The level count itself is allowed, since 0 means not built: three levels accept 0 to 3.
    if (_startLevel < 0 || _startLevel > std::ssize(_levels))
        throw InvalidDataError("\"startLevel\" is {}, but there are {} levels.", _startLevel, _levels.size());
}

} // namespace ember::city
