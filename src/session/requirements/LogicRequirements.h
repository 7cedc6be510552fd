/*
 * Declares the requirements that combine others or have a fixed outcome. AND and OR hold lists,
 * NOT holds one child, and the remaining two hold nothing. None of them judges itself: the
 * registry's logic checker reads the children through the accessors and asks the registry about
 * each.
 */
#pragma once

#include "session/requirements/IRequirement.h"
#include "json/PolymorphicConverters.h"

namespace ember::session {

class RequirementAND : public IRequirement {
public:
    RequirementAND() = default;
    explicit RequirementAND(Requirements children) : _and(std::move(children)) {}

    const Requirements& AND() const { return _and; }

private:
    Requirements _and;
    DESCRIBE(RequirementAND, IRequirement, ShortTag, SavedAs("AND", _and, Converter<JsonConverterPolymorphicList>()));
};

// Met when at least one child is, so an empty list is never met. A null child in the list counts
// as met.
class RequirementOR : public IRequirement {
public:
    RequirementOR() = default;
    explicit RequirementOR(Requirements children) : _or(std::move(children)) {}

    const Requirements& OR() const { return _or; }

private:
    Requirements _or;
    DESCRIBE(RequirementOR, IRequirement, ShortTag, SavedAs("OR", _or, Converter<JsonConverterPolymorphicList>()));
};

// A missing child counts as met, so this is then not met.
class RequirementNOT : public IRequirement {
public:
    RequirementNOT() = default;
    explicit RequirementNOT(std::shared_ptr<const IRequirement> child) : _not(std::move(child)) {}

    // Null when there is no child. The node keeps its share of the ownership.
    const IRequirement* NOT() const { return _not.get(); }

private:
    std::shared_ptr<const IRequirement> _not;
    DESCRIBE(RequirementNOT, IRequirement, ShortTag, SavedAs("NOT", _not));
};

// Never met.
class RequirementDISABLED : public IRequirement {
    DESCRIBE(RequirementDISABLED, IRequirement, ShortTag);
};

// Always met.
class RequirementSuccess : public IRequirement {
    DESCRIBE(RequirementSuccess, IRequirement, ShortTag);
};

} // namespace ember::session
