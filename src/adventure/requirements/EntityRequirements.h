#pragma once

#include "adventure/tags/TagSelector.h"
#include "session/requirements/Requirement.h"

#include <cstdint>

// The kinds of requirement that the running adventure answers, through its EntityChecker. While no adventure runs they
// have no checker, and are never met.
namespace ember::adventure {

// Some map entity matches.
class RequirementEntityExist final : public session::IRequirement {
public:
    RequirementEntityExist() = default;
    explicit RequirementEntityExist(TagSelector selector) : _tagSelector(std::move(selector)) {}

    const adventure::TagSelector& TagSelector() const { return _tagSelector; }

private:
    adventure::TagSelector _tagSelector;
    DESCRIBE(RequirementEntityExist, IRequirement, _tagSelector);
};

// How many map entities match, counting one twice that two of an `Any` list's tags find.
class RequirementEntityCNT final : public session::Requirement<int> {
public:
    RequirementEntityCNT() = default;
    RequirementEntityCNT(session::Operator comparison, int value, adventure::TagSelector selector)
        : Requirement(comparison, value), _tagSelector(std::move(selector)) {}

    const adventure::TagSelector& TagSelector() const { return _tagSelector; }

private:
    adventure::TagSelector _tagSelector;
    DESCRIBE(RequirementEntityCNT, Requirement<int>, _tagSelector);
};

class RequirementHighFogZoneUnlocked final : public session::IRequirement {
public:
    RequirementHighFogZoneUnlocked() = default;
    explicit RequirementHighFogZoneUnlocked(uint8_t zoneId) : _zoneId(zoneId) {}

    uint8_t ZoneId() const { return _zoneId; }

private:
    uint8_t _zoneId = 0;
    DESCRIBE(RequirementHighFogZoneUnlocked, IRequirement, _zoneId);
};

class RequirementLowFogZoneUnlocked final : public session::IRequirement {
public:
    RequirementLowFogZoneUnlocked() = default;
    explicit RequirementLowFogZoneUnlocked(uint8_t zoneId) : _zoneId(zoneId) {}

    uint8_t ZoneId() const { return _zoneId; }

private:
    uint8_t _zoneId = 0;
    DESCRIBE(RequirementLowFogZoneUnlocked, IRequirement, _zoneId);
};

} // namespace ember::adventure
