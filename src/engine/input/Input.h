#pragma once

#include "engine/Math.h"

#include <bitset>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace ember::inline engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen. Positions are pixels from the bottom-left corner.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{};
    Vec2 delta{}; // since the previous frame

    bool IsLifted() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

enum class Key { Escape, Enter, Space, Tab, Backspace, Delete, Left, Right, Up, Down, Home, End };

// What the player does during the current frame. Owned by the engine; a window, a script or a test feeds it.
// Every touch is seen to begin in one frame and to end in a later one: what is fed faster than that waits its turn.
class Input {
public:
    // The pointer is touch 0 while its button is held.
    static constexpr int PointerFinger = 0;

    // In the order in which they began. A lifted touch is listed for one last frame.
    std::span<const Touch> Touches() const { return _touches; }
    const Touch* FindTouch(int fingerId) const;

    Vec2 PointerPosition() const { return _pointer; }
    bool PointerWentDown() const;
    // False for a cancelled touch, which must not count as a tap.
    bool PointerWentUp() const;
    bool IsPointerHeld() const;

    // Notches turned away from the player: positive zooms in and scrolls up.
    float Wheel() const { return _wheel; }

    bool KeyWentDown(Key key) const { return _keysDown[static_cast<size_t>(key)]; }
    bool KeyWentUp(Key key) const { return _keysUp[static_cast<size_t>(key)]; }
    bool IsKeyHeld(Key key) const { return _keysHeld[static_cast<size_t>(key)]; }
    // Presses and the repeats of a held key, in order, for editing text.
    std::span<const Key> Keystrokes() const { return _keystrokes; }
    // UTF-8.
    const std::string& TypedText() const { return _typedText; }

    // While off, a second finger is ignored.
    void SetMultiTouchEnabled(bool enabled) { _multiTouchEnabled = enabled; }
    bool MultiTouchEnabled() const { return _multiTouchEnabled; }

    // Feeding. Nothing shows before the next BeginFrame.
    void Press(Vec2 position, int fingerId = PointerFinger);
    void Move(Vec2 position, int fingerId = PointerFinger);
    void Release(Vec2 position, int fingerId = PointerFinger);
    void TurnWheel(float notches);
    void PressKey(Key key);
    void ReleaseKey(Key key);
    void Type(std::string text);
    // Cancels every touch and lets go of every key, as when the window loses the focus.
    void Interrupt();

    void BeginFrame();

private:
    struct FingerEvent {
        TouchPhase phase;
        int fingerId;
        Vec2 position;
    };
    struct WheelEvent {
        float notches;
    };
    struct KeyEvent {
        Key key;
        bool pressed;
    };
    struct InterruptEvent {};
    using Keys = std::bitset<static_cast<size_t>(Key::End) + 1>;

    // Each answers false when the event has to wait for the next frame.
    bool Apply(const FingerEvent& event);
    bool Apply(const WheelEvent& event);
    bool Apply(const KeyEvent& event);
    bool Apply(const std::string& text);
    bool Apply(const InterruptEvent& event);

    // Oldest first. A vector, emptied from the front, keeps its room: feeding a frame allocates nothing.
    std::vector<std::variant<FingerEvent, WheelEvent, KeyEvent, std::string, InterruptEvent>> _pending;
    std::vector<Touch> _touches;
    Vec2 _pointer{};
    float _wheel = 0;
    Keys _keysHeld;
    Keys _keysDown;
    Keys _keysUp;
    std::vector<Key> _keystrokes;
    std::string _typedText;
    bool _multiTouchEnabled = true;
};

Input& GetInput();

} // namespace ember::inline engine
