/*
 * Sets up one tooltip widget in one of three ways: for a resource and its source, for a quest
 * chest and its rewards, or switched off. The first two share ShowOnTap, which ties the root
 * button to the tooltip's animator. From a resource tooltip the redirect button publishes a search
 * event that starts at the widget's place in the world.
 */
#include "city/screens/building/TooltipView.h"

#include "adventure/SearchResourceEvent.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "localization/LocalizedText.h"
#include "localization/TextId.h"
#include "quests/QuestBoardConfig.h"
#include "session/Descriptions.h"
#include "shop/GachaConfig.h"
#include "shop/RewardSlot.h"
#include "ui/UIUtils.h"
#include "ui/widgets/SimpleListUI.h"
#include "ui/widgets/TooltipAnimator.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::city {

using namespace localization;

void TooltipView::InitializeAsResourceDescriptor(const CityViewModel& city, const CityResourceConfig& resource) {
    _tooltipHeader->Initialize(resource.NameTextId());
    // Names the building that makes the resource if the city view model finds one, and otherwise
    // falls back to the text about adventures.
    if (const std::shared_ptr<BuildingViewModel> factory = city.GetFactoryForResource(&resource)) {
        _tooltipText->Initialize(
            LocaleData(TextId::ResourceSourceDescription,
                       LocalizationHelper::CreateReplaceFunc_Localized("{value}", factory->LocaleName())));
    } else {
        _tooltipText->Initialize(TextId::ResourceSourceAdventureDescription);
    }
    // The lambda keeps a reference to the config, which must outlive this callback.
    _redirectBtn->SetCallback({this, [this, &resource] { Search(resource); }});
    ShowOnTap();
}

void TooltipView::InitializeAsQuestLootBox(const quests::CityProgressRewardConfig& chest) {
    const shop::GachaConfig& draw = Required(chest.Reward());
    ShowOnTap();
    // A chest has no resource to search for.
    _redirectBtn->Hide();
    _tooltipHeader->Initialize(draw.NameTextId());
    _tooltipText->Initialize(chest.DescriptionLocalized());

    // Pairs a reward with whether it depends on the draw, so both kinds fit in one list.
    struct Entry {
        session::RewardDescription description;
        bool isPossible;
    };
    std::vector<Entry> entries;
    // Constant rewards come first and are not marked as possible; weighted ones follow with the
    // mark. Two constant and three weighted rewards make five slots, the last three marked.
    for (const auto& reward : draw.ConstantRewards())
        entries.push_back({reward->GetDescription(session::RewardDescriptionType::Common), false});
    for (const shop::GachaReward& weighted : draw.WeightedRewards())
        entries.push_back({weighted.Reward()->GetDescription(session::RewardDescriptionType::Common), true});

    _rewardsList->Owner().SetActive(true);
    _rewardsList->SetElements<shop::RewardSlot>(entries, [](const Entry& entry, shop::RewardSlot& slot) {
        slot.Initialize(entry.description, entry.isPossible);
    });
}

void TooltipView::InitializeDisabled() {
    _tooltip->Owner().SetActive(false);
    // The slot may have shown a resource before.
    _rootBtn->SetCallback({});
}

// Prepares the animator before the button can trigger it, and replaces the empty callback that
// InitializeDisabled may have left.
void TooltipView::ShowOnTap() {
    _tooltip->Initialize();
    _rootBtn->SetCallback(Bind<&ui::TooltipAnimator::ShowTooltip>(_tooltip.Get()));
}

void TooltipView::Search(const CityResourceConfig& resource) const {
    // Worked out at the tap, so it fits where the widget is then and not where it was at setup.
    const Vec3 position = ui::UIUtils::UIToWorldPosition(Owner().Position());
    GlobalEventManager::Publish(
        adventure::SearchResourceEvent::For(resource, position, adventure::SearchReason::Building));
}

} // namespace ember::city
