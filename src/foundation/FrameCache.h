#pragma once

#include "base/Delegate.h"
#include "engine/FrameTime.h"

namespace ember::inline foundation {

// A value that is computed at most once a frame. Keep it in something that the engine outlives: frames are counted
// from its start.
template <class T>
class FrameCache {
public:
    explicit FrameCache(Delegate<T()> getter) : _getter(std::move(getter)) {}

    const T& Value() {
        if (const int64_t frame = Time().FrameCount(); frame != _frame) {
            _value = _getter();
            _frame = frame;
        }
        return _value;
    }

private:
    Delegate<T()> _getter;
    int64_t _frame = -1;
    T _value{};
};

} // namespace ember::inline foundation
