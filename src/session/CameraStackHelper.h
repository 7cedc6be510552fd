#pragma once

namespace ember::inline engine {
class Camera;
}

// The stack is the cameras that draw on the screen after the main one. With no main camera both functions do nothing.
namespace ember::session::CameraStackHelper {

enum class Order { City, Ui };

// Makes it an overlay: for the city, beneath the rest of the stack; for the interface, above it.
void AddCamera(Camera* camera, Order order);
// It draws no more.
void RemoveCamera(Camera* camera);

} // namespace ember::session::CameraStackHelper
