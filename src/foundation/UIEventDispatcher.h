#pragma once

#include "base/Task.h"
#include "engine/scene/Component.h"
#include "foundation/GlobalEventManager.h"

namespace ember::inline foundation {

// Publishes one event in the next frame, and then destroys its own object.
class UIEventDispatcher final : public Component {
public:
    template <class Event>
    void Initialize(Event event) {
        Owner().SetName(DiagnosticName(typeid(Event)));
        _event = [event = std::move(event)] { GlobalEventManager::Publish(event); };
        PublishNextFrame().Forget();
    }

private:
    Task<> PublishNextFrame();

    DESCRIBE(UIEventDispatcher, Component);

    Action _event;
};

} // namespace ember::inline foundation
