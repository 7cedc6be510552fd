#pragma once

#include "base/Describe.h"

namespace ember::adventure {

// A fact about a map entity: a record of data, or a tag without fields.
class IComponent {
public:
    virtual ~IComponent() = default;
};

// One that can be authored in an entity's configuration or placement.
class ISerializableComponent : public IComponent {
    DESCRIBE(ISerializableComponent, void);
};

} // namespace ember::adventure
