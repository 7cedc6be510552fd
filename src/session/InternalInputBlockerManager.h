#pragma once

#include "base/Handle.h"
#include "foundation/GlobalEventManager.h"
#include "session/IManager.h"
#include "ui/UiEvents.h"

namespace ember::inline engine {
class SceneObject;
}

namespace ember::session {

// Swallows every tap, with an invisible overlay, while a screen is being created or somebody holds a block.
// Blocks are counted, and the count can go below zero: a removal too many cancels the next addition.
class InternalInputBlockerManager final
    : public IManager,
      public ISubscriber<ui::UIStartedCreating, ui::UICreatedEvent, ui::UICreationFailedEvent, ui::UIClosedEvent> {
public:
    InternalInputBlockerManager();
    void Dispose() override;

    bool IsLocked() const { return _counter > 0; }
    void Add() { Change(+1); }
    void Remove() { Change(-1); }

    // The same, on the session's manager.
    static void Increment();
    static void Decrement();

private:
    void OnEvent(const ui::UIStartedCreating&) override { Add(); }
    void OnEvent(const ui::UICreatedEvent&) override { Remove(); }
    void OnEvent(const ui::UICreationFailedEvent&) override { Remove(); }
    void OnEvent(const ui::UIClosedEvent& event) override;
    void Change(int delta);

    int _counter = 0;
    Handle<SceneObject> _blocker;
};

} // namespace ember::session
