/*
 * Shows a count above zero and hides its own object otherwise.
 */
#include "city/screens/main/CounterBadge.h"

#include "engine/animation/Animator.h"
#include "engine/text/Text.h"

namespace ember::city {

void CounterBadge::UpdateCounter(int count, bool animate) {
    Owner().SetActive(count > 0);
    if (count > 0)
        _text->SetText(std::to_string(count));
    // Tested after SetActive, so an animator inside the badge is skipped once the count falls to
    // zero.
    if (animate && _animator && _animator->Owner().IsActiveInHierarchy())
        _animator->Play(count > 0 ? "Shake" : "Idle", 0);
}

} // namespace ember::city
