#pragma once

#include "city/screens/building/BuildingPanel.h"

// The small panels of a building's screen. Each hides itself for a building that it has nothing to say about.
namespace ember::city {

// The work places, with buttons to fill and to free one.
class AssignCitizensPanel final : public BuildingPanel {
public:
    void Initialize(std::shared_ptr<BuildingViewModel> building);

    const Handle<ui::UniversalButton>& AssignCitizenButton() const { return _assignCitizenButton; }

private:
    void UpdateAssignedWorkers();
    void SetHighlighted(bool highlighted);
    void Assign() const;

    Handle<Text> _assignedCitizensText;
    Handle<ui::UniversalButton> _assignCitizenButton;
    Handle<ui::UniversalButton> _unassignCitizenButton;
    DESCRIBE(AssignCitizensPanel, BuildingPanel, _assignedCitizensText, _assignCitizenButton, _unassignCitizenButton);

    bool _isAssignButtonHighlighted = false;
};

// One bed.
class BuildingDwellerSlot final : public Component {
public:
    void Initialize(bool occupied);

private:
    Handle<Image> _icon;
    const Sprite* _fill = nullptr;
    const Sprite* _empty = nullptr;
    DESCRIBE(BuildingDwellerSlot, Component, _icon, _fill, _empty);
};

class DwellersPanel final : public BuildingPanel {
public:
    void Initialize(std::shared_ptr<BuildingViewModel> building);

private:
    void OnDwellersChanged();

    Handle<ui::SimpleListUI> _citizensList;
    Handle<Text> _citizensCountText;
    DESCRIBE(DwellersPanel, BuildingPanel, _citizensList, _citizensCountText);
};

// How fast the building makes people walk.
class BuffsPanel final : public BuildingPanel {
public:
    struct BuffView {
        Handle<SceneObject> Root;
        Handle<Text> Value;
        DESCRIBE(BuffView, void, Root, Value);
    };

    void Initialize(std::shared_ptr<BuildingViewModel> building);

private:
    void SetMoveSpeed(float multiplier);

    BuffView _moveSpeed;
    DESCRIBE(BuffsPanel, BuildingPanel, _moveSpeed);
};

class OvertimeWorkPanel final : public BuildingPanel {
public:
    void Initialize(std::shared_ptr<BuildingViewModel> building);

    const Handle<ui::ToggleComponent>& Toggle() const { return _toggle; }

private:
    void OnOvertimeChanged(bool overtime);

    Handle<ui::ToggleComponent> _toggle;
    DESCRIBE(OvertimeWorkPanel, BuildingPanel, _toggle);
};

// The watchtower's way out to the expedition.
class OutpostBuildingPanel final : public BuildingPanel {
public:
    void Initialize(std::shared_ptr<BuildingViewModel> building);

private:
    void Go() const;

    Handle<ui::UniversalButton> _goBtn;
    DESCRIBE(OutpostBuildingPanel, BuildingPanel, _goBtn);
};

} // namespace ember::city
