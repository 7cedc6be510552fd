#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/PropertyBlock.h"
#include "engine/scene/Component.h"

#include <span>

namespace ember::inline engine {

class Camera;
class Material;

// A component that cameras draw while it is enabled and has a material.
class Renderer : public Component {
public:
    const std::shared_ptr<const Material>& GetMaterial() const { return _material.value; }
    void SetMaterial(std::shared_ptr<const Material> material) { _material.value = std::move(material); }

    // This renderer's own values, which hide the material's. A clone starts without them.
    PropertyBlock& Properties() { return _properties; }
    // Within one queue, lower orders are drawn first. A renderer that takes another object's order has that object's
    // renderer's, read as it is drawn, and its own only while that object has none.
    int SortingOrder() const;
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // A model's nodes take the order of the object that the model is built on, whenever and however that is set.
    void TakeOrderOf(Handle<SceneObject> object) { _orderOf = std::move(object); }

    virtual Bounds WorldBounds() const = 0;
    virtual Geometry GeometryFor(const Camera& camera) = 0;
    // Whether all that it draws lies off a view whose frustum its bounds meet, by what it knows beyond its bounds;
    // `viewProjection` takes the world to the view's clip space.
    virtual bool LiesOutsideView(const Mat4& /*viewProjection*/) const { return false; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Materials are made at run time too, so the renderer shares the ownership. Content gives a key.
    struct SharedMaterial {
        std::shared_ptr<const Material> value;
        bool ReadContent(const JsonValue& json);
    };

    SharedMaterial _material;
    int _sortingOrder = 0;
    Handle<SceneObject> _orderOf;
    DESCRIBE(Renderer, Component, _material, _sortingOrder, _orderOf);

    PropertyBlock _properties;
};

class MeshRenderer : public Renderer {
public:
    const std::shared_ptr<const Mesh>& GetMesh() const { return _mesh.value; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh.value = std::move(mesh); }

    Bounds WorldBounds() const override;
    Geometry GeometryFor(const Camera& camera) override;
    // By its mesh's bounds turned with it, rather than the box round them in the world's axes.
    bool LiesOutsideView(const Mat4& viewProjection) const override;

private:
    // Copied by a clone, and never authored: content uses a ModelInstance.
    struct SharedMesh {
        std::shared_ptr<const Mesh> value;
        bool ReadContent(const JsonValue&) { return false; }
    };

    SharedMesh _mesh;
    DESCRIBE(MeshRenderer, Renderer, _mesh);
};

// A mesh whose vertices follow bones, one for each of its bind poses. For a bone that is missing, the vertices stay in
// the bind pose. Poses are not measured: the bounds leave room for the figure to lie down in any direction.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    const std::vector<Handle<SceneObject>>& Bones() const { return _bones; }
    void SetBones(std::vector<Handle<SceneObject>> bones) { _bones = std::move(bones); }

    Bounds WorldBounds() const override;
    Geometry GeometryFor(const Camera& camera) override;
    // The bones take the vertices out of the mesh's bounds.
    bool LiesOutsideView(const Mat4&) const override { return false; }

private:
    std::vector<Handle<SceneObject>> _bones;
    DESCRIBE(SkinnedMeshRenderer, MeshRenderer, _bones);

    std::vector<Mat4> _pose;
};

} // namespace ember::inline engine
