#pragma once

#include "engine/canvas/CanvasMesh.h"
#include "engine/canvas/RectTransform.h"

#include <memory>

namespace ember::inline engine {

class CommandBuffer;
class Material;
class RenderTexture;

// Something that a canvas draws in its object's rectangle, and that the pointer can hit. An object has at most one.
// A subclass supplies triangles in PopulateMesh, which is called again only after SetMeshDirty or a change of size.
class Graphic : public CanvasComponent {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color);
    void SetAlpha(float alpha);

    // Whether the pointer hits the rectangle. It does so even where nothing is drawn.
    bool HitTarget() const { return _hitTarget; }
    void SetHitTarget(bool hitTarget) { _hitTarget = hitTarget; }

    // None means the canvas's own material, which batches best.
    // An authored one is shared with all who name it: set a copy before changing its values.
    std::shared_ptr<Material> GetMaterial() const;
    void SetMaterial(std::shared_ptr<Material> material);
    virtual std::shared_ptr<const Material> MaterialForRendering();
    // Whether what its own material draws follows from its mesh and the material's values alone, with nothing that
    // moves by itself (time, a picture drawn into elsewhere), so that a picture of it stays true while they stay the
    // same. The canvas's own material always does.
    virtual bool LooksAsItsValues() const { return false; }
    // Called as a canvas records its draws, before any of them, for each graphic that it draws: one that keeps a
    // picture of its own may draw it into a target of its own here, and then sets `target` again. `toClip` takes the
    // graphic's positions to the target's clip space.
    virtual void RecordOwnTarget(CommandBuffer&, const Mat4& /*toClip*/,
                                 const std::shared_ptr<RenderTexture>& /*target*/) {}

    const CanvasMesh& GetMesh();
    void SetMeshDirty() { _meshDirty = true; }

protected:
    // `mesh` arrives empty.
    virtual void PopulateMesh(CanvasMesh& mesh) = 0;
    void OnFieldsChanged() override;

private:
    Color _color{1, 1, 1, 1};
    bool _hitTarget = true;
    Material* _material = nullptr;
    DESCRIBE(Graphic, CanvasComponent, _color, _hitTarget, _material);

    std::shared_ptr<Material> _ownMaterial; // set in code, and so not cloned
    CanvasMesh _mesh;
    Rect _meshRect;
    bool _meshDirty = true;
};

} // namespace ember::inline engine
