#pragma once

#include "engine/Math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ember::inline engine {

struct BoneWeight {
    Vec4 weights{1, 0, 0, 0};
    std::array<std::uint8_t, 4> bones{};
};

// Triangles, clockwise as seen from the front. Every channel is empty or as long as Positions.
// Shaders read the channels as aPosition, aNormal, aColor (white when absent) and aUv0 to aUv3.
struct MeshData {
    static constexpr int UvChannels = 4;
    static constexpr int MaxBones = 32;

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Color> colors;
    std::array<std::vector<Vec4>, UvChannels> uvs;
    std::vector<BoneWeight> boneWeights;
    std::vector<Mat4> bindPoses; // From the mesh's space to each bone's.
    std::vector<std::uint32_t> indices;

    // Keeps the memory, so a mesh that is filled every frame stops allocating.
    void Clear();
    // Whether the channels agree in length and every index and bone exists.
    bool IsConsistent() const;
};

// A part of a mesh's index list. The default is all of it.
struct IndexRange {
    std::uint32_t first = 0;
    std::uint32_t count = UINT32_MAX;
};

// Geometry that can be drawn. Held by shared_ptr; the device copies it again when it is drawn after an Edit.
class Mesh {
public:
    explicit Mesh(std::string name, MeshData data = {});

    const std::string& Name() const { return _name; }
    const MeshData& Data() const { return _data; }
    int TriangleCount() const { return static_cast<int>(_data.indices.size() / 3); }

    // Call it again for each change: the reference is not to be kept.
    MeshData& Edit();
    // Unlike any other mesh's, so that a mesh made where another was freed is not taken for it.
    std::uint64_t Revision() const { return _revision; }

    // The box round the positions, unless SetBounds has been called since the last Edit.
    const Bounds& GetBounds() const;
    void SetBounds(const Bounds& bounds) { _bounds = bounds; }
    // Drawn skinned with `bones`, from its space to the world by the bones' indices: the box round its posed
    // vertices. Each vertex lies among the places that its bones take it to, each box round the vertices that a bone
    // moves taken by that bone; nothing when a vertex's weights do not sum to one or a bone is missing.
    std::optional<Bounds> PosedBounds(std::span<const Mat4> bones) const;
    // A sign of its shape (its positions, bone weights and indices: what places its pixels), which tells, but for
    // chance, when two meshes or two revisions of one differ in it. Worked out once a revision.
    std::uint64_t ShapeSign() const;

private:
    std::string _name;
    MeshData _data;
    std::uint64_t _revision;
    mutable std::optional<Bounds> _bounds;
    // By bone, the box round the vertices that it moves, in the mesh's space; none, when the weights do not blend.
    mutable std::optional<std::vector<std::optional<Bounds>>> _boneBounds;
    mutable std::optional<std::uint64_t> _shapeSign;
};

// What a renderer hands over for one draw: a mesh, where it stands and, for a skinned one, its bones.
struct Geometry {
    std::shared_ptr<const Mesh> mesh;
    Mat4 objectToWorld{1};
    std::span<const Mat4> bones;
};

} // namespace ember::inline engine
