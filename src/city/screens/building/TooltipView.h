#pragma once

#include "engine/scene/Component.h"

namespace ember::localization {
class LocalizedText;
}
namespace ember::quests {
class CityProgressRewardConfig;
}
namespace ember::ui {
class SimpleListUI;
class TooltipAnimator;
class UniversalButton;
} // namespace ember::ui

namespace ember::city {

class CityResourceConfig;
class CityViewModel;

// The note that a tap on a slot brings up.
class TooltipView final : public Component {
public:
    // Names the resource and where it comes from, and offers to search for it.
    void InitializeAsResourceDescriptor(const CityViewModel& city, const CityResourceConfig& resource);
    // Lists what the chest always holds, and then what it may.
    void InitializeAsQuestLootBox(const quests::CityProgressRewardConfig& chest);
    void InitializeDisabled();

private:
    void ShowOnTap();
    void Search(const CityResourceConfig& resource) const;

    Handle<ui::UniversalButton> _rootBtn;
    Handle<ui::TooltipAnimator> _tooltip;
    Handle<localization::LocalizedText> _tooltipHeader;
    Handle<localization::LocalizedText> _tooltipText;
    Handle<ui::UniversalButton> _redirectBtn;
    Handle<ui::SimpleListUI> _rewardsList;
    DESCRIBE(TooltipView, Component, _rootBtn, _tooltip, _tooltipHeader, _tooltipText, _redirectBtn, _rewardsList);
};

} // namespace ember::city
