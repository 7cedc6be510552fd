#pragma once

#include "base/Describe.h"

#include <memory>
#include <string>
#include <vector>

namespace ember::session {

// A node of an authored condition. It is plain data: `RequirementCheckerManager` finds who can judge it.
// Each leaf kind is declared beside the fact that it tests.
class IRequirement {
public:
    virtual ~IRequirement() = default;

    // What log lines call this node.
    virtual std::string ToString() const;

    DESCRIBE(IRequirement, void);
};

// Met when every one is, so an empty list always passes.
using Requirements = std::vector<std::shared_ptr<const IRequirement>>;

} // namespace ember::session
