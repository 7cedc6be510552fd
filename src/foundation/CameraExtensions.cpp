/*
 * Works out how much of the world a camera shows from its settings and the screen's shape.
 */
#include "foundation/CameraExtensions.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace ember::inline foundation::CameraExtensions {

Vec2 GetOrthoSize(const Camera& camera) {
    const Vec2 screen = GetScreen().Size();
    const float height = 2 * camera.OrthographicSize();
    // An orthographic size of 5 on 1080 x 1920 gives 5.625 x 10, and so does 1920 x 1080.
    return {std::min(screen.x, screen.y) / std::max(screen.x, screen.y) * height, height};
}

Bounds OrthographicBounds(const Camera& camera) {
    const Vec2 screen = GetScreen().Size();
    const float height = 2 * camera.OrthographicSize();
    return {camera.Owner().Position(), {screen.x / screen.y * height, height, 0}};
}

void CalcFOV(Camera& camera, float defaultFov, float aspect) {
    // A field of 60 chosen for aspect 1.5 becomes 45 at aspect 2.
    camera.SetFieldOfView(defaultFov * aspect / camera.Aspect());
}

} // namespace ember::inline foundation::CameraExtensions
