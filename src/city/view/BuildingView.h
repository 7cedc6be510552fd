#pragma once

#include "base/Event.h"
#include "base/Task.h"
#include "city/root/WorldEntity.h"
#include "city/view/BuildingViewSettings.h"
#include "engine/assets/AssetRef.h"

namespace ember::inline engine {
class Template;
}

namespace ember::city {

class BuildingConfig;
class BuildingLayout;
class BuildingLevelView;
class BuildingStructureBase;
class BaseCityWidget;
class BuildingViewModel;
class CityResourceConfig;
class InteractableObjectId;
class InteractableObjectView;
class InteractableObjectViewModel;
class PropsObjectView;
struct LayoutSpot;

// The kind of world entity that a tap on a building finds.
class IBuildingEntity : public IWorldEntity {
public:
    virtual const BuildingConfig* GetBuildingConfig() const = 0;

protected:
    ~IBuildingEntity() = default;
};

// The place over a building where the stock of a resource is shown.
struct ResourceWidgetInfo {
    const CityResourceConfig* Resource = nullptr;
    Handle<SceneObject> Pivot;
    DESCRIBE(ResourceWidgetInfo, void, Resource, Pivot);
};

// One building in the scene. It shows the look of the building's stage or level, and holds the views of its objects.
// It lives as long as the scene, and so a little longer than the city's simulation.
class BuildingView final : public Component, public IBuildingEntity, public IPivotProvider {
public:
    // Once, when `Initialize` has finished.
    Event<const std::shared_ptr<BuildingViewModel>&> OnSetViewModel;

    // Makes this the view of that building: each of its objects and props gets a copy of the child named after it.
    // So do the outdoor objects that work for it, whose spots are in its parent's space.
    void Assign(const BuildingConfig& config, const BuildingLayout& layout,
                const std::vector<const LayoutSpot*>& outdoorSpots = {});
    // Ends when the building and its objects are on show.
    Task<> Initialize(std::shared_ptr<BuildingViewModel> viewModel, BuildingViewHighlightSettings highlightSettings);

    // All three are null at first.
    const BuildingConfig* GetBuildingConfig() const override { return _buildingConfig; }
    const BuildingStructureBase* BuildingStructure() const;
    const std::shared_ptr<BuildingViewModel>& ViewModel() const { return _viewModel; }

    const std::vector<Handle<InteractableObjectView>>& InteractableObjectViews() const {
        return _interactableObjectViews;
    }
    const std::vector<Handle<PropsObjectView>>& PropsObjectViews() const { return _propsObjectViews; }
    // Empty for null, and for an object that it does not show.
    Handle<InteractableObjectView> GetInteractableObject(const InteractableObjectViewModel* viewModel) const;
    // The building works, the scaffolding and the levels.
    std::vector<AssetKey> GetAllViews() const;

    SceneObject& GetSceneObject() const override { return Owner(); }
    Vec3 WorldPosition() const override { return Owner().Position(); }
    PivotList Pivots() const override;

    // Empty while no look is on show.
    Handle<SceneObject> BuildingWidgetLocator() const;
    // The widgets that float over it: its own, and the stock of each resource it keeps.
    const std::vector<Handle<BaseCityWidget>>& Widgets() const { return _widgets; }
    void AddWidget(Handle<BaseCityWidget> widget) { _widgets.push_back(std::move(widget)); }
    std::vector<ResourceWidgetInfo> GetResourceWidgets() const;
    bool ShowReadyToBuildTooltip() const { return _showReadyToBuildTooltip; }

    // For the stage that the building is in.
    const CameraFocusConfig& GetCameraFocusConfig() const;
    Vec3 CameraOffsetOnFocusZoom() const;
    Vec3 CameraOffsetOnFocusWithoutZoom() const;
    float ZoomOnCameraFocus() const { return GetCameraFocusConfig().ZoomOnCameraFocus(); }
    // The mean camera offset of the objects that were flashing at the last change.
    Vec3 UpgradingPropsCameraOffset() const { return _upgradingPropsCameraOffset; }
    void SetUpgradingPropsCameraOffset(Vec3 offset) { _upgradingPropsCameraOffset = offset; }

private:
    struct Stage {
        AssetKey Look;
        Vec3 Position{0};
        Quat Rotation{1, 0, 0, 0};
    };

    void OnLateUpdate() override;
    void OnDestroy() override;
    void OnBuildingStateChanged() { _isBuildingStateChanged = true; }
    void OnPropsUpgradingChanged() { _isPropsUpgradingChanged = true; }

    void InitializeHero();
    Stage CurrentStage() const;
    Task<> TryUpdateView(bool animate);
    Task<> UpdateLevelUpView(bool animate);
    Handle<BuildingLevelView> ShowLook(const Asset& look, bool animate, Vec3 position = {}, Quat rotation = {},
                                       const Template* stage = nullptr);
    void ReportUpgradingProps();

    // These are in BuildingViewObjects.cpp.
    Task<> InitializeInteractableObjects();
    Task<> InitializePropsObjects();

    const Template* _levelViewTemplate = nullptr;
    // The scaffolding's own, which a cutscene may hide; without one it stands in the levels'.
    const Template* _levelUpViewTemplate = nullptr;
    AssetKey _notBuiltViewAssetRef;
    AssetKey _readyToBuildViewAssetRef;
    AssetKey _constructionViewAssetRef;
    Handle<SceneObject> _constructionViewLocator;
    AssetKey _levelUpViewAssetRef;
    std::vector<AssetKey> _levelViewAssetRefs;
    std::vector<const InteractableObjectId*> _interactableObjectsWithoutView;
    std::vector<ResourceWidgetInfo> _resourceWidgets;
    std::vector<Handle<BaseCityWidget>> _widgets;
    std::optional<CameraFocusConfig> _notBuiltCameraConfig;
    std::optional<CameraFocusConfig> _constructionCameraConfig;
    CameraFocusConfig _builtCameraConfig;
    Handle<SceneObject> _middlePivot;
    Handle<SceneObject> _topPivot;
    bool _showReadyToBuildTooltip = true;
    DESCRIBE(BuildingView, Component, _levelViewTemplate, _levelUpViewTemplate, _notBuiltViewAssetRef,
             _readyToBuildViewAssetRef, _constructionViewAssetRef, _constructionViewLocator, _levelUpViewAssetRef,
             _levelViewAssetRefs, _interactableObjectsWithoutView, _resourceWidgets, _notBuiltCameraConfig,
             _constructionCameraConfig, _builtCameraConfig, _middlePivot, _topPivot, _showReadyToBuildTooltip);

    const BuildingConfig* _buildingConfig = nullptr;
    std::vector<Handle<InteractableObjectView>> _interactableObjectViews;
    std::vector<Handle<PropsObjectView>> _propsObjectViews;
    std::shared_ptr<BuildingViewModel> _viewModel;
    BuildingViewHighlightSettings _highlightSettings;

    AssetKey _currentViewReference; // the look asked for last
    Handle<BuildingLevelView> _currentView;
    Handle<BuildingLevelView> _currentLevelUpView;
    std::optional<CancellationSource> _viewCancellationTokenSource;
    std::optional<CancellationSource> _levelUpViewCancellationTokenSource;
    Vec3 _upgradingPropsCameraOffset{0};
    bool _isBuildingStateChanged = false;
    bool _isPropsUpgradingChanged = false;
};

} // namespace ember::city
