#pragma once

#include "ui/UIPopupBase.h"
#include "ui/UiEvents.h"

namespace ember::ui {
class SimpleListUI;
}

namespace ember::city {

class BuildingRuntimeConfig;

// A building whose next level waits for the train's.
struct TrainUnlock {
    std::shared_ptr<const BuildingRuntimeConfig> Building;
    // It has not been built yet.
    bool IsNew = false;
};

struct TrainLevelUpInfoUIModel : ui::UIModel {
    explicit TrainLevelUpInfoUIModel(std::vector<TrainUnlock> unlocks) : Unlocks(std::move(unlocks)) {}

    std::vector<TrainUnlock> Unlocks;
};

class TrainUnlockBuildingSlot final : public Component {
public:
    void Initialize(const TrainUnlock& unlock);

private:
    void LoadIcon(const BuildingRuntimeConfig& building) const;

    Handle<Image> _buildingIcon;
    Handle<localization::LocalizedText> _buildingName;
    Handle<SceneObject> _newIcon;
    Handle<SceneObject> _levelUpIcon;
    Handle<Image> _resourceIcon;
    DESCRIBE(TrainUnlockBuildingSlot, Component, _buildingIcon, _buildingName, _newIcon, _levelUpIcon, _resourceIcon);
};

// Lists what the train's next level unlocks, new buildings last. It stands over the building screen, and goes with it.
class TrainLevelUpInfoUI final : public ui::UIPopupBase, public ISubscriber<ui::UIClosingEvent, ui::UIClosedEvent> {
private:
    Task<> InitializeInternal() override;
    void OnEvent(const ui::UIClosingEvent& event) override;
    void OnEvent(const ui::UIClosedEvent& event) override;

    Handle<ui::SimpleListUI> _list;
    DESCRIBE(TrainLevelUpInfoUI, UIPopupBase, _list);
};

} // namespace ember::city
