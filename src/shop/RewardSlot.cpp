/*
 * Fills a reward slot: the amount is set at once, while the icon loads in its own task.
 */
#include "shop/RewardSlot.h"

#include "engine/canvas/Image.h"
#include "engine/text/Text.h"
#include "foundation/AsyncTaskExtensions.h"
#include "session/Descriptions.h"

namespace ember::shop {

void RewardSlot::Initialize(const session::RewardDescription& description, bool isPossible) {
    SafeForget(LoadIcon(description));
    _count->SetText(description.CountText().GetLocalizedText());
    if (_possibleFrame)
        _possibleFrame->SetActive(isPossible);
}

Vec3 RewardSlot::IconPosition() const {
    return _icon->Owner().Position();
}

// Takes a copy, because the caller's description may be gone before the task ends.
Task<> RewardSlot::LoadIcon(session::RewardDescription description) {
    // Hidden during the load, so no earlier icon stands beside the new amount.
    _icon->Owner().SetActive(false);
    const Sprite* sprite = co_await description.GetIconSprite(DestroyToken());
    _icon->SetSprite(sprite);
    _icon->Owner().SetActive(sprite != nullptr);
}

} // namespace ember::shop
