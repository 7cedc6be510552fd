#include "engine/canvas/CanvasOcclusion.h"

#include "engine/canvas/CanvasMesh.h"
#include "engine/render/Mesh.h"

#include <algorithm>

namespace ember::inline engine {
namespace {

// Cutting a part off saves less than the seams that it adds cost below about this many pixels, on software GL. What
// is hidden whole goes, however small.
constexpr float LeastCut = 2048;
// A rectangle is left whole once it would fall into more pieces than this.
constexpr std::size_t MostPieces = 16;

// The four corners of a quad as CanvasMesh lays them out: bottom-left, top-left, top-right, bottom-right, that is an
// upright rectangle whose two triangles share the diagonal from the first corner to the third.
bool IsQuad(const MeshData& data, std::uint32_t at, std::uint32_t end) {
    if (at + 6 > end)
        return false;
    const std::uint32_t* index = &data.indices[at];
    const std::uint32_t a = index[0];
    if (index[1] != a + 1 || index[2] != a + 2 || index[3] != a + 2 || index[4] != a + 3 || index[5] != a)
        return false;
    const Vec3* p = &data.positions[a];
    return p[0].x == p[1].x && p[2].x == p[3].x && p[0].y == p[3].y && p[1].y == p[2].y && p[0].x != p[3].x &&
           p[0].y != p[1].y && p[0].z == p[1].z && p[0].z == p[2].z && p[0].z == p[3].z;
}

// Plain colour that hides what lies under it: no picture, glyph or box edge, and no transparency.
bool IsOpaquePlain(const MeshData& data, std::uint32_t corner) {
    for (std::uint32_t i = corner; i < corner + 4; ++i) {
        const auto shading = static_cast<CanvasShading>(static_cast<int>(data.uvs[2][i].w) % 4);
        if (shading != CanvasShading::Flat || data.uvs[1][i].z > 0 || data.colors[i].a < 1)
            return false;
    }
    return true;
}

// Whether each value changes at a steady rate across the rectangle, as the two triangles interpolate it, so that any
// part of it can be drawn alone with values found the same way. The values that are not interpolated must agree.
bool IsEven(const MeshData& data, std::uint32_t corner) {
    const auto even = [](Vec4 a, Vec4 b, Vec4 c, Vec4 d) {
        const Vec4 scale = Vec4(1) + glm::max(glm::max(glm::abs(a), glm::abs(b)), glm::max(glm::abs(c), glm::abs(d)));
        return glm::all(glm::lessThanEqual(glm::abs(a + c - b - d), 1e-5f * scale));
    };
    const auto* colors = &data.colors[corner];
    const auto color = [&](int i) { return colors[i].ToVec4(); };
    for (int channel = 0; channel < 2; ++channel) {
        const Vec4* uv = &data.uvs[channel][corner];
        if (!even(uv[0], uv[1], uv[2], uv[3]))
            return false;
    }
    const Vec4* flat = &data.uvs[2][corner];
    return even(color(0), color(1), color(2), color(3)) && flat[0] == flat[1] && flat[0] == flat[2] &&
           flat[0] == flat[3];
}

} // namespace

void CanvasOcclusion::Cut(MeshData& data, std::vector<Range>& ranges) {
    FindCovers(data, ranges);
    if (_covers.empty())
        return;
    // The indices before the first quad cut stay where they are, and those between two quads cut move in one run.
    _indices.clear();
    std::uint32_t copied = 0; // the indices before it are in _indices, or were cut
    auto later = _covers.begin();
    for (Range& range : ranges) {
        const std::uint32_t end = range.firstIndex + range.indexCount;
        const auto first = static_cast<std::uint32_t>(_indices.size()) + (range.firstIndex - copied);
        for (std::uint32_t at = range.firstIndex; range.cuttable && at + 2 < end;) {
            while (later != _covers.end() && later->after <= at)
                ++later;
            if (later == _covers.end())
                break;
            if (IsQuad(data, at, end)) {
                CutQuad(data, at, range, later, copied);
                at += 6;
            } else {
                at += 3;
            }
        }
        range.firstIndex = first;
        range.indexCount = static_cast<std::uint32_t>(_indices.size()) + (end - copied) - first;
    }
    if (copied == 0)
        return;
    _indices.insert(_indices.end(), data.indices.begin() + copied, data.indices.end());
    data.indices.swap(_indices);
}

void CanvasOcclusion::FindCovers(const MeshData& data, const std::vector<Range>& ranges) {
    _covers.clear();
    for (const Range& range : ranges) {
        if (!range.cuttable || !range.large)
            continue;
        const std::uint32_t end = range.firstIndex + range.indexCount;
        for (std::uint32_t at = range.firstIndex; at + 2 < end; at += 3) {
            // Most quads are far too small, and are known by the diagonal of their first triangle.
            const std::uint32_t corner = data.indices[at];
            if (data.indices[at + 2] != corner + 2)
                continue;
            const Vec2 diagonal = Vec2(data.positions[corner + 2]) - Vec2(data.positions[corner]);
            if (std::abs(diagonal.x * diagonal.y) * range.pixelsPerUnit < LeastCover || !IsQuad(data, at, end))
                continue;
            const Vec3* p = &data.positions[corner];
            Box box{glm::min(Vec2(p[0]), Vec2(p[2])), glm::max(Vec2(p[0]), Vec2(p[2]))};
            if (range.clip) {
                box.min = glm::max(box.min, range.clip->Min());
                box.max = glm::min(box.max, range.clip->Max());
            }
            const Vec2 size = box.max - box.min;
            if (size.x > 0 && size.y > 0 && size.x * size.y * range.pixelsPerUnit >= LeastCover &&
                IsOpaquePlain(data, corner))
                _covers.push_back({box, p[0].z, range.space, at});
        }
    }
}

// Puts in place of the quad at `at` the pieces of it that no later cover hides, if a cover cuts it.
void CanvasOcclusion::CutQuad(MeshData& data, std::uint32_t at, const Range& range,
                              std::vector<Cover>::const_iterator later, std::uint32_t& copied) {
    const std::uint32_t corner = data.indices[at];
    const Vec3 low = data.positions[corner];
    const Vec3 high = data.positions[corner + 2];
    const Box whole{glm::min(Vec2(low), Vec2(high)), glm::max(Vec2(low), Vec2(high))};
    const auto touches = [&](const Cover& cover) {
        return cover.space == range.space && cover.z == low.z && cover.box.min.x < whole.max.x &&
               whole.min.x < cover.box.max.x && cover.box.min.y < whole.max.y && whole.min.y < cover.box.max.y;
    };
    later = std::find_if(later, _covers.cend(), touches);
    if (later == _covers.end())
        return;
    _pieces.clear();
    _pieces.push_back(whole);
    bool cut = false;
    for (auto cover = later; cover != _covers.end() && _pieces.size() <= MostPieces; ++cover) {
        if (!touches(*cover))
            continue;
        for (std::size_t i = 0, count = _pieces.size(); i < count; ++i) {
            const Box piece = _pieces[i];
            const Box hidden{glm::max(piece.min, cover->box.min), glm::min(piece.max, cover->box.max)};
            const Vec2 size = hidden.max - hidden.min;
            const bool all = hidden.min == piece.min && hidden.max == piece.max;
            if (size.x <= 0 || size.y <= 0 || (!all && size.x * size.y * range.pixelsPerUnit < LeastCut))
                continue;
            // Below and above the hidden part across the whole piece, then left and right of it.
            const Box around[] = {{piece.min, {piece.max.x, hidden.min.y}},
                                  {{piece.min.x, hidden.max.y}, piece.max},
                                  {{piece.min.x, hidden.min.y}, {hidden.min.x, hidden.max.y}},
                                  {{hidden.max.x, hidden.min.y}, {piece.max.x, hidden.max.y}}};
            _pieces[i].max = _pieces[i].min; // emptied, and dropped below
            for (const Box& part : around) {
                if (part.min.x < part.max.x && part.min.y < part.max.y)
                    _pieces.push_back(part);
            }
            cut = true;
        }
        std::erase_if(_pieces, [](const Box& piece) { return piece.min.x >= piece.max.x; });
    }
    if (!cut || (!_pieces.empty() && !IsEven(data, corner)))
        return;
    _indices.insert(_indices.end(), data.indices.begin() + copied, data.indices.begin() + at);
    copied = at + 6;

    // Each value at a point of the rectangle, from the first corner and its two neighbours.
    const Vec2 origin(low);
    const Vec2 span(data.positions[corner + 3].x - low.x, data.positions[corner + 1].y - low.y);
    const auto along = [&](Vec2 point) { return (point - origin) / span; };
    const auto at4 = [&](const Vec4* values, Vec2 st) {
        return values[0] + st.x * (values[3] - values[0]) + st.y * (values[1] - values[0]);
    };
    const Vec4 colors[] = {data.colors[corner].ToVec4(), data.colors[corner + 1].ToVec4(),
                           data.colors[corner + 2].ToVec4(), data.colors[corner + 3].ToVec4()};
    const Vec4 uvs[2][4] = {
        {data.uvs[0][corner], data.uvs[0][corner + 1], data.uvs[0][corner + 2], data.uvs[0][corner + 3]},
        {data.uvs[1][corner], data.uvs[1][corner + 1], data.uvs[1][corner + 2], data.uvs[1][corner + 3]}};
    const Vec4 flat = data.uvs[2][corner];
    for (const Box& piece : _pieces) {
        // In the quad's own order of corners, so that a mirrored quad stays mirrored.
        const bool leftFirst = low.x < high.x;
        const bool bottomFirst = low.y < high.y;
        const Vec2 c0(leftFirst ? piece.min.x : piece.max.x, bottomFirst ? piece.min.y : piece.max.y);
        const Vec2 c2(leftFirst ? piece.max.x : piece.min.x, bottomFirst ? piece.max.y : piece.min.y);
        const Vec2 points[] = {c0, {c0.x, c2.y}, c2, {c2.x, c0.y}};
        const auto base = static_cast<std::uint32_t>(data.positions.size());
        for (const Vec2& point : points) {
            const Vec2 st = along(point);
            data.positions.emplace_back(point, low.z);
            const Vec4 color = at4(colors, st);
            data.colors.push_back({color.r, color.g, color.b, color.a});
            data.uvs[0].push_back(at4(uvs[0], st));
            data.uvs[1].push_back(at4(uvs[1], st));
            data.uvs[2].push_back(flat);
        }
        _indices.insert(_indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    }
}

} // namespace ember::inline engine
