#pragma once

#include "base/Task.h"
#include "city/view/BuildingViewSettings.h"
#include "engine/assets/AssetRef.h"
#include "engine/scene/Component.h"

// The things in a building that change on their own: beds, work places, decorations.
namespace ember::inline reactive {
template <class T>
class IObservableProperty;
}

namespace ember::city {

class BuildingConfig;
class BuildingUpgradeConfig;
class BuildingViewModel;
class CitizenAnimationConfigBase;
class InteractableObjectViewModel;
class PropsObjectIdBase;
class PropsObjectViewModel;

// One of an object's looks, and the levels at which it is shown and flashed. Content may write just the look.
struct PropsObjectViewAssetRef {
    AssetKey AssetRef;
    int MinUpgradeLevel = 0;
    int MinBuildingLevel = 0;
    // The upgrade levels that flash it, both included.
    int MinHighlightUpgradeLevel = 0;
    int MaxHighlightUpgradeLevel = 0;
    DESCRIBE(PropsObjectViewAssetRef, void, AssetRef, MinUpgradeLevel, MinBuildingLevel, MinHighlightUpgradeLevel,
             MaxHighlightUpgradeLevel);

    bool ReadContent(const JsonValue& json);
};

// Marks a light effect in a look, which the flashing copy goes without.
class CityLightVFX final : public Component {
    DESCRIBE(CityLightVFX, Component);
};

// Shows the look that fits its building's level and its upgrade's, and flashes a copy when either changes.
// It belongs to a building's view, which tells it what it stands for.
class PropsObjectViewBase : public Component {
public:
    static constexpr int NoLevel = -1;

    // Makes this the view of `id`, following the upgrade of that building which it names.
    void Assign(const PropsObjectIdBase& id, const BuildingConfig& building);

    // Null until it is assigned.
    const PropsObjectIdBase* Id() const { return _id; }
    // Whether the present levels are ones that flash it.
    bool IsUpgradingAtNow() const { return _isUpgradingAtNow; }
    Vec2 CameraOffsetOnFocus() const { return _cameraOffsetOnFocus; }
    std::vector<AssetKey> GetAllViews() const;

    // Shows what fits now, without waiting for the end of the frame.
    Task<> LoadView();

    // Both give an empty key when no look fits.
    AssetKey DetectSuitableView(bool active, int upgradeLevel, int buildingLevel) const;
    AssetKey DetectSuitableHighlightView(int upgradeLevel, int buildingLevel) const;

protected:
    // Ends when the first looks are on show.
    Task<> Follow(const BuildingViewModel& building, const IObservableProperty<bool>& active,
                  const BuildingViewHighlightSettings& highlightSettings, Action onUpgradeChanged);

private:
    // A look on show, and the one asked for last, which may still be loading.
    struct Slot {
        AssetKey Reference;
        Handle<SceneObject> Instance;
        AssetKey Wanted;
    };

    void OnLateUpdate() override;
    void OnDestroy() override;

    void FollowUpgrade(const BuildingViewModel& building);
    void LoadViewRequest() { _loadViewRequest = true; }
    Task<> UpdateView(AssetKey reference);
    Task<> UpdateHighlightView(AssetKey reference);
    // Gives the instance if this call made one.
    Task<Handle<SceneObject>> Replace(Slot* slot, AssetKey reference);
    void DressHighlight(SceneObject& copy) const;
    void FadeHighlight();

    std::string _upgradeName;
    std::vector<PropsObjectViewAssetRef> _viewAssetRefs;
    Vec2 _cameraOffsetOnFocus{0};
    DESCRIBE(PropsObjectViewBase, Component, _upgradeName, _viewAssetRefs, _cameraOffsetOnFocus);

    const PropsObjectIdBase* _id = nullptr;
    const BuildingUpgradeConfig* _upgradeConfig = nullptr;
    Handle<const IObservableProperty<bool>> _active;
    Handle<const IObservableProperty<int>> _buildingLevel;
    Handle<const IObservableProperty<int>> _upgradeLevel;
    Action _onUpgradeChangedCallback;

    Slot _currentView;
    Slot _currentHighlightView;
    BuildingViewHighlightSettings _highlightSettings;
    std::shared_ptr<Material> _highlightMaterial;
    float _highlightTime = 0; // what remains of the flash, from 1 down to 0
    bool _isUpgradingAtNow = false;
    bool _loadViewRequest = false;
};

// A thing that is only looked at.
class PropsObjectView final : public PropsObjectViewBase {
public:
    Task<> Initialize(const BuildingViewModel& building, std::shared_ptr<PropsObjectViewModel> viewModel,
                      const BuildingViewHighlightSettings& highlightSettings, Action onUpgradeChanged);

    const std::shared_ptr<PropsObjectViewModel>& ViewModel() const { return _viewModel; }

private:
    DESCRIBE(PropsObjectView, PropsObjectViewBase);

    std::shared_ptr<PropsObjectViewModel> _viewModel;
};

// Whether and how a widget shows the work at an object.
class InteractableObjectWidgetConfig {
public:
    bool ShowWidget() const { return _showWidget; }
    bool ShowResourceIcon() const { return _showResourceIcon; }
    bool HideWhenNotActive() const { return _hideWhenNotActive; }
    const Handle<SceneObject>& WidgetLocator() const { return _widgetLocator; }
    bool HideWhenLevelingUp() const { return _hideWhenLevelingUp; }

private:
    friend class InteractableObjectView;

    bool _showWidget = false;
    bool _showResourceIcon = false;
    bool _hideWhenNotActive = true;
    bool _hideWhenLevelingUp = true;
    DESCRIBE(InteractableObjectWidgetConfig, void, _showWidget, _showResourceIcon, _hideWhenNotActive,
             _hideWhenLevelingUp);

    Handle<SceneObject> _widgetLocator;
};

// A thing that citizens use. It stands where the citizen does, and faces the same way.
class InteractableObjectView final : public PropsObjectViewBase {
public:
    Task<> Initialize(const BuildingViewModel& building, std::shared_ptr<InteractableObjectViewModel> viewModel,
                      const BuildingViewHighlightSettings& highlightSettings, Action onUpgradeChanged);

    const std::shared_ptr<InteractableObjectViewModel>& ViewModel() const { return _viewModel; }
    const InteractableObjectWidgetConfig& WidgetConfig() const { return _widgetConfig; }
    const Handle<SceneObject>& LookAtTransform() const { return _lookAtTransform; }
    // Empty for an object that is used from wherever the citizen has stopped.
    const Handle<SceneObject>& CitizenAnimationLocator() const { return _citizenAnimationLocator; }

    // Either may be null.
    const CitizenAnimationConfigBase* CitizenProcessAnimation() const { return _citizenProcessAnimation; }
    const CitizenAnimationConfigBase* CitizenPreProcessAnimation() const { return _citizenPreProcessAnimation; }

    // Places in the city view's list of animations, or -1 for none. Both are 0 until the city view sets them.
    int CitizenProcessAnimationIndex() const { return _citizenProcessAnimationIndex; }
    int CitizenPreProcessAnimationIndex() const { return _citizenPreProcessAnimationIndex; }
    void SetCitizenProcessAnimationIndex(int index) { _citizenProcessAnimationIndex = index; }
    void SetCitizenPreProcessAnimationIndex(int index) { _citizenPreProcessAnimationIndex = index; }
    bool HasCitizenProcessAnimation() const { return _citizenProcessAnimationIndex >= 0; }
    bool HasCitizenPreProcessAnimation() const { return _citizenPreProcessAnimationIndex >= 0; }

private:
    void FindAnchors();

    const CitizenAnimationConfigBase* _citizenProcessAnimation = nullptr;
    const CitizenAnimationConfigBase* _citizenPreProcessAnimation = nullptr;
    InteractableObjectWidgetConfig _widgetConfig;
    DESCRIBE(InteractableObjectView, PropsObjectViewBase, _citizenProcessAnimation, _citizenPreProcessAnimation,
             _widgetConfig);

    std::shared_ptr<InteractableObjectViewModel> _viewModel;
    Handle<SceneObject> _lookAtTransform;
    Handle<SceneObject> _citizenAnimationLocator;
    int _citizenProcessAnimationIndex = 0;
    int _citizenPreProcessAnimationIndex = 0;
};

} // namespace ember::city
