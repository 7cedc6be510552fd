#pragma once

#include "city/root/Pivots.h"
#include "city/view/BaseCityWidget.h"
#include "foundation/GlobalEventManager.h"
#include "ui/UiEvents.h"

namespace ember::inline engine {
class Image;
class Slider;
class Sprite;
class Text;
} // namespace ember::inline engine

namespace ember::localization {
class LocalizedText;
}

namespace ember::ui {
class UniversalButton;
}

namespace ember::city {

class BuildingViewModel;
enum class BuildingState : uint32_t;
struct ProcessTime;

// Over a building: its level, the countdown of its works, and a badge when it can grow or has just grown.
// Over an open site: a button once it can be built.
class BuildingWidget final : public BaseCityWidget, public ISubscriber<ui::UIShowEvent> {
public:
    void Initialize(BuildingView& buildingView);
    // Of what it shows, the building's plate or the site's Build, which rise from the point it is pinned at.
    float ShownHeight() const override;

private:
    Handle<SceneObject> WidgetPivot() const override;
    bool IsVisible(bool isNearZoom) const override;
    void OnEvent(const ui::UIShowEvent& event) override;

    void ShowIcons();
    void OnStateChanged(const BuildingState& state, const BuildingState& oldState);
    void OnLevelChanged(const int& level);
    void OnLevelUpTimerChanged(const ProcessTime& timer);
    void OnReadyToBuildIconClick();

    Handle<SceneObject> _builtRoot;
    Handle<Image> _icon;
    Handle<Image> _specIcon;
    Handle<localization::LocalizedText> _levelText;
    Handle<SceneObject> _progressContainer;
    Handle<Text> _progressText;
    Handle<Slider> _progressBar;
    Handle<Image> _statusIcon;
    Handle<SceneObject> _statusIconRoot;
    const Sprite* _statusCompleteSprite = nullptr;
    const Sprite* _statusLevelUpSprite = nullptr;
    Handle<SceneObject> _notBuiltRoot;
    Handle<ui::UniversalButton> _readyToBuildIcon;
    Handle<SceneObject> _progressContainerNotBuilt;
    Handle<Text> _progressTextNotBuilt;
    Handle<Slider> _progressBarNotBuilt;
    DESCRIBE(BuildingWidget, BaseCityWidget, _builtRoot, _icon, _specIcon, _levelText, _progressContainer,
             _progressText, _progressBar, _statusIcon, _statusIconRoot, _statusCompleteSprite, _statusLevelUpSprite,
             _notBuiltRoot, _readyToBuildIcon, _progressContainerNotBuilt, _progressTextNotBuilt, _progressBarNotBuilt);

    Handle<BuildingView> _buildingView;
    std::shared_ptr<BuildingViewModel> _building;
    bool _isLevelUpInProgress = false;
    bool _isReadyToBuild = false;
};

// Just over the highest of the widgets that float over a building: a marker that points down at the building leaves
// its count, its plate, or its Build in sight. Over the top of the building while none shows.
class PivotOverWidgets final : public IPivot, public IPivotOffset {
public:
    explicit PivotOverWidgets(Handle<BuildingView> building) : _building(std::move(building)) {}

    PivotType GetPivotType() const override { return PivotType::Top; }
    std::optional<Vec3> TryGetWorldPosition() const override;
    Vec3 Offset() const override;

private:
    // Between the widget's top and the marker's point.
    static constexpr float Gap = 8;

    const BaseCityWidget* Highest() const;

    Handle<BuildingView> _building;
};

} // namespace ember::city
