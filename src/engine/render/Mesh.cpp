#include "engine/render/Mesh.h"

#include <algorithm>

namespace ember::inline engine {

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
    const auto bonesExist = [this](const BoneWeight& weight) {
        return *std::max_element(weight.bones.begin(), weight.bones.end()) < bindPoses.size();
    };
    return fits(normals) && fits(colors) && fits(boneWeights) && std::all_of(uvs.begin(), uvs.end(), fits) &&
           std::all_of(indices.begin(), indices.end(), vertexExists) && std::ssize(bindPoses) <= MaxBones &&
           std::all_of(boneWeights.begin(), boneWeights.end(), bonesExist);
}

MeshData& Mesh::Edit() {
    ++_revision;
    _bounds.reset();
    return _data;
}

const Bounds& Mesh::GetBounds() const {
    if (!_bounds) {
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

} // namespace ember::inline engine
