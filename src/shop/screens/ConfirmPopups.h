#pragma once

#include "ui/UIPopupBase.h"

namespace ember::inline engine {
class Image;
}

namespace ember::session {
class RewardBase;
}

// The popups that list what is on offer before the player pays. Each sells at most once.
namespace ember::shop {

class ClaimGachaCommand;
class GachaConfig;
class IngameBankConfig;
class RewardSlot;

class ConfirmPopupBase : public ui::UIPopupBase {
protected:
    void OnAwake() override;
    void AddSlot(const session::RewardBase& reward, bool isPossible = false);
    // Starts the exit. False if it had begun already: the buttons can still be hit while the popup leaves.
    bool BeginClosing();
    Task<> Present();

    Handle<Image> _icon;
    Handle<ui::UniversalButton> _buyBtn;

private:
    Handle<RewardSlot> _slotTemplate;
    DESCRIBE(ConfirmPopupBase, UIPopupBase, _icon, _slotTemplate, _buyBtn);

    bool _isClosing = false;
};

struct IngameConfirmPopupUIModel : ui::UIModel {
    explicit IngameConfirmPopupUIModel(const IngameBankConfig& config) : Config(config) {}

    const IngameBankConfig& Config;
};

class IngameConfirmPopup final : public ConfirmPopupBase {
    Task<> InitializeInternal() override;
    void OnGemClick();

    DESCRIBE(IngameConfirmPopup, ConfirmPopupBase);

    const IngameBankConfig* _config = nullptr;
};

struct GachaConfirmUIModel : ui::UIModel {
    explicit GachaConfirmUIModel(const GachaConfig& config) : Config(config) {}

    const GachaConfig& Config;
};

class GachaConfirmPopup final : public ConfirmPopupBase {
    Task<> InitializeInternal() override;
    void ListRewards();
    void OfferForFree();
    void OfferForGems();
    void ShowFreeClaim(bool isClaimable, const std::string& wait);
    void OnFreeClick();
    void OnGemClick();
    void Claim(ClaimGachaCommand&& command);

    Handle<ui::UniversalButton> _freeBtn;
    Handle<ui::UniversalButton> _timerBtn;
    // Shown when some rewards are only possible.
    Handle<SceneObject> _spaceIfAnyPossible;
    Handle<localization::LocalizedText> _timerHint;
    DESCRIBE(GachaConfirmPopup, ConfirmPopupBase, _freeBtn, _timerBtn, _spaceIfAnyPossible, _timerHint);

    const GachaConfig* _config = nullptr;
};

} // namespace ember::shop
