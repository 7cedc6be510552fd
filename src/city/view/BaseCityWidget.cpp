/*
 * Keeps a piece of interface over a point of the city and decides when it shows. Visibility
 * follows from the widget's mode, the last known zoom and whether it is covered; the zoom is given
 * once at the start and then comes by event. Position is separate: the caller passes in the camera
 * and the map into the parent's space for each update.
 */
#include "city/view/BaseCityWidget.h"

#include "engine/assets/AssetRef.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "ui/UIUtils.h"

namespace ember::city {

void BaseCityWidget::InitializeVisibility(bool isNearZoom) {
    _isNearZoom = isNearZoom;
    UpdateVisibility();
    GlobalEventManager::Subscribe(*this);
}

void BaseCityWidget::UpdatePosition(const ScreenToPlaneMap& toParent, const Camera& gameplayCamera) {
    const Handle<SceneObject> pivot = WidgetPivot();
    if (!pivot)
        return;
    const Vec3 projected = gameplayCamera.WorldToScreenPoint(pivot->Position());
    // A point behind the camera projects mirrored and could land on the screen. It is sent to
    // minus the screen's size instead, (-1920, -1080) on a 1920 by 1080 screen. The negated test
    // also catches a depth that is not a number.
    const bool isBehindCamera = !(projected.z > 0);
    // When the map gives no point, both the widget and its cached position keep their last values.
    if (const auto local = toParent(isBehindCamera ? -GetScreen().Size() : Vec2(projected))) {
        _cachedPosition = *local;
        Owner().SetLocalPosition({*local, 0});
    }
}

std::optional<Vec3> BaseCityWidget::PinnedAt() const {
    const Handle<SceneObject> pivot = WidgetPivot();
    return pivot ? std::optional(pivot->Position()) : std::nullopt;
}

float BaseCityWidget::ShownHeight() const {
    return Owner().IsActiveInHierarchy() ? RectTransform::Of(Owner()).Size().y : 0;
}

bool BaseCityWidget::IsVisible(bool isNearZoom) const {
    // WhenFar makes the right side false, so the widget shows exactly when the zoom is not near.
    return _visibilityMode == WidgetVisibilityMode::Always ||
           isNearZoom == (_visibilityMode == WidgetVisibilityMode::WhenNear);
}

void BaseCityWidget::OnEvent(const CameraNearZoomChangedEvent& event) {
    _isNearZoom = event.IsNearZoom;
    UpdateVisibility();
}

void ShowIcon(const Handle<Image>& image, const AssetRef<Sprite>& icon) {
    image->Owner().SetActive(static_cast<bool>(icon));
    if (icon)
        ui::UIUtils::SetSprite(image, icon).Forget();
}

} // namespace ember::city
