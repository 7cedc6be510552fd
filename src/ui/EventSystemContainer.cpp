/*
 * Keeps one count of blockers on the scene's instance and derives the input state from it: the
 * event system is on while the count is below 1. Count changes pass through AdjustBlockerCount,
 * which applies the state at once, and ReassertInput applies it again as each frame ends. The back
 * key is polled in OnUpdate and has a lock of its own besides the count.
 */
#include "ui/EventSystemContainer.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/Waits.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/EventSystem.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace ember::ui {

Handle<EventSystem> EventSystemContainer::GetEventSystem() {
    return Instance() ? Instance()->_eventSystem : nullptr;
}

void EventSystemContainer::IncreaseBlockerCount(int count, std::string_view context) {
    if (Instance())
        Instance()->AdjustBlockerCount(count, context);
}

void EventSystemContainer::ResetBlockers(std::string_view context) {
    const Handle<EventSystemContainer> instance = Instance();
    if (!instance)
        return;
    // Negating the count brings it to exactly zero: 3 blockers give a delta of -3. The listeners
    // below are dropped even if nothing was blocked.
    if (instance->_counter > 0)
        instance->AdjustBlockerCount(-instance->_counter, context);
    instance->_listeners.clear();
}

void EventSystemContainer::SetInputEnabled(bool value) {
    if (const Handle<EventSystemContainer> instance = Instance()) {
        instance->_eventSystem->SetEnabled(value);
        instance->OnCounter(value);
    }
}

void EventSystemContainer::LockBackButton() {
    if (Instance())
        Instance()->_backLocked = true;
}

void EventSystemContainer::UnlockBackButton() {
    if (Instance())
        Instance()->_backLocked = false;
}

void EventSystemContainer::RegisterBackButtonListener(const Handle<IBackButtonListener>& listener) {
    if (listener)
        _listeners.push_back(listener);
}

void EventSystemContainer::UnregisterBackButtonListener(const Handle<IBackButtonListener>& listener) {
    const auto topmost = std::find(_listeners.rbegin(), _listeners.rend(), listener);
    // A listener registered twice loses only its newest entry. A reverse iterator's base() lies
    // one past its element, hence the step: in [A, B, A], topmost is index 2 and
    // next(topmost).base() is index 2 too.
    if (topmost != _listeners.rend())
        _listeners.erase(std::next(topmost).base());
}

void EventSystemContainer::Initialize() {
    ReassertInput();
    Engine::Service<WaitList>().FrameEnded += Bind<&EventSystemContainer::ReassertInput>(this);
}

void EventSystemContainer::OnDestroy() {
    if (auto* waits = Engine::FindService<WaitList>())
        waits->FrameEnded -= Bind<&EventSystemContainer::ReassertInput>(this);
}

void EventSystemContainer::ReassertInput() {
    Log::Guarded([this] { SetInputEnabled(_counter < 1); });
}

void EventSystemContainer::AdjustBlockerCount(int delta, std::string_view context) {
    if (_logging) {
        Log::Info("[EventSystem] Blocker count changed {0} -> {1} | {2}", _counter, _counter + delta,
                  context.empty() ? "null" : context);
    }
    _counter += delta;
    // Surplus decreases are not carried over: a count of 1 with a delta of -3 gives -2, then 0, so
    // the next increase blocks again.
    if (_counter < 0) {
        Log::Warning("[EventSystem] Blocker count < 0! ({0})", _counter);
        _counter = 0;
    }
    SetInputEnabled(_counter < 1);
}

void EventSystemContainer::OnUpdate() {
    if (_counter > 0 || _backLocked || !GetInput().KeyWentDown(Key::Escape))
        return;
    std::erase(_listeners, nullptr);
    if (_listeners.empty())
        return;
    // A copy, since OnBackButton may register or unregister listeners and so change the vector. A
    // listener that is not a Component has no active state to check and gets the key directly.
    const Handle<IBackButtonListener> top = _listeners.back();
    if (const Handle<Component> component = top.As<Component>(); !component || component->IsActiveAndEnabled())
        top->OnBackButton();
}

void ClickHandler::OnCreated() {
    if (const Handle<Button> button = GetComponent<Button>())
        button->Clicked += Bind<&ClickHandler::OnClickHandler>(this);
}

} // namespace ember::ui
