#pragma once

#include "engine/canvas/RectTransform.h"

namespace ember::inline engine {

class Camera;

// In the order in which they are drawn.
enum class CanvasSpace {
    World,   // a flat object in the scene, as large as its RectTransform
    Camera,  // covers the screen, and stands in front of a camera so that its world positions mean something
    Overlay, // covers the screen; world positions are pixels
};
DESCRIBE_ENUM(CanvasSpace, World, Camera, Overlay);

// Draws the graphics below it in hierarchy order, and lets the pointer hit them.
// The outermost canvas decides the space and the scale, and drives its object's transform. One nested in another
// only matters if it overrides the sorting: its part is then lifted out of the order, and out of any clip mask.
class Canvas : public CanvasComponent {
public:
    // Camera space without a camera acts as an overlay.
    CanvasSpace Space() const { return Root().SpaceAsRoot(); }
    // For a world-space canvas, the main camera unless another was given.
    Camera* GetCamera() const { return Root().CameraAsRoot(); }
    // The same for a canvas known to be a root, without the climb to the top of the scene that finds the root.
    CanvasSpace SpaceAsRoot() const;
    Camera* CameraAsRoot() const;
    void SetCameraSpace(Camera& camera, float planeDistance);

    // Higher is drawn later. Of two equal root canvases, the one enabled last is on top.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool overrideSorting) { _overrideSorting = overrideSorting; }
    void SetReceivesPointer(bool receivesPointer) { _receivesPointer = receivesPointer; }

    bool IsRoot() const { return &Root() == this; }
    Canvas& Root() const;
    // Pixels per canvas unit: the largest scale at which the root's reference size still fits the screen.
    float ScaleFactor() const;

    // For a root canvas: follows the screen and the camera.
    void FitToScreen();
    Mat4 CanvasToClip();

    void Affect(CanvasState& state) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

    CanvasSpace _space = CanvasSpace::Overlay;
    Handle<Camera> _camera;
    float _planeDistance = 1;
    Vec2 _referenceSize{0}; // zero: a unit is a pixel
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    bool _receivesPointer = true;
    DESCRIBE(Canvas, CanvasComponent, _space, _camera, _planeDistance, _referenceSize, _sortingOrder, _overrideSorting,
             _receivesPointer);

    bool _drivesTransform = false;
    mutable Canvas* _root = nullptr;
    mutable uint64_t _rootVersion = 0; // the hierarchy's version when `_root` was found
};

// Fades, disables or lets the pointer through everything below it. Nested groups multiply. One that is not
// interactable still stops the pointer, but nothing at or below it answers: no press, drag or wheel.
class CanvasGroup : public CanvasComponent {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // While off, the pointer hits what lies behind.
    bool BlocksPointer() const { return _blocksPointer; }
    void SetBlocksPointer(bool blocksPointer) { _blocksPointer = blocksPointer; }

    // With this set, the groups above do not count for interaction: a layer that keeps rules of its own stays
    // interactable under a screen that is held still.
    bool IgnoresParentGroups() const { return _ignoreParentGroups; }

    // False when a group at or above the object is not interactable, up to one that ignores the groups above it.
    static bool AllowsInteraction(const SceneObject& object);

    void Affect(CanvasState& state) override;

private:
    void OnFieldsChanged() override {}

    float _alpha = 1;
    bool _interactable = true;
    bool _blocksPointer = true;
    bool _ignoreParentGroups = false;
    DESCRIBE(CanvasGroup, CanvasComponent, _alpha, _interactable, _blocksPointer, _ignoreParentGroups);
};

// Nothing at or below this object is drawn or hit outside its rectangle. A rotated mask clips to its bounds.
class ClipMask : public CanvasComponent {
public:
    void Affect(CanvasState& state) override;

private:
    Edges _margin; // negative to leave room for shadows or a scroll thumb
    DESCRIBE(ClipMask, CanvasComponent, _margin);
};

} // namespace ember::inline engine
