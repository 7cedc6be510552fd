#pragma once

#include "city/view/CameraController.h"
#include "foundation/GlobalEventManager.h"

#include <utility>

namespace ember::inline engine {
class Image;
class ScreenToPlaneMap;
class Sprite;
template <class T>
class AssetRef;
} // namespace ember::inline engine

namespace ember::city {

enum class WidgetVisibilityMode { Always, WhenNear, WhenFar };
DESCRIBE_ENUM(WidgetVisibilityMode, Always, WhenNear, WhenFar);

// A piece of interface that floats over a point of the city. `CityWidgets` owns it.
// It never unsubscribes: what it listens to skips it once it is gone, and lives no longer than the city.
class BaseCityWidget : public Component, public ISubscriber<CameraNearZoomChangedEvent> {
public:
    void InitializeVisibility(bool isNearZoom);
    // Without a pivot it stays where it is. `toParent` takes pixels into the parent's space.
    void UpdatePosition(const ScreenToPlaneMap& toParent, const Camera& gameplayCamera);
    Vec2 CachedPosition() const { return _cachedPosition; }
    // Under a piece of the screen that stands over the city, a widget is hidden whatever the zoom.
    void SetCovered(bool covered) {
        if (std::exchange(_covered, covered) != covered)
            UpdateVisibility();
    }
    // Where it is pinned over the city; nothing while that point is not known.
    std::optional<Vec3> PinnedAt() const;
    // How far what it shows rises above that point, in the units of the screen's canvases; 0 while it is hidden.
    virtual float ShownHeight() const;

protected:
    virtual Handle<SceneObject> WidgetPivot() const = 0;
    virtual bool IsVisible(bool isNearZoom) const;
    void UpdateVisibility() { Owner().SetActive(!_covered && IsVisible(_isNearZoom)); }

private:
    void OnEvent(const CameraNearZoomChangedEvent& event) override;

    WidgetVisibilityMode _visibilityMode = WidgetVisibilityMode::Always;
    DESCRIBE(BaseCityWidget, Component, _visibilityMode);

    bool _isNearZoom = false;
    bool _covered = false;
    Vec2 _cachedPosition;
};

// Hides the image when there is no icon.
void ShowIcon(const Handle<Image>& image, const AssetRef<Sprite>& icon);

} // namespace ember::city
