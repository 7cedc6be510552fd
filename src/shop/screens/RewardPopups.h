#pragma once

#include "shop/Receipt.h"
#include "ui/UIPopupBase.h"

namespace ember::inline engine {
class Animator;
class Image;
} // namespace ember::inline engine

// The popups that show what the player has just been given.
namespace ember::shop {

class RewardSlot;

class RewardPopupBase : public ui::UIPopupBase {
protected:
    enum class Timing { Scaled, Unscaled };

    void OnAwake() override;
    // One cell after another. The close button is grey until the last has come.
    Task<> Reveal(Receipt rewards, Timing timing);

private:
    Task<> CreateSlot(const session::RewardDescription& reward, Timing timing);

    Handle<RewardSlot> _template;
    DESCRIBE(RewardPopupBase, UIPopupBase, _template);
};

struct PurchaseCompleteModel : ui::UIModel {
    explicit PurchaseCompleteModel(Receipt rewards) : Rewards(std::move(rewards)) {}

    Receipt Rewards;
};

class PurchaseCompleteUI final : public RewardPopupBase {
    Task<> InitializeInternal() override;

    DESCRIBE(PurchaseCompleteUI, RewardPopupBase);
};

struct UIModelGachaClaimRewardModel : ui::UIModel {
    UIModelGachaClaimRewardModel(Receipt rewards, AssetRef<Sprite> icon, AssetRef<Sprite> iconOpened)
        : Rewards(std::move(rewards)), Icon(std::move(icon)), IconOpened(std::move(iconOpened)) {}

    Receipt Rewards;
    AssetRef<Sprite> Icon;
    AssetRef<Sprite> IconOpened;
};

// A chest opens. Its animation is the popup's entrance.
class GachaClaimRewardUI final : public RewardPopupBase {
    Task<> InitializeInternal() override;

    Handle<Image> _closedIcon;
    Handle<Image> _openedIcon;
    // Has the state "Open".
    Handle<Animator> _animator;
    float _animDuration = 0;
    DESCRIBE(GachaClaimRewardUI, RewardPopupBase, _closedIcon, _openedIcon, _animator, _animDuration);
};

} // namespace ember::shop
