/*
 * Holds a graphic's colour, material and cached mesh. A new colour or changed fields mark the mesh
 * dirty, and GetMesh rebuilds it when next asked, so several changes cost one rebuild.
 */
#include "engine/canvas/Graphic.h"

#include "engine/render/Material.h"

namespace ember::inline engine {

void Graphic::SetColor(Color color) {
    if (color == _color)
        return;
    _color = color;
    SetMeshDirty();
}

void Graphic::SetAlpha(float alpha) {
    SetColor(_color.WithAlpha(alpha));
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    // GetMaterial prefers the authored material, so it must go before the new one, or none, can
    // take effect.
    _material = nullptr;
    _ownMaterial = std::move(material);
}

std::shared_ptr<Material> Graphic::GetMaterial() const {
    return _material ? SharedFrom(_material) : _ownMaterial;
}

std::shared_ptr<const Material> Graphic::MaterialForRendering() {
    return GetMaterial();
}

const CanvasMesh& Graphic::GetMesh() {
    const Rect rect = GetRect();
    if (_meshDirty || rect != _meshRect) {
        // Cleared before populating, so that a SetMeshDirty made meanwhile holds for the next
        // call.
        _meshDirty = false;
        _meshRect = rect;
        _mesh.Clear();
        PopulateMesh(_mesh);
    }
    return _mesh;
}

void Graphic::OnFieldsChanged() {
    CanvasComponent::OnFieldsChanged();
    SetMeshDirty();
}

} // namespace ember::inline engine
