/*
 * Queues what it is fed and turns it into the state of one frame at a time. BeginFrame first ages
 * the touches and clears what belonged to the last frame, then applies queued events in order
 * until an Apply overload answers false; that event and those behind it stay for the next frame.
 * The queries read only what has been applied.
 */
#include "engine/input/Input.h"

#include "engine/Engine.h"

#include <algorithm>

namespace ember::inline engine {

const Touch* Input::FindTouch(int fingerId) const {
    const auto touch = std::ranges::find(_touches, fingerId, &Touch::fingerId);
    return touch == _touches.end() ? nullptr : &*touch;
}

bool Input::PointerWentDown() const {
    const Touch* touch = FindTouch(PointerFinger);
    return touch && touch->phase == TouchPhase::Began;
}

bool Input::PointerWentUp() const {
    const Touch* touch = FindTouch(PointerFinger);
    return touch && touch->phase == TouchPhase::Ended;
}

bool Input::IsPointerHeld() const {
    const Touch* touch = FindTouch(PointerFinger);
    return touch && !touch->IsLifted();
}

void Input::Press(Vec2 position, int fingerId) {
    _pending.emplace_back(FingerEvent{TouchPhase::Began, fingerId, position});
}

void Input::Move(Vec2 position, int fingerId) {
    _pending.emplace_back(FingerEvent{TouchPhase::Moved, fingerId, position});
}

void Input::Release(Vec2 position, int fingerId) {
    _pending.emplace_back(FingerEvent{TouchPhase::Ended, fingerId, position});
}

void Input::TurnWheel(float notches) {
    _pending.emplace_back(WheelEvent{notches});
}

void Input::PressKey(Key key) {
    _pending.emplace_back(KeyEvent{key, true});
}

void Input::ReleaseKey(Key key) {
    _pending.emplace_back(KeyEvent{key, false});
}

void Input::Type(std::string text) {
    _pending.emplace_back(std::move(text));
}

void Input::Interrupt() {
    _pending.emplace_back(InterruptEvent{});
}

void Input::BeginFrame() {
    std::erase_if(_touches, [](const Touch& touch) { return touch.IsLifted(); });
    for (Touch& touch : _touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = {};
    }
    _wheel = 0;
    _keysDown.reset();
    _keysUp.reset();
    _keystrokes.clear();
    _typedText.clear();

    const auto apply = [this](const auto& event) { return Apply(event); };
    auto waiting = _pending.begin();
    // Stopping at the first refusal keeps events of different kinds in order. A press and a
    // release fed together show as Began in one frame and Ended in the next, and in the third the
    // touch is gone.
    while (waiting != _pending.end() && std::visit(apply, *waiting))
        ++waiting;
    _pending.erase(_pending.begin(), waiting);
}

bool Input::Apply(const FingerEvent& event) {
    const auto touch = std::ranges::find(_touches, event.fingerId, &Touch::fingerId);
    if (touch == _touches.end()) {
        // A move or a release of a finger without a touch adds none.
        if (event.phase == TouchPhase::Began && (_multiTouchEnabled || _touches.empty()))
            _touches.push_back({.fingerId = event.fingerId, .position = event.position});
    } else if (touch->phase == TouchPhase::Began || touch->IsLifted()) {
        // A press or a release must be seen where it happened, so even a move waits.
        return false;
    } else {
        // Moves add up within a frame: from x 10 to 14 and then to 13 gives 4 - 1 = 3.
        touch->delta += event.position - touch->position;
        if (event.phase == TouchPhase::Ended)
            touch->phase = TouchPhase::Ended;
        else if (event.position != touch->position)
            touch->phase = TouchPhase::Moved;
        touch->position = event.position;
    }
    // Runs without a touch as well, so the pointer follows moves made with no button held.
    if (event.fingerId == PointerFinger)
        _pointer = event.position;
    return true;
}

bool Input::Apply(const WheelEvent& event) {
    _wheel += event.notches;
    return true;
}

bool Input::Apply(const KeyEvent& event) {
    const auto index = static_cast<size_t>(event.key);
    if (event.pressed) {
        // A press after a release waits a frame, but a release after a press does not: both
        // KeyWentDown and KeyWentUp can then be true at once.
        if (_keysUp[index])
            return false;
        _keystrokes.push_back(event.key);
    }
    // A repeat finds the key already held, so it adds a keystroke and no second key-down.
    if (_keysHeld[index] != event.pressed)
        (event.pressed ? _keysDown : _keysUp).set(index);
    _keysHeld[index] = event.pressed;
    return true;
}

bool Input::Apply(const std::string& text) {
    _typedText += text;
    return true;
}

bool Input::Apply(const InterruptEvent&) {
    // A touch that has just begun must be seen before it is cancelled.
    if (std::ranges::find(_touches, TouchPhase::Began, &Touch::phase) != _touches.end())
        return false;
    for (Touch& touch : _touches) {
        if (!touch.IsLifted())
            touch.phase = TouchPhase::Canceled;
    }
    // _keysUp is left alone, so KeyWentUp does not report the keys let go here.
    _keysHeld.reset();
    return true;
}

Input& GetInput() {
    return Engine::Service<Input>();
}

} // namespace ember::inline engine
