#pragma once

#include "foundation/Awaiters.h"
#include "session/GameSession.h"
#include "ui/UiEvents.h"
#include "ui/UiManager.h"

namespace ember::ui {

// Opens a screen, and ends when it has closed. For a queued action whose turn lasts as long as its popup. A turn that
// is cut short, as when the player leaves the city, takes the screen with it: nothing of the city may stay over the
// next.
template <class T>
Task<> ShowUntilClosed(std::shared_ptr<UIModel> model, CancellationToken token) {
    EventAwaiter<UIClosedEvent> closed([](const UIClosedEvent& event) { return typeid(*event.Ui) == typeid(T); });
    const Handle<T> screen =
        co_await session::GameSession::GetUiManager().GetOrCreateUiAsync<T>(std::move(model), token);
    try {
        co_await closed.Wait(token);
    } catch (const CancelledError&) {
        if (screen)
            screen->CloseUI();
        throw;
    }
}

} // namespace ember::ui
