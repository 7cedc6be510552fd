/*
 * Fills the rewards popup by cloning the template for each reward in the model; a row sets its
 * texts at once and its icon when the sprite arrives.
 */
#include "city/screens/popups/RewardsUI.h"

#include "engine/canvas/Image.h"
#include "foundation/AsyncTaskExtensions.h"
#include "foundation/SceneExtensions.h"
#include "localization/LocalizedText.h"

namespace ember::city {

void RewardItemView::Init(const session::RewardBase& reward) {
    const session::RewardDescription description = reward.GetDescription(session::RewardDescriptionType::Common);
    if (_name)
        _name->Initialize(description.Name());
    if (_count)
        _count->Initialize(description.CountText());
    if (_timeIcon)
        _timeIcon->SetActive(description.IsInfinite());
    SafeForget(LoadIcon(description));
}

Vec3 RewardItemView::IconPosition() const {
    return _icon->Owner().Position();
}

// Takes the description by value, since the coroutine can outlast Init, whose local it came from.
Task<> RewardItemView::LoadIcon(session::RewardDescription description) {
    // Tied to the row's destroy token, so the load does not outlive the row it is for.
    const Sprite* sprite = co_await description.GetIconSprite(DestroyToken());
    _icon->SetSprite(sprite);
}

Task<> RewardsUI::InitializeInternal() {
    SetCloseCallback(Bind<&UiBase::CloseUI>(this));
    for (const auto& reward : Model<RewardsUIModel>().Rewards) {
        const Handle<RewardItemView> item = GameObjectExtensions::Clone(*_itemTemplate);
        item->Init(Required(reward));
        item->Owner().SetActive(true);
    }
    return {};
}

} // namespace ember::city
