#pragma once

#include "city/root/TapHandler.h"

namespace ember::city {

class CityCore;

namespace InputUtils {

inline constexpr float MaxDistance = 400;

// What a ball of that radius meets along the ray, nearest first.
std::vector<Handle<IInteractableEntity>> TryRaycastInteractable(const Ray& ray, float radius);
// What a finger on the ray taps: the first thing of the land that the ray itself meets, or else the nearest thing
// within a finger's width of it. Empty when there is nothing.
Handle<IInteractableEntity> FindTapped(const Ray& ray);

} // namespace InputUtils

// Turns a short press on the city into one reaction: that of the nearest thing under it as it came down, or else of
// the world.
// The city's root owns it. Drags are the camera's business.
class InputController {
public:
    explicit InputController(CityCore& core);

    void Update();
    // As if it had been tapped, but with no word to the world when nobody takes it. True when somebody did.
    bool TryTapEntity(const IInteractableEntity& entity);
    // Of the last touch, over the interface or not.
    Vec2 LastInputPosition() const { return _lastInputPosition; }

private:
    // What the last press came down on, if anything takes it.
    bool TapPressedEntity();

    CityCore& _core;
    std::vector<std::unique_ptr<ITapHandler>> _tapHandlers;
    Vec2 _lastInputPosition;
    Vec2 _startInputPosition;
    bool _canBeTap = false;
    Handle<IInteractableEntity> _pressed;
};

} // namespace ember::city
