/*
 * Lets the player clear an obstacle on the map by paying its cost slot by slot and meeting an
 * optional requirement. A tap on a slot goes through the slot model's callback to the popup, which
 * has the blocker model pay and mark the slot in the obstacle's state, then redraws every slot, as
 * they draw on the same stock. The completion callback is moved out of the model by whichever way
 * of closing comes first, so it is called at most once. The model holds the camera's free zoom
 * from its construction until Dispose.
 */
#include "adventure/ui/popup/BlockerUI.h"

#include "adventure/AdventureCommands.h"
#include "adventure/AdventureContext.h"
#include "adventure/AdventureManager.h"
#include "adventure/EntityStates.h"
#include "adventure/ecs/EntityComponents.h"
#include "adventure/entities/IEntity.h"
#include "advisor/RequirementUtils.h"
#include "city/economy/ResourceContexts.h"
#include "city/root/CityCore.h"
#include "city/screens/building/BuildingScreenEvents.h"
#include "city/screens/popups/FadingPopups.h"
#include "city/simulation/City.h"
#include "city/view/CameraController.h"
#include "city/viewmodels/SimulationEvents.h"
#include "engine/canvas/Image.h"
#include "engine/text/Text.h"
#include "localization/LocalizedText.h"
#include "session/Descriptions.h"
#include "session/GameSession.h"
#include "session/Price.h"
#include "shop/BankEvents.h"
#include "ui/UIConstants.h"
#include "ui/UiManager.h"
#include "ui/widgets/HighlightFrameView.h"
#include "ui/widgets/SimpleListUI.h"
#include "ui/widgets/StateViews.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::adventure {
namespace {

constexpr float CameraSeconds = 0.5f;
constexpr std::string_view InfoTitleKey = "blocker.info.title";
constexpr std::string_view InfoTextKey = "blocker.info.text";

void SetStates(const std::vector<Handle<ui::StateViewContainer>>& containers, const std::string& state) {
    for (const Handle<ui::StateViewContainer>& container : containers)
        if (container)
            container->SetState(state);
}

} // namespace

BlockerUIModel::BlockerUIModel(IAdventureContext& context, std::shared_ptr<BlockerState> state,
                               Handle<IEntity> mapEntity, city::CityPrices cost,
                               std::optional<city::CityPrices> alternativeCost,
                               std::shared_ptr<const session::IRequirement> requirement,
                               std::function<void(bool)> completeCallback,
                               std::function<void(const city::ICityPrice&)> searchCallback)
    : CompleteCallback(std::move(completeCallback)),
      SearchCallback(std::move(searchCallback)),
      _context(&context),
      _requirement(std::move(requirement)),
      _mapEntity(std::move(mapEntity)),
      _cost(std::move(cost)),
      _alternativeCost(std::move(alternativeCost)),
      _state(std::move(state)) {
    // An id of "rock" gives the key "rock.name". Without an entity or its key there is no name,
    // and the popup clears its title.
    if (const LocalizationKey* key = _mapEntity ? _mapEntity->TryGetComponent<LocalizationKey>() : nullptr)
        _nameLocaleData.emplace(key->Id + ".name");
    // Counted, so it has to be matched by exactly one decrement, which Dispose makes.
    if (city::CameraController* camera = _context->CameraController())
        camera->IncrementFreeZoom();
}

BlockerUIModel::~BlockerUIModel() {
    Dispose();
}

void BlockerUIModel::Dispose() {
    // The popup's closing paths and the destructor all end up here; only the first call may go on,
    // or the free zoom would be given back twice.
    if (std::exchange(_disposed, true))
        return;
    if (city::CameraController* camera = _context ? _context->CameraController() : nullptr)
        camera->DecrementFreeZoom();
    // The land may go before the popup's window does: from here on the model asks nothing of it.
    _context = nullptr;
    // OnSearch tests this callback, so a tap that comes late does nothing.
    SearchCallback = nullptr;
}

void BlockerUIModel::FocusCameraOnBlocker() {
    AdventureManager* manager = _context ? _context->Manager() : nullptr;
    if (manager && _mapEntity)
        manager->FocusOnEntity(*_mapEntity, false, false, true, true, CameraSeconds, Ease::Unset, false);
}

void BlockerUIModel::UnfocusCameraFromBlocker() {
    if (city::CameraController* camera = _context ? _context->CameraController() : nullptr)
        camera->Unfocus(CameraSeconds);
}

// Asks what has been paid, not what could be paid: with slots 0 and 2 filled out of three, it
// stops at slot 1 and answers false. A slot paid with its alternative counts the same, and an
// empty cost is met from the start.
bool BlockerUIModel::CheckCost() const {
    for (int slot = 0; slot < std::ssize(_cost); ++slot)
        if (!IsCompleted(slot))
            return false;
    return true;
}

bool BlockerUIModel::CheckRequirement() const {
    // No requirement is always met. One that exists cannot be checked after Dispose and then
    // counts as unmet.
    return !_requirement || (_context && _context->Checker().Check(_requirement.get()));
}

bool BlockerUIModel::IsCompleted(int slotId) const {
    return _state->IsCompleted(slotId);
}

std::optional<session::RequirementDescription> BlockerUIModel::GetRequirementDescription() const {
    return _requirement && _context ? _context->Checker().GetDescription(_requirement.get()) : std::nullopt;
}

bool BlockerUIModel::TryHighlightRequirement() {
    if (!_requirement || !_context || CheckRequirement())
        return false;
    const Handle<city::CityCore>& core = _context->CityCore();
    advisor::AdvisorSequence actions =
        core ? advisor::RequirementUtils::GetAdvisorActions(*core, _requirement.get()) : advisor::AdvisorSequence();
    // Not awaited: the advisor's steps go on by themselves while the caller closes the popup. True
    // is returned even when the sequence is empty, as it is without a city core.
    _context->ExecuteAdvisorAsync(std::move(actions), {}).Forget();
    return true;
}

// The result says that the price is paid in items, and not that the bank was opened: the event
// goes out only when energy or gems are among those items. Other kinds of price give false, and
// the popup then stays open.
bool BlockerUIModel::TryShowBank(const city::ICityPrice* price) {
    const auto* item = dynamic_cast<const city::CityItemPrice*>(price);
    if (!item)
        return false;
    const auto counts = item->Price().ToDictionary();
    const bool sells = std::ranges::any_of(counts, [](const auto& count) {
        return count.first == session::ItemId::Energy || count.first == session::ItemId::Gem;
    });
    if (sells)
        GlobalEventManager::Publish(
            shop::OpenBankEvent{.GroupId = shop::BankGroupId::Ingame, .Source = shop::BankSourceType::Adventure});
    return true;
}

// Pays for one slot with its own price or, failing that, its alternative. An empty result means
// that nothing changed: the model is disposed, the slot is out of range or already filled, or the
// payment was refused. The disposed test also guarantees the context that is used after the
// payment.
BlockerUIModel::FillResult BlockerUIModel::TryFill(int slotId) {
    if (_disposed || slotId < 0 || slotId >= std::ssize(_cost) || IsCompleted(slotId))
        return {};
    const std::shared_ptr<const city::ICityPrice>& price = _cost[size_t(slotId)];
    const std::shared_ptr<const city::ICityPrice> alternative =
        _alternativeCost && size_t(slotId) < _alternativeCost->size() ? (*_alternativeCost)[size_t(slotId)] : nullptr;

    std::shared_ptr<const city::ICityPrice> paid;
    // The slot's own price goes first, so the alternative is spent only when the first cannot be
    // met. If 5 planks are asked and 3 are held, an alternative of 10 gems is taken when there are
    // 10.
    if (price->Check())
        paid = price;
    else if (alternative && alternative->Check())
        paid = alternative;
    // When neither can be paid, the alternative is the one offered to the bank if the slot has
    // one, since it is the way round the missing goods.
    if (!paid)
        return {false, TryShowBank(alternative ? alternative.get() : price.get())};

    // The slot is marked only after the payment has gone through, so a refused payment leaves it
    // open for another try.
    if (!ApplyAdventurePriceCommand(city::PriceContext({paid})).TryExecute())
        return {};
    _state->Complete(slotId);
    // What was paid from the city's storage reaches the city's file now, not at the next quit.
    if (const Handle<city::CityCore>& core = _context->CityCore(); core && core->HasSimulation())
        core->GetCity().Save();
    return {true, false};
}

BlockerUISlotModel::BlockerUISlotModel(int id, BlockerUIModel& blockerModel,
                                       std::shared_ptr<const city::ICityPrice> price,
                                       std::shared_ptr<const city::ICityPrice> alternativePrice,
                                       std::function<void(int)> fillCallback, std::function<void(int)> searchCallback)
    : Id(id),
      BlockerModel(&blockerModel),
      Price(std::move(price)),
      AlternativePrice(std::move(alternativePrice)),
      FillCallback(std::move(fillCallback)),
      SearchCallback(std::move(searchCallback)) {}

void BlockerUISlot::Initialize(std::shared_ptr<BlockerUISlotModel> model) {
    // Set before the icons are requested, because LoadIcon takes its token from here. Linking it
    // to the destroy token stops the loading when the view is destroyed as well as when it is
    // released.
    _cancellationTokenSource = CancellationSource::Linked({DestroyToken()});
    _model = std::move(model);
    _model->UpdateEvent += Bind<&BlockerUISlot::Refresh>(this);
    // Both buttons lead to the same call; TryFill decides which of the two prices is paid.
    for (const Handle<ui::UniversalButton>& button : {_buyButton, _fillButton})
        if (button)
            button->SetCallback(Bind<&BlockerUISlot::Fill>(this));
    if (_searchButton)
        _searchButton->SetCallback(Bind<&BlockerUISlot::Search>(this));
    LoadIcon(_model->Price, _icon).Forget();
    if (_model->AlternativePrice)
        LoadIcon(_model->AlternativePrice, _alternativeIcon).Forget();
    RefreshCounters();
    RefreshState();
}

// Undoes Initialize when the list lets go of the row: updates of the model no longer reach this
// view, its buttons fall silent and icons still loading are given up.
void BlockerUISlot::Release() {
    if (_model)
        _model->UpdateEvent -= Bind<&BlockerUISlot::Refresh>(this);
    for (const Handle<ui::UniversalButton>& button : {_searchButton, _buyButton, _fillButton})
        if (button)
            button->SetCallback(nullptr);
    // Taken out before it is cancelled, so a second Release finds no source and does nothing here.
    if (const auto source = std::exchange(_cancellationTokenSource, std::nullopt))
        source->Cancel();
}

void BlockerUISlot::SetFillButtonVisible(bool visible) {
    if (_fillButtonContainer)
        _fillButtonContainer->SetActive(visible);
}

void BlockerUISlot::OnDestroy() {
    _model = nullptr;
}

void BlockerUISlot::Fill() {
    if (_model && _model->FillCallback)
        _model->FillCallback(_model->Id);
}

void BlockerUISlot::Search() {
    if (_model && _model->SearchCallback)
        _model->SearchCallback(_model->Id);
}

Task<> BlockerUISlot::LoadIcon(std::shared_ptr<const city::ICityPrice> price, Handle<Image> image) {
    // Copied before the wait, because Release may remove the source while the sprite loads. The
    // check afterwards keeps a late icon off a row that has since been released, and the price is
    // held by value so that it outlives the wait.
    const ember::CancellationToken token =
        _cancellationTokenSource ? _cancellationTokenSource->Token() : ember::CancellationToken();
    const Sprite* sprite = co_await price->GetDescription(session::PriceDescriptionType::Common).GetIconSprite(token);
    if (!token.IsCancellationRequested() && image)
        image->SetOverrideSprite(sprite);
}

void BlockerUISlot::Refresh() {
    RefreshState();
    RefreshCounters();
}

void BlockerUISlot::RefreshState() {
    // The first case that fits wins: filled, then payable, then having an alternative, else
    // deactivated. The buy state does not ask whether the alternative can be afforded; that is
    // left to TryFill, which may turn to the bank.
    const std::string* state = &_deactivatedState;
    if (_model->IsCompleted())
        state = &_completedState;
    else if (_model->Price->Check())
        state = &_fillState;
    else if (_model->AlternativePrice)
        state = &_buyState;
    SetStates(_stateViewContainers, *state);
}

void BlockerUISlot::RefreshCounters() {
    const session::PriceDescription description = _model->Price->GetDescription(session::PriceDescriptionType::Common);
    // With 3 held of 5 needed this reads 3/5, and only the 3 takes the good or bad style.
    if (_priceText)
        _priceText->SetText(
            fmt::format("<style=\"{}\">{}</style>/{}", _model->Price->Check() ? "Highlight Good" : "Highlight Bad",
                        description.CurrentCountText().GetLocalizedText(), description.CountText().GetLocalizedText()));
    // Shows just the amount asked, without what is held.
    if (_alternativePriceText && _model->AlternativePrice)
        _alternativePriceText->SetText(_model->AlternativePrice->GetDescription(session::PriceDescriptionType::Common)
                                           .CountText()
                                           .GetLocalizedText());
}

Task<> BlockerUI::InitializeInternal() {
    _blockerModel = std::dynamic_pointer_cast<BlockerUIModel>(SharedModel());
    // The ways out are wired before the entrance plays and the other buttons after it, so the
    // popup can be closed while it is still coming in but not completed.
    for (const Handle<ui::UniversalButton>& button : {_veil, _blackVeil, _closeBtn})
        if (button)
            button->SetCallback(Bind<&BlockerUI::Close>(this));
    // The veil is made fully transparent but keeps its tap to close.
    if (_veil)
        if (const Handle<Image> image = _veil->GetComponent<Image>())
            image->SetColor(Color(0, 0, 0, 0));
    // The title's own label, when the popup has one, so that a change of language keeps the name.
    const std::optional<localization::LocaleData> name = _blockerModel ? _blockerModel->NameLocaleData() : std::nullopt;
    if (_title)
        name ? _title->Initialize(*name) : _title->InitializeConstant({});
    else if (_nameText)
        _nameText->SetText(name ? name->GetLocalizedText() : std::string());
    if (_blockerModel) {
        if (const auto description = _blockerModel->GetRequirementDescription(); description && _requirementText)
            _requirementText->SetText(description->Text.GetLocalizedText());
        _blockerModel->FocusCameraOnBlocker();
        // The slots have to exist before UpdateState runs, since it goes through their models.
        // Both happen before the entrance, so the popup comes in already showing its progress.
        BuildSlots();
        UpdateState();
    }
    co_await TweenInAsync();
    if (_completeButton)
        _completeButton->SetCallback(Bind<&BlockerUI::OnComplete>(this));
    if (_disabledButton)
        _disabledButton->SetCallback(Bind<&BlockerUI::OnDisabled>(this));
    if (_requirementButton)
        _requirementButton->SetCallback(Bind<&BlockerUI::OnRequirement>(this));
    if (_infoButton)
        _infoButton->SetCallback(Bind<&BlockerUI::OnInfo>(this));
}

// Makes one model for each price. The index becomes the slot's id, and TryFill uses the same
// number for the cost, the alternative and the saved state, so the order of the prices must not
// change between them.
void BlockerUI::BuildSlots() {
    _slotsModels.clear();
    const city::CityPrices& cost = _blockerModel->Cost();
    const auto& alternatives = _blockerModel->AlternativeCost();
    for (int i = 0; i < std::ssize(cost); ++i) {
        // The list of alternatives may be shorter than the cost: with three prices and one
        // alternative, slot 0 gets it and slots 1 and 2 get none.
        std::shared_ptr<const city::ICityPrice> alternative =
            alternatives && size_t(i) < alternatives->size() ? (*alternatives)[size_t(i)] : nullptr;
        _slotsModels.push_back(std::make_shared<BlockerUISlotModel>(
            i, *_blockerModel, cost[size_t(i)], std::move(alternative),
            [ui = Handle<BlockerUI>(this)](int slot) {
                // The handle is tested because the slot's callback may be called after the popup
                // has gone.
                if (ui)
                    ui->OnFill(slot);
            },
            [ui = Handle<BlockerUI>(this)](int slot) {
                if (ui)
                    ui->OnSearch(slot);
            }));
    }
    if (!_slots)
        return;
    _slots->SetElements<BlockerUISlot>(
        _slotsModels,
        [](const std::shared_ptr<BlockerUISlotModel>& model, BlockerUISlot& view) {
            view.Initialize(model);
            // Lets OnDisabled find the row's buttons from its model; it is cleared again on
            // release, so a model without a row is skipped there.
            model->View = &view;
        },
        [](const std::shared_ptr<BlockerUISlotModel>& model, BlockerUISlot& view) {
            view.Release();
            model->View = nullptr;
        });
}

void BlockerUI::UpdateState() {
    if (!_blockerModel)
        return;
    // All slots are updated, not only the one just paid. If two slots ask for 5 of the same goods
    // and 8 are held, filling one leaves 3, and the other can no longer be filled.
    for (const auto& slot : _slotsModels)
        slot->Update();
    SetStates(_stateViewContainers, _blockerModel->Check() ? _completedState : _requirementsState);
    if (_requirementObject)
        _requirementObject->SetActive(!_blockerModel->CheckRequirement());
}

void BlockerUI::SetFillButtonsVisible(bool visible) {
    if (!_slots)
        return;
    // Reaches the rows that the list has now; a row set up later is not told.
    for (const auto& item : _slots->Items())
        if (const Handle<BlockerUISlot> slot = item.view.As<BlockerUISlot>())
            slot->SetFillButtonVisible(visible);
}

std::shared_ptr<BlockerUISlotModel> BlockerUI::GetSearchSlot(std::string_view resourceGuid) const {
    // Compares only the slots' own prices, not the alternatives, and returns the first match. A
    // price that is no resource fails the cast and is passed over.
    for (const auto& slot : _slotsModels)
        if (const auto* resource = dynamic_cast<const city::ICityResource*>(slot->Price.get());
            resource && resource->Guid() == resourceGuid)
            return slot;
    return nullptr;
}

void BlockerUI::OnFill(int slotId) {
    if (!_blockerModel || std::ranges::none_of(_slotsModels, [&](const auto& slot) { return slot->Id == slotId; }))
        return;
    const BlockerUIModel::FillResult result = _blockerModel->TryFill(slotId);
    // Closing comes first, as nothing was paid and there is nothing to redraw. An empty result
    // leaves the popup as it is.
    if (result.BankShown)
        Close();
    else if (result.Filled)
        UpdateState();
}

void BlockerUI::OnSearch(int slotId) {
    if (!_blockerModel || !_blockerModel->SearchCallback)
        return;
    for (const auto& slot : _slotsModels)
        if (slot->Id == slotId)
            return _blockerModel->SearchCallback(*slot->Price);
}

void BlockerUI::OnComplete() {
    // Tested again at the tap, since what the button showed may be out of date by then.
    if (_blockerModel && _blockerModel->Check())
        TweenOutAndClose(true).Forget();
}

// Answers a tap on the disabled button by framing what is still missing. An unmet requirement
// comes first and alone; the slots are pointed out only once it is met.
void BlockerUI::OnDisabled() {
    if (!_blockerModel)
        return;
    const Template* frame = ui::UIConstants::Instance().AdvisorHighlightFrame;
    if (!_blockerModel->CheckRequirement()) {
        if (_requirementObject)
            ui::HighlightFrameView::Initialize(frame, _requirementObject);
        return;
    }
    if (_blockerModel->CheckCost())
        return;
    std::vector<Handle<SceneObject>> targets;
    for (const auto& slot : _slotsModels) {
        if (!slot->View || slot->IsCompleted())
            continue;
        // A slot that can be paid points to its fill button, any other to its search button. With
        // one slot filled, one payable and one short, two frames appear: on the second's fill
        // button and the third's search button.
        const Handle<ui::UniversalButton>& button =
            slot->Price->Check() ? slot->View->FillButton() : slot->View->SearchButton();
        if (button)
            targets.emplace_back(&button->Owner());
    }
    ui::HighlightFrameView::Initialize(frame, targets);
}

void BlockerUI::OnRequirement() {
    // The highlight is tried last because it starts the advisor; the popup closes only if that
    // happened.
    if (_blockerModel && !_blockerModel->Check() && _blockerModel->TryHighlightRequirement())
        Close();
}

void BlockerUI::OnInfo() {
    session::GameSession::GetUiManager()
        .GetOrCreateUiAsync<city::InfoPopupUI>(
            std::make_shared<city::InfoPopupUIModel>(std::string(InfoTitleKey), std::string(InfoTextKey)))
        .Forget();
}

Task<> BlockerUI::TweenOutAndClose(bool success) {
    // A second tap during the exit would otherwise start it again.
    if (std::exchange(_closing, true))
        co_return;
    // Done before the wait, because the model drops its context when the popup is destroyed and
    // could then no longer reach the camera.
    if (_blockerModel)
        _blockerModel->UnfocusCameraFromBlocker();
    // The popup's exit plays the closing sound.
    std::function<void(bool)> callback =
        _blockerModel ? std::exchange(_blockerModel->CompleteCallback, nullptr) : nullptr;
    // The callback is already in a local, so OnDoDestroy cannot report a failure in the meantime
    // and the real result still arrives after the popup has gone. Suppressing the cancellation
    // lets the call below happen even if the exit is cut short.
    co_await SuppressCancellation(TweenOutAndCloseAsync());
    if (callback)
        callback(success);
}

void BlockerUI::CloseWithLand() {
    if (_blockerModel) {
        // Dropped so that OnDoDestroy has nobody to call: the obstacle is going together with its
        // land. Disposing at once also cuts the model off from the context before the window
        // itself closes.
        _blockerModel->CompleteCallback = nullptr;
        _blockerModel->Dispose();
    }
    CloseUI();
}

void BlockerUI::OnDoDestroy() {
    if (_blockerModel) {
        // Closed some other way, as with every window when the city is left: the obstacle still hears of it.
        if (auto callback = std::exchange(_blockerModel->CompleteCallback, nullptr))
            callback(false);
        // Harmless after CloseWithLand, as the model ignores a second disposal.
        _blockerModel->Dispose();
    }
    for (const Handle<ui::UniversalButton>& button :
         {_requirementButton, _disabledButton, _completeButton, _infoButton})
        if (button)
            button->SetCallback(nullptr);
    UIPopupBase::OnDoDestroy();
}

} // namespace ember::adventure
