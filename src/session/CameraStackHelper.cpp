/*
 * Keeps overlay cameras in order above the main one by rewriting their draw orders.
 */
#include "session/CameraStackHelper.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>

namespace ember::session::CameraStackHelper {
namespace {

// Cameras that draw into a target, are disabled or share the main camera's order are left out.
std::vector<Camera*> StackOver(const Camera& main) {
    std::vector<Camera*> stack;
    for (const Handle<Camera>& camera : Scenes().FindComponents<Camera>()) {
        if (camera->IsEnabled() && !camera->Target() && camera->DrawOrder() > main.DrawOrder())
            stack.push_back(camera.Get());
    }
    std::ranges::stable_sort(stack, {}, &Camera::DrawOrder);
    return stack;
}

} // namespace

void AddCamera(Camera* camera, Order order) {
    const Camera* main = Camera::Main();
    if (!main || !camera || camera == main)
        return;
    std::vector<Camera*> stack = StackOver(*main);
    // A camera already in the stack is moved, not listed twice.
    std::erase(stack, camera);
    stack.insert(order == Order::City ? stack.begin() : stack.end(), camera);
    camera->SetClear(CameraClear::Depth);
    camera->SetEnabled(true);

    int below = main->DrawOrder();
    // Its old order no longer counts, so the loop gives it the lowest free place. With main at 0
    // and overlays at 1 and 5, a city camera gets 1 and the others 2 and 5; an interface camera
    // gets 6.
    camera->SetDrawOrder(below);
    for (Camera* overlay : stack) {
        below = std::max(overlay->DrawOrder(), below + 1);
        overlay->SetDrawOrder(below);
    }
}

void RemoveCamera(Camera* camera) {
    const Camera* main = Camera::Main();
    if (main && camera && camera->DrawOrder() > main->DrawOrder())
        camera->SetEnabled(false);
}

} // namespace ember::session::CameraStackHelper
