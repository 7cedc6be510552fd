#pragma once

#include "adventure/tags/TagSelector.h"
#include "advisor/AdvisorManager.h"

#include <optional>

namespace ember::city {
class BuildingUpgradeConfig;
}

// The steps that frame what to press once the right window is open: they wait for a window that an earlier step
// opened, and frame the controls that matter in the building's state. A window that does not come within half a
// second is a step not done.
namespace ember::advisor {

// The site's build button when it can be pressed, else the price slots that lack resources.
class AdvisorHighlightBuildingBuild final : public AdvisorActionBase {
public:
    explicit AdvisorHighlightBuildingBuild(float duration) : _duration(duration) { DebugLog.emplace(); }

    Task<bool> Execute(CancellationToken token) override;

private:
    float _duration;
};

// What stands between the building and its next level.
class AdvisorHighlightBuildingLevelUp final : public AdvisorActionBase {
public:
    Task<bool> Execute(CancellationToken token) override;
};

// What stands between one upgrade and its next stage, with its button if asked.
class AdvisorHighlightBuildingUpgrade final : public AdvisorActionBase {
public:
    AdvisorHighlightBuildingUpgrade(std::string upgradeId, bool withButton)
        : _upgradeId(std::move(upgradeId)), _withButton(withButton) {}
    AdvisorHighlightBuildingUpgrade(const city::BuildingUpgradeConfig& upgrade, bool withButton);

    Task<bool> Execute(CancellationToken token) override;

private:
    std::string _upgradeId;
    bool _withButton;
};

// The main process panel, and says so on the bus.
class AdvisorHighlightBuildingProduction final : public AdvisorActionBase {
public:
    explicit AdvisorHighlightBuildingProduction(float duration) : _duration(duration) {}

    Task<bool> Execute(CancellationToken token) override;

private:
    float _duration;
};

class AdvisorHighlightCitizenAssign final : public AdvisorActionBase {
public:
    explicit AdvisorHighlightCitizenAssign(float duration) : _duration(duration) {}

    Task<bool> Execute(CancellationToken token) override;

private:
    float _duration;
};

// The quest book's first Go button that shows.
class AdvisorHighlightQuestGo final : public AdvisorActionBase {
public:
    explicit AdvisorHighlightQuestGo(float duration) : _duration(duration) {}

    Task<bool> Execute(CancellationToken token) override;

private:
    float _duration;
};

// The quest book's first Claim button that shows.
class AdvisorHighlightQuestTakeReward final : public AdvisorActionBase {
public:
    explicit AdvisorHighlightQuestTakeReward(float duration) : _duration(duration) {}

    Task<bool> Execute(CancellationToken token) override;

private:
    float _duration;
};

// Opens a hero's window, unless one is open.
class AdvisorOpenHeroUI final : public AdvisorActionBase {
public:
    AdvisorOpenHeroUI(std::string cityId, std::string heroId)
        : _cityId(std::move(cityId)), _heroId(std::move(heroId)) {}

    Task<bool> Execute(CancellationToken token) override;

private:
    std::string _cityId;
    std::string _heroId;
};

// Marks every map entity that the selector finds, with an arrow and a passing highlight if asked, and leaves the
// camera where it is. Done one frame later, also when nothing is found; not done without a selector.
class AdvisorHighlightAdventureTag final : public AdvisorActionBase {
public:
    AdvisorHighlightAdventureTag(std::string cityId, std::optional<adventure::TagSelector> tagSelector, bool arrow,
                                 bool highlight)
        : _cityId(std::move(cityId)), _tagSelector(std::move(tagSelector)), _arrow(arrow), _highlight(highlight) {}

    Task<bool> Execute(CancellationToken token) override;

private:
    std::string _cityId;
    std::optional<adventure::TagSelector> _tagSelector;
    bool _arrow;
    bool _highlight;
};

} // namespace ember::advisor
