/*
 * Declares the widget that follows one work place, from the view it hangs on to the process whose
 * progress it shows. The callbacks end in Refresh, apart from the one for a finished process,
 * which only plays an effect.
 */
#pragma once

#include "city/view/BaseCityWidget.h"

namespace ember::inline engine {
class Image;
class Slider;
class Sprite;
} // namespace ember::inline engine

namespace ember::ui {
class ResourceAddedFx;
}

namespace ember::city {

class BuildingViewModel;
class InteractableObjectView;
class InteractableObjectViewModel;

// Over a work place: what it makes and how far that has come, or why it stands idle.
class InteractableObjectWidget final : public BaseCityWidget {
public:
    // Must come before the callbacks, which use the object's model unchecked. The object needs to
    // have a process.
    void Initialize(InteractableObjectView& interactableObject);

private:
    Handle<SceneObject> WidgetPivot() const override;
    // False until Initialize has given it a view.
    bool IsVisible(bool isNearZoom) const override;

    void OnProgressChanged();
    void OnLockedChanged(const bool& isLocked);
    void OnResourceChanged();
    void OnProcessFinished();
    void SetProcessActive(bool isActive);
    void Refresh();

    Handle<Slider> _progressBar;
    Handle<Image> _resourceIcon;
    Handle<Image> _statusIcon;
    const Sprite* _noCitizenSprite = nullptr;
    const Sprite* _noSourceResourceSprite = nullptr;
    Handle<SceneObject> _container;
    Handle<ui::ResourceAddedFx> _resourceAddedFx;
    // With the icon of a resource, and without.
    float _normalScale = 1.3f;
    float _smallScale = 1;
    // Refresh shows exactly one of this and the status view.
    Handle<SceneObject> _progressView;
    Handle<SceneObject> _statusView;
    DESCRIBE(InteractableObjectWidget, BaseCityWidget, _progressBar, _resourceIcon, _statusIcon, _noCitizenSprite,
             _noSourceResourceSprite, _container, _resourceAddedFx, _normalScale, _smallScale, _progressView,
             _statusView);

    Handle<InteractableObjectView> _interactableObject;
    std::shared_ptr<InteractableObjectViewModel> _object;
    std::shared_ptr<BuildingViewModel> _building;
    // Stays set between runs, until the object is unlocked.
    bool _isProcessActive = false;
    // Changes only for a process that requires resources.
    bool _isSupplied = true;
};

} // namespace ember::city
