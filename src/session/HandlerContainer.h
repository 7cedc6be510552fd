#pragma once

#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"

namespace ember::session {

// Holds one loaded asset for as long as its object lives, whatever the catalogue forgets meanwhile.
class HandlerContainer : public Component {
public:
    // Lets go of the asset held so far. After destruction it keeps nothing.
    void Initialize(std::shared_ptr<const Asset> handle) { _handle = _destroyed ? nullptr : std::move(handle); }

private:
    void OnDestroy() override {
        _handle.reset();
        _destroyed = true;
    }

    DESCRIBE(HandlerContainer, Component);

    std::shared_ptr<const Asset> _handle;
    bool _destroyed = false;
};

} // namespace ember::session
