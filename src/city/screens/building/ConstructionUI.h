/*
 * Declares the sheet that opens on a building site, which takes its building from the model,
 * leaves closing to BuildingSheet, and holds a panel of resource icons that follows the same
 * building by itself.
 */
#pragma once

#include "city/screens/building/BuildingSheet.h"

namespace ember::city {

class CityCore;
class ConstructionInProgressState;
class ConstructionNotStartedState;

struct ConstructionUIModel : ui::UIModel {
    ConstructionUIModel(Handle<CityCore> core, std::shared_ptr<BuildingViewModel> building)
        : Core(std::move(core)), Building(std::move(building)) {}

    Handle<CityCore> Core;
    std::shared_ptr<BuildingViewModel> Building;
};

// What a building will take and give, as icons.
class ProduceResourcesPanel final : public BuildingPanel {
public:
    void Initialize(std::shared_ptr<BuildingViewModel> building);

private:
    void SetRequiredResources();
    void SetResultResources();
    void UpdateVisibility();

    Handle<ui::SimpleListUI> _listRequire;
    Handle<ui::SimpleListUI> _listProduce;
    // Shown only when both lists have something.
    Handle<SceneObject> _arrow;
    DESCRIBE(ProduceResourcesPanel, BuildingPanel, _listRequire, _listProduce, _arrow);
};

// The sheet of a building site: its offer or its countdown, whichever was due when it opened.
class ConstructionUI final : public BuildingSheet {
public:
    // Comes from the not-started state, even while the other state is the one on show.
    Handle<ui::UniversalButton> GetBuildButton() const;

private:
    Task<> InitializeInternal() override;

    void SetState();
    // Runs again when the building's icon changes; null hides the image.
    void SetIcon(const Sprite* sprite);

    Handle<Image> _icon;
    Handle<Image> _glyph;
    // Opening hides one of these two and initializes the other.
    Handle<ConstructionInProgressState> _inProgressState;
    Handle<ConstructionNotStartedState> _notStartedState;
    Handle<ProduceResourcesPanel> _producesPanel;
    DESCRIBE(ConstructionUI, BuildingSheet, _icon, _glyph, _inProgressState, _notStartedState, _producesPanel);
};

} // namespace ember::city
