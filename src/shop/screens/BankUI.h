#pragma once

#include "engine/tween/Tween.h"
#include "session/SessionEvents.h"
#include "shop/BankEvents.h"
#include "ui/EventSystemContainer.h"
#include "ui/UiBase.h"

namespace ember::inline engine {
class ScrollView;
}

namespace ember::city {
class CurrencyPanel;
class EnergyPanel;
} // namespace ember::city

namespace ember::ui {
class UniversalButton;
}

namespace ember::shop {

class GachaGroupView;
class InappGroupView;
class IngameGroupView;
struct AdsPlacementLoadedEvent;

struct BankUIModel : ui::UIModel {
    explicit BankUIModel(const OpenBankEvent& request)
        : OpenSourceType(request.Source),
          GroupId(request.GroupId),
          OnClose(request.OnBankClose),
          _autoCompleteChecker(request.CheckAutoCompleteBank) {}

    bool CheckAutoComplete() const { return _autoCompleteChecker && _autoCompleteChecker(); }

    BankSourceType OpenSourceType;
    BankGroupId GroupId;
    Action OnClose;

private:
    Delegate<bool()> _autoCompleteChecker;
};

// The shop: one scrolling list of energy, the city's chests and gem packs. It is asked for with `OpenBankEvent`, and
// closes itself once the player has what they were sent for.
class BankUI final : public ui::UiBase,
                     public ui::EventSystemContainer::IBackButtonListener,
                     public ISubscriber<SnapToBankToGroupEvent, session::ItemCountChangedLogicEvent,
                                        BonusBankOfferClaimedEvent, AdsPlacementLoadedEvent> {
public:
    BankSourceType OpenSource() const { return Model<BankUIModel>().OpenSourceType; }

    // These bring the group's top to the top of the list, as far as the list's end allows.
    Task<> SnapTo(BankGroupId groupId);
    void SnapToImmediate(BankGroupId groupId);
    // From 0 at the bottom to 1 at the top.
    float GetScrollContentNormalizedPositionByGroupId(BankGroupId groupId) const;

    // Only the first call counts.
    Task<> TweenOutAndClose();

private:
    Task<> InitializeInternal() override;
    void OnShow() override;
    void OnHide() override;
    void OnDoDestroy() override;
    void OnBackButton() override;

    void OnEvent(const SnapToBankToGroupEvent& event) override;
    void OnEvent(const session::ItemCountChangedLogicEvent& event) override;
    void OnEvent(const BonusBankOfferClaimedEvent& event) override;
    void OnEvent(const AdsPlacementLoadedEvent& event) override;

    void OnCurrencyClick(session::ItemId item);
    void SetScrollPosition(float position);
    Task<> BlockInputDuring(const Tween& tween);

    Handle<ui::UniversalButton> _closeBtn;
    Handle<IngameGroupView> _coins;
    Handle<GachaGroupView> _chests;
    Handle<InappGroupView> _crystals;
    Handle<ScrollView> _scrollRect;
    std::vector<Handle<city::CurrencyPanel>> _currencies;
    Handle<city::EnergyPanel> _energyPanel;
    DESCRIBE(BankUI, UiBase, _closeBtn, _coins, _chests, _crystals, _scrollRect, _currencies, _energyPanel);

    bool _isClosing = false;
};

} // namespace ember::shop
