/*
 * Draws resources as plain icons and as price lines that compare the city's stock with what is
 * asked. ShowLevelUpPrice fills a list with such lines, and each line then follows its resource's
 * count by itself. The comparison made at the latest count also decides whether a tap starts a
 * search.
 */
#include "city/screens/building/ResourceSlots.h"

#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "city/viewmodels/ResourceViewModel.h"
#include "engine/canvas/Image.h"
#include "engine/text/Text.h"
#include "ui/UIConstants.h"
#include "ui/widgets/SimpleListUI.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::city {

void IconSlot::Initialize(const ResourceViewModel* resource) {
    // Ends the earlier subscription first, or the previous resource could still overwrite the
    // icon.
    CleanUp();
    if (resource)
        _subscriptions.Follow(resource->Icon(), Bind<&IconSlot::SetIcon>(this));
    else
        SetIcon(nullptr);
}

void IconSlot::SetIcon(const Sprite* sprite) {
    ShowSprite(*_slot, sprite);
}

std::vector<Handle<CityResourceSlot>>
CityResourceSlot::ShowLevelUpPrice(ui::SimpleListUI& list, const std::shared_ptr<BuildingViewModel>& building) {
    std::vector<Handle<CityResourceSlot>> slots;
    list.SetElements<CityResourceSlot>(
        building->LevelUpPrice(),
        [&](const CityResource& price, CityResourceSlot& slot) {
            slot.Initialize(building, price);
            // Collected while SetElements runs, in the order in which it sets the slots up.
            slots.emplace_back(&slot);
        },
        CleanUpItem);
    return slots;
}

void CityResourceSlot::Initialize(std::shared_ptr<BuildingViewModel> building, const CityResource& price) {
    SetBuilding(std::move(building));
    // Must be stored before the count is followed, since SetData compares against it.
    _price = price;

    const std::shared_ptr<ResourceViewModel> resource = _building->GetCity().GetResource(price.Config);
    // Read once, unlike the count. A resource missing from the city has no icon and counts as
    // zero, so a price of 5 reads "0/5" in red.
    ShowSprite(*_icon, resource ? resource->Icon().Value() : nullptr);
    if (resource)
        _subscriptions.Follow(resource->Count(), Bind<&CityResourceSlot::SetData>(this));
    else
        SetData(BigDouble());

    if (_searchButton)
        _searchButton->SetCallback(Bind<&CityResourceSlot::Search>(this));
}

void CityResourceSlot::SetData(BigDouble count) {
    // Holding exactly the price is enough: 5/5 is green and has no loupe.
    _isEnough = count >= _price.Count;
    const auto style = _isEnough ? ui::UIConstants::MakeGreenStyledText : ui::UIConstants::MakeRedStyledText;
    _countLabel->SetText(Format("{0}/{1}", style(count.ToString()), _price.Count));
    _loupe->SetActive(!_isEnough);
}

void CityResourceSlot::Search() {
    // Checked at the tap, so the button does nothing once the stock suffices.
    if (!_isEnough)
        _building->SearchResource(_price.Config);
}

} // namespace ember::city
