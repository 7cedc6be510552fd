/*
 * Turns production figures into text with an icon and lists them as the cost and output of a
 * building's work. Show in the base view follows the number of active workers, and each update
 * asks the derived class for the figure through ShownValue before formatting it. A derived
 * Initialize must therefore store the building and its figure before it calls Show.
 * MainProcessPanel follows the production info and fills its two lists with such views.
 */
#include "city/screens/building/ProcessParamViews.h"

#include "city/config/CityConfig.h"
#include "city/config/CityRuntimeConfig.h"
#include "city/screens/building/TooltipView.h"
#include "city/simulation/City.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "city/viewmodels/ResourceViewModel.h"
#include "engine/canvas/Image.h"
#include "engine/text/Text.h"
#include "ui/UIConstants.h"
#include "ui/widgets/SimpleListUI.h"

namespace ember::city {
namespace {

using ResourceParam = BuildingProductionInfoViewModel::ResourceParam;
using NeedParam = BuildingProductionInfoViewModel::CitizenParam;
using WarmParam = BuildingProductionInfoViewModel::WarmParam;
using DurationParam = BuildingProductionInfoViewModel::DurationParam;

// Works on its own copy, so the stored figure stays per worker and can be scaled again. A resource
// count of 6 with 3 workers becomes 18, and with none 0; durations, warmth and needs come back
// unchanged.
ProductionParam ForWorkers(ProductionParam param, int workers) {
    if (auto* resource = std::get_if<ResourceParam>(&param))
        resource->Value.Count *= BigDouble(workers);
    return param;
}

const Sprite* NeedIcon(CitizenParamType type) {
    const ui::UIConstants& constants = ui::UIConstants::Instance();
    switch (type) {
    case CitizenParamType::Stamina: return constants.OverworkStatusIcon;
    case CitizenParamType::Satiety: return constants.HungryStatusIcon;
    case CitizenParamType::Warmness: return constants.ColdStatusIcon;
    }
    // Reached for a value outside the cases above, so a new need must get its icon there first.
    throw ArgumentError("No icon for the need {}", static_cast<int>(type));
}

} // namespace

std::string FormatProductionParam(const ProductionParam& param, bool forceShowSign, double staminaDivider) {
    // The plus is for values above zero. Zero stays bare, and a negative number brings its own
    // minus.
    const auto sign = [&]<class T>(const T& value) { return forceShowSign && value > T() ? "+" : ""; };

    // At most two decimals and no trailing zeros: 30 gives "30sec" and 2.5 gives "2.5sec". Warmth
    // below keeps two decimals throughout.
    if (const auto* duration = std::get_if<DurationParam>(&param))
        return Format("{0}{1:0.##}sec", sign(duration->Value), duration->Value);
    if (const auto* resource = std::get_if<ResourceParam>(&param))
        return Format("{0}{1}", sign(resource->Value.Count), resource->Value.Count);
    if (const auto* warm = std::get_if<WarmParam>(&param))
        return Format("{0}{1:0.00}C°", sign(warm->Value), warm->Value);

    // The other kinds have returned by now. A new alternative in the variant that is not handled
    // above would make std::get throw.
    const NeedAmount& need = std::get<NeedParam>(param).Value;
    // Stamina is shown in points scaled for display, not as a fraction: 50 points with a divider
    // of 10 read "+5". The plus is part of the format, whatever forceShowSign says, and the
    // divider must not be zero.
    if (need.Type == CitizenParamType::Stamina)
        return Format("+{0:#0.##}", need.Points / staminaDivider);
    // The percent format multiplies by 100, so a fraction of 0.125 reads "12.5%".
    return Format("{0}{1:#0.##%}", sign(need.Fraction), need.Fraction);
}

// The text is redone whenever the worker count changes, for figures that do not scale as well. The
// param passed here serves the icon alone; the text comes from ShownValue.
void BaseCityProcessParamView::Show(const ProductionParam& param) {
    _subscriptions.Follow(_building->ActiveWorkersCount(), Bind<&BaseCityProcessParamView::InitializeText>(this));
    InitializeIcon(param);
}

void BaseCityProcessParamView::InitializeText(int workers) {
    _text->SetText(FormatProductionParam(ShownValue(workers), ForceShowSign(), StaminaDividerInProcessUi()));
}

// Durations, warmth and needs have fixed icons from the constants. A resource's icon belongs to
// its view model and is followed, so it can change while the view is up.
void BaseCityProcessParamView::InitializeIcon(const ProductionParam& param) {
    if (std::holds_alternative<DurationParam>(param))
        return SetIcon(ui::UIConstants::Instance().DurationIcon);
    if (std::holds_alternative<WarmParam>(param))
        return SetIcon(ui::UIConstants::Instance().WarmIcon);
    if (const auto* need = std::get_if<NeedParam>(&param))
        return SetIcon(NeedIcon(need->Value.Type));

    // The earlier returns leave ResourceParam as the kind held, which makes this std::get valid. A
    // resource the city does not have gets a null sprite.
    if (const auto resource = _building->GetCity().GetResource(std::get<ResourceParam>(param).Value.Config))
        _subscriptions.Follow(resource->Icon(), Bind<&BaseCityProcessParamView::SetIcon>(this));
    else
        SetIcon(nullptr);
}

void BaseCityProcessParamView::SetIcon(const Sprite* sprite) {
    ShowSprite(*_icon, sprite);
}

double BaseCityProcessParamView::StaminaDividerInProcessUi() const {
    const CityConfig& city = *_building->GetCity().Model().Config().Balance;
    return city.CitizenParamsConfig().StaminaParams().PointsDividerInProcessUi();
}

void MainProcessCostSlot::Initialize(std::shared_ptr<BuildingViewModel> building, const ProductionParam& param) {
    SetBuilding(std::move(building));
    // Copied before Show, because ShownValue needs it at each later change of the worker count.
    _paramValue = param;
    Show(param);

    if (!_tooltip)
        return;
    // Just resources have a source to explain. The other kinds switch the tooltip off explicitly,
    // in case this slot described a resource before.
    if (const auto* resource = std::get_if<ResourceParam>(&param))
        _tooltip->InitializeAsResourceDescriptor(_building->GetCity(), Required(resource->Value.Config));
    else
        _tooltip->InitializeDisabled();
}

ProductionParam MainProcessCostSlot::ShownValue(int workers) const {
    return ForWorkers(_paramValue, workers);
}

void CityProcessParamParamDelta::Initialize(std::shared_ptr<BuildingViewModel> building, const UpgradableParam& param) {
    SetBuilding(std::move(building));
    _upgradeProcessParam = param;
    // Picks the icon from the current figure, while the number shown is the difference that
    // ShownValue estimates.
    Show(param.Param());
}

ProductionParam CityProcessParamParamDelta::ShownValue(int workers) const {
    // A gain of 3 per worker reads +3 with no workers, +3 with one and +6 with two. Without the
    // lower bound an empty building would show a gain of 0.
    return ForWorkers(_upgradeProcessParam.EstimateDelta(), std::max(1, workers));
}

void MainProcessPanel::Initialize(std::shared_ptr<BuildingViewModel> building) {
    SetBuilding(std::move(building));
    // Returns before anything is followed, so a later HasProduction cannot bring the panel back
    // for this building.
    if (_building->Type() == BuildingType::Train)
        return SetShown(false);

    const BuildingProductionInfoViewModel& info = _building->ProductionInfo();
    _subscriptions.Follow(info.HasProduction(), Bind<&MainProcessPanel::SetShown>(this));
    _subscriptions.Follow(info.Cost(), Bind<&MainProcessPanel::UpdateRequiredResources>(this));
    _subscriptions.Follow(info.Production(), Bind<&MainProcessPanel::UpdateResultResources>(this));
    _subscriptions.Follow(info.Duration(), Bind<&MainProcessPanel::UpdateDuration>(this));
}

void MainProcessPanel::CleanUp() {
    _mainProcessCostList->Clear();
    _mainProcessProductionList->Clear();
    BuildingPanel::CleanUp();
}

void MainProcessPanel::UpdateRequiredResources() {
    const IObservableList<ProductionParam>& cost = _building->ProductionInfo().Cost();
    // The label goes with the cost panel, so work that costs nothing leaves no heading behind.
    _mainProcessCostPanel->SetActive(cost.Any());
    _costLabel->SetActive(cost.Any());
    Fill(*_mainProcessCostList, cost);
}

void MainProcessPanel::UpdateResultResources() {
    const IObservableList<ProductionParam>& production = _building->ProductionInfo().Production();
    _mainProcessProductionPanel->SetActive(production.Any());
    Fill(*_mainProcessProductionList, production);
}

void MainProcessPanel::UpdateDuration(const DurationParam& duration) {
    _mainProcessDuration->SetText(Format("{0:G}sec", duration.Value));
}

// Each slot receives its own copy of the shared pointer and scales its figure by itself, so a
// change in the worker count does not refill the list.
void MainProcessPanel::Fill(ui::SimpleListUI& list, const IObservableList<ProductionParam>& params) const {
    list.SetElements<MainProcessCostSlot>(
        params, [&](const ProductionParam& param, MainProcessCostSlot& slot) { slot.Initialize(_building, param); },
        CleanUpItem);
}

} // namespace ember::city
