#pragma once

#include "engine/scene/Component.h"

namespace ember::inline engine {
class Animator;
class Text;
} // namespace ember::inline engine

namespace ember::city {

// A number that is only there while there is something to count.
class CounterBadge final : public Component {
public:
    // With `animate`, an animator plays "Shake" while there is a number and "Idle" while there is none.
    void UpdateCounter(int count, bool animate = false);

private:
    Handle<Text> _text;
    // Optional.
    Handle<Animator> _animator;
    DESCRIBE(CounterBadge, Component, _text, _animator);
};

} // namespace ember::city
