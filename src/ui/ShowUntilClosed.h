#pragma once

#include "foundation/Awaiters.h"
#include "session/GameSession.h"
#include "ui/UiEvents.h"
#include "ui/UiManager.h"

namespace ember::ui {

// Opens a screen, and ends when it has closed. For a queued action whose turn lasts as long as its popup.
template <class T>
Task<> ShowUntilClosed(std::shared_ptr<UIModel> model, CancellationToken token) {
    EventAwaiter<UIClosedEvent> closed([](const UIClosedEvent& event) { return typeid(*event.Ui) == typeid(T); });
    co_await session::GameSession::GetUiManager().GetOrCreateUiAsync<T>(std::move(model), token);
    co_await closed.Wait(token);
}

} // namespace ember::ui
