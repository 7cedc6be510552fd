#pragma once

#include "base/Event.h"
#include "city/economy/CityPrices.h"
#include "foundation/GlobalEventManager.h"
#include "session/requirements/RequirementCheckerManager.h"
#include "ui/UIPopupBase.h"

#include <functional>
#include <optional>

namespace ember::inline engine {
class Image;
class Text;
} // namespace ember::inline engine

namespace ember::city {
struct BuildingConstructEvent;
struct BuildingUpgradeEvent;
struct HintFocusEvent;
struct ResourceCountChangedEvent;
} // namespace ember::city

namespace ember::ui {
class SimpleListUI;
class StateViewContainer;
class UniversalButton;
} // namespace ember::ui

// The popup in which the player clears an obstacle: one slot per price, paid one at a time, also across visits, and a
// requirement that may have to hold first. Filling the last slot does not clear it: the player presses Clear.
namespace ember::adventure {

class BlockerState;
class BlockerUI;
class BlockerUISlot;
class IAdventureContext;
class IEntity;

class BlockerUIModel final : public ui::UIModel {
public:
    struct FillResult {
        bool Filled = false;
        bool BankShown = false;
    };

    // The obstacle's record outlives the popup; the context lasts until it is disposed, and the camera may zoom freely
    // until then.
    BlockerUIModel(IAdventureContext& context, std::shared_ptr<BlockerState> state, Handle<IEntity> mapEntity,
                   city::CityPrices cost, std::optional<city::CityPrices> alternativeCost,
                   std::shared_ptr<const session::IRequirement> requirement, std::function<void(bool)> completeCallback,
                   std::function<void(const city::ICityPrice&)> searchCallback);
    ~BlockerUIModel() override;
    // Once.
    void Dispose();

    // The camera on the obstacle, with the obstacle's own offset and zoom when it has them.
    void FocusCameraOnBlocker();
    // Back to the zoom from before the focus.
    void UnfocusCameraFromBlocker();

    bool Check() const { return CheckCost() && CheckRequirement(); }
    // Every slot is filled.
    bool CheckCost() const;
    bool CheckRequirement() const;
    bool IsCompleted(int slotId) const;
    std::optional<session::RequirementDescription> GetRequirementDescription() const;
    // Has the advisor lead the way to the unmet requirement; false when there is none to lead to.
    bool TryHighlightRequirement();
    // Sends a player short of gems or energy to the bank: true for every item price.
    static bool TryShowBank(const city::ICityPrice* price);
    // Pays the slot's price, or its alternative when only that can be paid. The slot is marked filled only once the
    // payment has been made, and the city is saved with it.
    FillResult TryFill(int slotId);

    const city::CityPrices& Cost() const { return _cost; }
    const std::optional<city::CityPrices>& AlternativeCost() const { return _alternativeCost; }
    BlockerState& State() const { return *_state; }
    const std::optional<localization::LocaleData>& NameLocaleData() const { return _nameLocaleData; }
    bool HasRequirement() const { return _requirement != nullptr; }

    std::function<void(bool)> CompleteCallback;
    std::function<void(const city::ICityPrice&)> SearchCallback;

private:
    // The land may be released while the popup is open.
    Handle<IAdventureContext> _context;
    std::shared_ptr<const session::IRequirement> _requirement;
    Handle<IEntity> _mapEntity;
    city::CityPrices _cost;
    std::optional<city::CityPrices> _alternativeCost;
    std::shared_ptr<BlockerState> _state;
    std::optional<localization::LocaleData> _nameLocaleData;
    bool _disposed = false;
};

// One slot of the popup: its price, its alternative, and the view that shows it while one is bound.
class BlockerUISlotModel {
public:
    BlockerUISlotModel(int id, BlockerUIModel& blockerModel, std::shared_ptr<const city::ICityPrice> price,
                       std::shared_ptr<const city::ICityPrice> alternativePrice, std::function<void(int)> fillCallback,
                       std::function<void(int)> searchCallback);

    bool IsCompleted() const { return BlockerModel->IsCompleted(Id); }
    void Update() { UpdateEvent(); }

    Event<> UpdateEvent;
    int Id;
    BlockerUIModel* BlockerModel;
    std::shared_ptr<const city::ICityPrice> Price;
    std::shared_ptr<const city::ICityPrice> AlternativePrice;
    std::function<void(int)> FillCallback;
    std::function<void(int)> SearchCallback;
    Handle<BlockerUISlot> View;
};

class BlockerUISlot final : public Component {
public:
    void Initialize(std::shared_ptr<BlockerUISlotModel> model);
    void Release();
    void SetFillButtonVisible(bool visible);

    const Handle<ui::UniversalButton>& SearchButton() const { return _searchButton; }
    const Handle<ui::UniversalButton>& FillButton() const { return _fillButton; }

private:
    void OnDestroy() override;
    void Refresh();
    void RefreshState();
    void RefreshCounters();
    Task<> LoadIcon(std::shared_ptr<const city::ICityPrice> price, Handle<Image> image);
    void Fill();
    void Search();

    std::string _fillState = "fill";
    std::string _buyState = "buy";
    std::string _deactivatedState = "deactivated";
    std::string _completedState = "completed";
    std::vector<Handle<ui::StateViewContainer>> _stateViewContainers;
    Handle<Text> _priceText;
    Handle<Text> _alternativePriceText;
    Handle<Image> _icon;
    Handle<Image> _alternativeIcon;
    Handle<ui::UniversalButton> _buyButton;
    Handle<ui::UniversalButton> _fillButton;
    Handle<ui::UniversalButton> _searchButton;
    Handle<SceneObject> _fillButtonContainer;
    DESCRIBE(BlockerUISlot, Component, _fillState, _buyState, _deactivatedState, _completedState, _stateViewContainers,
             _priceText, _alternativePriceText, _icon, _alternativeIcon, _buyButton, _fillButton, _searchButton,
             _fillButtonContainer);

    std::shared_ptr<BlockerUISlotModel> _model;
    std::optional<CancellationSource> _cancellationTokenSource;
};

class BlockerUI final : public ui::UIPopupBase,
                        public ISubscriber<city::ResourceCountChangedEvent, city::BuildingConstructEvent,
                                           city::BuildingUpgradeEvent, city::HintFocusEvent> {
public:
    const std::vector<std::shared_ptr<BlockerUISlotModel>>& SlotsModels() const { return _slotsModels; }
    const Handle<ui::UniversalButton>& CompleteButton() const { return _completeButton; }

    // Calls the completion back once, after the exit, however the popup is closed.
    Task<> TweenOutAndClose(bool success);
    // The first slot whose price is an amount of that city resource.
    std::shared_ptr<BlockerUISlotModel> GetSearchSlot(std::string_view resourceGuid) const;
    // The land goes: the popup closes at once, and neither its obstacle nor the camera hears of it again.
    void CloseWithLand();
    void HideFillButtons() { SetFillButtonsVisible(false); }
    void ShowFillButtons() { SetFillButtonsVisible(true); }

private:
    Task<> InitializeInternal() override;
    void OnDoDestroy() override;
    void OnEvent(const city::ResourceCountChangedEvent&) override { UpdateState(); }
    void OnEvent(const city::BuildingConstructEvent&) override { UpdateState(); }
    void OnEvent(const city::BuildingUpgradeEvent&) override { UpdateState(); }
    void OnEvent(const city::HintFocusEvent&) override { Close(); }

    void BuildSlots();
    void UpdateState();
    void SetFillButtonsVisible(bool visible);
    void Close() { TweenOutAndClose(false).Forget(); }
    void OnFill(int slotId);
    void OnSearch(int slotId);
    void OnComplete();
    void OnDisabled();
    void OnRequirement();
    void OnInfo();

    std::string _requirementsState = "requirements";
    std::string _completedState = "completed";
    std::vector<Handle<ui::StateViewContainer>> _stateViewContainers;
    Handle<ui::UniversalButton> _infoButton;
    Handle<ui::UniversalButton> _veil;
    Handle<ui::UniversalButton> _completeButton;
    Handle<ui::UniversalButton> _disabledButton;
    Handle<ui::UniversalButton> _requirementButton;
    Handle<ui::SimpleListUI> _slots;
    Handle<Text> _nameText;
    Handle<SceneObject> _requirementObject;
    Handle<Text> _requirementText;
    DESCRIBE(BlockerUI, UIPopupBase, _requirementsState, _completedState, _stateViewContainers, _infoButton, _veil,
             _completeButton, _disabledButton, _requirementButton, _slots, _nameText, _requirementObject,
             _requirementText);

    std::vector<std::shared_ptr<BlockerUISlotModel>> _slotsModels;
    std::shared_ptr<BlockerUIModel> _blockerModel;
    bool _closing = false;
};

} // namespace ember::adventure
