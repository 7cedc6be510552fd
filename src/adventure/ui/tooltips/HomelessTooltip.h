#pragma once

#include "adventure/ui/tooltips/WorldTooltip.h"
#include "advisor/AdvisorManager.h"

namespace ember::city {
class BuildingUpgradeRuntimeConfig;
class CitizenView;
class City;
} // namespace ember::city

namespace ember::ui {
class UniversalButton;
}

namespace ember::adventure {

// The tooltip over a citizen who has no bed, opened by a tap on them while the adventure runs.
class HomelessTooltipModel final : public WorldTooltipModel {
public:
    // The city outlives the tooltip: both go with the city's adventure.
    HomelessTooltipModel(std::string cityId, city::City& city, IAdventureContext& context,
                         TooltipTapCallback tapCallback);

    std::string CityId;
    city::City* City;
};

// Its button hides it and has the advisor bring the camera to the first dwelling that can give a bed: one not built
// yet whose building is allowed, or one with an upgrade still to add a bed, framing that upgrade. Its text is authored.
class HomelessTooltip final : public WorldTooltip {
public:
    // Empty when no dwelling qualifies. The actions themselves are made only as the advisor reaches them.
    advisor::AdvisorSequence GenerateActions() const;
    // Whether finishing the upgrade's current stage, or a later one, adds a bed.
    static bool IsSuitableUpgrade(const city::BuildingUpgradeRuntimeConfig& upgradeRuntimeConfig);

private:
    Task<> ShowInitiation(ember::CancellationToken token) override;
    Task<> HideInitiation(ember::CancellationToken token) override;
    void OnButtonClick();

    Handle<ui::UniversalButton> _button;
    DESCRIBE(HomelessTooltip, WorldTooltip, _button);
};

// Over a tapped citizen of the city whose adventure runs, as its active tooltip; nothing while none runs.
void OpenHomelessTooltip(city::CitizenView& citizen);

} // namespace ember::adventure
