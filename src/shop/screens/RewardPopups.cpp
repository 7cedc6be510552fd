/*
 * Reveals granted rewards one at a time, each in a cell cloned from a hidden template. Each popup
 * plays its own entrance first, then awaits Reveal, which enables the close button at the end.
 */
#include "shop/screens/RewardPopups.h"

#include "engine/Waits.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "engine/tween/Tweens.h"
#include "foundation/AsyncTaskExtensions.h"
#include "foundation/SceneExtensions.h"
#include "shop/RewardSlot.h"
#include "ui/UIUtils.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::shop {
namespace {

constexpr float SlotSeconds = 0.35f;

} // namespace

void RewardPopupBase::OnAwake() {
    UIPopupBase::OnAwake();
    _template->Owner().SetActive(false);
    _closeBtn->SetEnabled(false);
}

Task<> RewardPopupBase::Reveal(Receipt rewards, Timing timing) {
    // Each cell's tween is awaited before the next cell is made. An empty receipt enables the
    // button at once.
    for (const session::RewardDescription& reward : rewards)
        co_await CreateSlot(reward, timing);
    _closeBtn->SetEnabled(true);
    SetCloseCallback();
}

Task<> RewardPopupBase::CreateSlot(const session::RewardDescription& reward, Timing timing) {
    const Handle<RewardSlot> slot = GameObjectExtensions::Clone(*_template);
    slot->Initialize(reward);
    // Set before activation, so that the cell never shows at full size ahead of its tween.
    slot->Owner().SetLocalScale(Vec3(0));
    slot->Owner().SetActive(true);
    return TweenScale(&slot->Owner(), Vec3(1), SlotSeconds)
        .SetEase(Ease::OutBack)
        .SetUnscaled(timing == Timing::Unscaled)
        .Wait(DestroyToken());
}

Task<> PurchaseCompleteUI::InitializeInternal() {
    co_await TweenInAsync();
    co_await Reveal(Model<PurchaseCompleteModel>().Rewards, Timing::Unscaled);
}

Task<> GachaClaimRewardUI::InitializeInternal() {
    const auto model = Model<UIModelGachaClaimRewardModel>();
    SafeForget(ui::UIUtils::SetSprite(_closedIcon, model.Icon));
    SafeForget(ui::UIUtils::SetSprite(_openedIcon, model.IconOpened));
    _animator->Play("Open");
    // The wait is not tied to the animator, so _animDuration has to match the length of "Open". At
    // 0 the cells would come while the chest is still opening.
    co_await Delay(_animDuration, DestroyToken());
    ui::UIUtils::PlaySound(sound::SoundId::LootboxOpen);
    co_await Reveal(model.Rewards, Timing::Scaled);
}

} // namespace ember::shop
