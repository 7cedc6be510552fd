/*
 * Keeps a mesh's data together with what is worked out from it: the box round it, a box for each
 * bone and a sign of its shape. Each is computed when first asked for and held until Edit drops it
 * and gives the mesh a new revision. The const methods fill these caches without a lock, so
 * threads must not share a mesh while one may be filled.
 */
#include "engine/render/Mesh.h"

#include "engine/render/Signs.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace ember::inline engine {
namespace {

std::uint64_t NextRevision() {
    // Atomic, so that meshes made on different threads still get different numbers. The first is
    // 1.
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

} // namespace

void MeshData::Clear() {
    positions.clear();
    normals.clear();
    colors.clear();
    for (std::vector<Vec4>& channel : uvs)
        channel.clear();
    boneWeights.clear();
    bindPoses.clear();
    indices.clear();
}

bool MeshData::IsConsistent() const {
    const auto fits = [this](const auto& channel) { return channel.empty() || channel.size() == positions.size(); };
    const auto vertexExists = [this](uint32_t index) { return index < positions.size(); };
    // All four bones must exist, even those of zero weight, so a mesh with bone weights needs at
    // least one bind pose.
    const auto bonesExist = [this](const BoneWeight& weight) {
        return *std::max_element(weight.bones.begin(), weight.bones.end()) < bindPoses.size();
    };
    return fits(normals) && fits(colors) && fits(boneWeights) && std::all_of(uvs.begin(), uvs.end(), fits) &&
           std::all_of(indices.begin(), indices.end(), vertexExists) && std::ssize(bindPoses) <= MaxBones &&
           std::all_of(boneWeights.begin(), boneWeights.end(), bonesExist);
}

Mesh::Mesh(std::string name, MeshData data)
    : _name(std::move(name)), _data(std::move(data)), _revision(NextRevision()) {}

MeshData& Mesh::Edit() {
    _revision = NextRevision();
    // The caches are dropped before the caller writes, so one filled between two writes through
    // the same reference would stay out of date.
    _bounds.reset();
    _boneBounds.reset();
    _shapeSign.reset();
    return _data;
}

const Bounds& Mesh::GetBounds() const {
    if (!_bounds) {
        // Starts from a vertex and not from zero, which would stretch the box to the origin: x of
        // 2 and 5 gives 2 to 5. Without positions it is a box of no size at the origin.
        Vec3 min = _data.positions.empty() ? Vec3(0) : _data.positions.front();
        Vec3 max = min;
        for (const Vec3& position : _data.positions) {
            min = glm::min(min, position);
            max = glm::max(max, position);
        }
        _bounds = Bounds::FromCorners(min, max);
    }
    return *_bounds;
}

std::optional<Bounds> Mesh::PosedBounds(std::span<const Mat4> bones) const {
    if (!_boneBounds) {
        _boneBounds.emplace();
        std::vector<std::optional<Bounds>>& boxes = *_boneBounds;
        for (std::size_t vertex = 0; vertex < _data.boneWeights.size(); ++vertex) {
            const BoneWeight& weight = _data.boneWeights[vertex];
            const float sum = weight.weights.x + weight.weights.y + weight.weights.z + weight.weights.w;
            if (std::abs(sum - 1) > 1e-3f || glm::any(glm::lessThan(weight.weights, Vec4(0)))) {
                // The empty list is kept as the answer, so the vertices are not gone through again
                // until the next Edit.
                boxes.clear();
                break;
            }
            for (int i = 0; i < 4; ++i) {
                // The shader takes the first bone alone when its weight is whole.
                if (weight.weights[i] <= 0 || (i > 0 && weight.weights.x >= 1))
                    continue;
                if (boxes.size() <= weight.bones[i])
                    boxes.resize(weight.bones[i] + 1u);
                // Taken after the resize, which may move the boxes.
                std::optional<Bounds>& box = boxes[weight.bones[i]];
                if (box)
                    box->Encapsulate(_data.positions[vertex]);
                else
                    box = Bounds{_data.positions[vertex], Vec3(0)};
            }
        }
    }
    if (_boneBounds->empty() || _boneBounds->size() > bones.size())
        return std::nullopt;
    std::optional<Bounds> posed;
    for (std::size_t bone = 0; bone < _boneBounds->size(); ++bone) {
        if (const std::optional<Bounds>& box = (*_boneBounds)[bone]) {
            // If two bones weighing 0.75 and 0.25 take a vertex to x = 0 and x = 4, it lands at 1,
            // between them, so the joined boxes hold it.
            const Bounds moved = box->Transformed(bones[bone]);
            if (posed)
                posed->Encapsulate(moved);
            else
                posed = moved;
        }
    }
    return posed;
}

std::uint64_t Mesh::ShapeSign() const {
    if (!_shapeSign) {
        std::uint64_t sign = signs::Mix(_data.positions.size(), _data.indices.size());
        for (const Vec3& position : _data.positions)
            sign = signs::MixBytes(sign, position);
        for (const BoneWeight& weight : _data.boneWeights)
            sign = signs::MixBytes(sign, weight);
        // Two indices share one step, the first in the high half. The bound adds to i because
        // size() - 1 would wrap round for an empty list.
        for (std::size_t i = 0; i + 1 < _data.indices.size(); i += 2)
            sign = signs::Mix(sign, std::uint64_t{_data.indices[i]} << 32 | _data.indices[i + 1]);
        if (_data.indices.size() % 2)
            sign = signs::Mix(sign, _data.indices.back());
        _shapeSign = sign;
    }
    return *_shapeSign;
}

} // namespace ember::inline engine
