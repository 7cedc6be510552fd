/*
 * Fills the inventory popup with a row for each visible resource and keeps the rows current while
 * it is open. Opening gathers what the city's buildings can make, clones the template for the
 * entries whose requirements hold, and then listens to the view model. A change is matched to its
 * row by the resource's configuration pointer, and the row reads its numbers afresh from the city.
 * A row's search button goes back through the popup, which closes itself and hands the resource to
 * the advisor.
 */
#include "city/screens/popups/InventoryUI.h"

#include "advisor/AdvisorActions.h"
#include "advisor/AdvisorManager.h"
#include "city/config/CityRuntimeConfig.h"
#include "city/simulation/City.h"
#include "city/simulation/SimulationObserverHelper.h"
#include "city/viewmodels/CityViewModel.h"
#include "engine/canvas/Image.h"
#include "foundation/AsyncTaskExtensions.h"
#include "foundation/SceneExtensions.h"
#include "localization/LocalizedText.h"
#include "session/GameSession.h"
#include "session/requirements/RequirementCheckerManager.h"
#include "ui/UIUtils.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::city {

void InventoryResourceItem::Initialize(CityCore& core, const CityResourceConfig& config, bool isCityProduction,
                                       SearchCallback onSearchRequested) {
    _cityCore = &core;
    _config = &config;
    _isCityProduction = isCityProduction;
    Owner().SetName(config.Name());
    SafeForget(ui::UIUtils::SetSprite(_icon, config.IconAsset()));
    _nameText->Initialize(config.NameTextId());
    UpdateCount();
    // The callback and the pointer are captured by value, since the button calls them long after
    // the parameters are gone. The configuration itself must outlive the row.
    _searchBtn->SetCallback([onSearchRequested, resource = _config] { onSearchRequested(resource); });
}

void InventoryResourceItem::UpdateCount() {
    _countText->InitializeConstant(_cityCore->ViewModel().GetResourceCount(_config).ToString());

    const City& city = _cityCore->GetCity();
    // Widened before the multiplication, so a long span cannot overflow an int; the default 60
    // seconds become 60000 milliseconds.
    const int64_t span = int64_t{_productionMeasureTimeSec} * 1000;
    // With 90 made and 120 used in the span the estimate is -30, shown under the bad root. Zero
    // counts as good and takes the plus sign.
    const BigDouble estimate = SimulationObserverHelper::GetResourceProduction(city, _config, span) -
                               SimulationObserverHelper::GetResourceConsumption(city, _config, span);
    const bool isGood = estimate >= 0;
    _notProductionRoot->SetActive(!_isCityProduction);
    _productionGoodRoot->SetActive(_isCityProduction && isGood);
    _productionBadRoot->SetActive(_isCityProduction && !isGood);

    const localization::LocaleData text(_productionMeasureTextId,
                                        localization::LocalizationHelper::CreateReplaceFunc_Const(
                                            "{value}", Format(isGood ? "+{0}" : "{0}", estimate)));
    // Both labels get the text, because the roots above already decide which one is seen, if
    // either.
    _productionCountGoodText->Initialize(text);
    _productionCountBadText->Initialize(text);
}

Task<> InventoryUI::InitializeInternal() {
    _cityCore = Model<InventoryUIModel>().Core;
    _cityViewModel = &_cityCore->ViewModel();
    SetCloseCallback();
    PopulateResourcesList();
    // Subscribed once the rows exist, yet before the entrance is awaited, so a change during the
    // tween still reaches its row.
    _cityViewModel->OnResourceChanged += Bind<&InventoryUI::OnCityResourceChanged>(this);
    co_await TweenInAsync();
}

void InventoryUI::OnBeforeClose() {
    UIPopupBase::OnBeforeClose();
    // Null until InitializeInternal has run; a popup closed earlier has nothing to unsubscribe.
    if (_cityViewModel)
        _cityViewModel->OnResourceChanged -= Bind<&InventoryUI::OnCityResourceChanged>(this);
}

std::unordered_set<const CityResourceConfig*> InventoryUI::GatherCityProductionResources() const {
    std::unordered_set<const CityResourceConfig*> produced;
    for (const auto& building : _cityCore->GetCity().Buildings()) {
        for (const CityProcessRuntimeConfig* process : building->Config().Processes) {
            for (const CityResource& result : process->ResultResources)
                produced.insert(result.Config);
        }
    }
    return produced;
}

void InventoryUI::PopulateResourcesList() {
    const auto& checker = session::GameSession::GetManager<session::RequirementCheckerManager>();
    const auto produced = GatherCityProductionResources();
    for (const CityResourceInventoryConfig& entry : _cityCore->GetCityConfig().InventoryResources()) {
        if (!checker.Check(entry.VisibilityRequirements))
            continue;
        // A second row would take the first one's place in the map, and the first would stay on
        // screen without updates.
        if (_items.contains(entry.Type))
            throw InvalidDataError("The inventory lists {} twice", entry.Type->Name());
        const Handle<InventoryResourceItem> item = _items[entry.Type] = GameObjectExtensions::Clone(*_itemTemplate);
        item->Owner().SetActive(true);
        item->Initialize(*_cityCore, *entry.Type, produced.contains(entry.Type),
                         Bind<&InventoryUI::OnResourceSearchRequested>(this));
    }
}

void InventoryUI::OnCityResourceChanged(const CityResourceConfig* resource, BigDouble) {
    // Resources hidden by their requirements have no row, so their changes are ignored.
    if (const auto item = _items.find(resource); item != _items.end())
        item->second->UpdateCount();
}

void InventoryUI::OnResourceSearchRequested(const CityResourceConfig* resource) {
    TweenOutAndClose();
    SafeForget(session::GameSession::GetManager<advisor::AdvisorManager>().Execute(
        std::make_shared<advisor::AdvisorFindCityResource>(_cityCore->CityId(), resource)));
}

} // namespace ember::city
