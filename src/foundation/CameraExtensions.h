#pragma once

#include "engine/Math.h"

namespace ember::inline engine {
class Camera;
}

namespace ember::inline foundation::CameraExtensions {

// The orthographic size that shows that width on a screen of 4:3.
inline float CalculateOrtographicSize(float width) {
    return width * 0.75f * 0.5f;
}

// The width and height in view, as if the screen were held upright.
Vec2 GetOrthoSize(const Camera& camera);
// What a camera that looks along z has in view; it has no depth.
Bounds OrthographicBounds(const Camera& camera);
// Scales a field of view that was chosen for one aspect to the camera's own.
void CalcFOV(Camera& camera, float defaultFov, float aspect);

} // namespace ember::inline foundation::CameraExtensions
