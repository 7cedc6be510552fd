#include "engine/canvas/CanvasBatcher.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

#include <algorithm>
#include <bit>

namespace ember::inline engine {
namespace {

constexpr ShaderId PictureId = "_CanvasPicture";
constexpr ShaderId GlyphsId = "_CanvasGlyphs";
constexpr ShaderId ClipId = "_CanvasClip";
constexpr float GreyedShading = 4;
constexpr float Unclipped = 1e9f;

// What a draw's shader does besides colouring its vertices, one bit for each keyword. Only a draw with a clip
// rectangle tests its pixels against it.
enum Work : std::uint8_t { PictureWork = 1, GlyphWork = 2, BoxWork = 4, GreyWork = 8, ClipWork = 16 };
constexpr ShaderId WorkKeywords[] = {"CANVAS_PICTURES", "CANVAS_GLYPHS", "CANVAS_BOXES", "CANVAS_GREYED",
                                     "CANVAS_CLIPPED"};

// Drawing graphics together saves about as much as this many pixels cost with one kind of work more, on software GL,
// where a draw in the middle of a frame costs little beside the pixels that it shades. A graphics card shades pixels
// far more cheaply, and the interface makes few draws either way.
constexpr float DrawWorth = 4096;

// How many draws back a graphic looks for one to join. A bar's buttons take turns of three or four.
constexpr std::size_t LookBack = 8;

// Whether two rectangles share any point, edges included, so that no pixel can be drawn by both only when not.
bool Touch(const Rect& a, const Rect& b) {
    return a.Min().x <= b.Max().x && b.Min().x <= a.Max().x && a.Min().y <= b.Max().y && b.Min().y <= a.Max().y;
}

// From a vertex as appended: its shading, plus GreyedShading when greyed, and whether a box cuts its triangle.
std::uint8_t WorkOf(float shadingAndGrey, bool boxed) {
    const bool greyed = shadingAndGrey >= GreyedShading;
    const auto shading = static_cast<CanvasShading>(static_cast<int>(shadingAndGrey - (greyed ? GreyedShading : 0)));
    std::uint8_t work = greyed ? GreyWork : 0;
    if (shading == CanvasShading::Textured)
        work |= PictureWork;
    if (shading == CanvasShading::Glyph)
        work |= GlyphWork;
    if (boxed)
        work |= BoxWork;
    return work;
}

void SwitchWork(CommandBuffer& commands, std::uint8_t from, std::uint8_t to) {
    for (std::size_t bit = 0; bit < std::size(WorkKeywords); ++bit) {
        if ((from ^ to) >> bit & 1)
            commands.SetKeyword(WorkKeywords[bit], to >> bit & 1);
    }
}

bool IsInvisible(const CanvasItem& item) {
    if (item.state.alpha <= 0)
        return true;
    if (!item.state.clip)
        return false;
    // Shadows and overflowing text reach a little beyond their rectangle.
    constexpr float Reach = 64;
    const Rect bounds = item.state.BoundsOf(item.graphic->GetRect());
    const Vec2 overlap =
        glm::min(bounds.Max(), item.state.clip->Max()) - glm::max(bounds.Min(), item.state.clip->Min());
    return overlap.x < -Reach || overlap.y < -Reach;
}

// Room for `count` values past the first `used`, over those of the frame before where they reach, so that a mesh filled
// again each frame is not first filled with zeros.
template <typename T>
T* Room(std::vector<T>& values, std::size_t used, std::size_t count) {
    if (values.size() < used + count)
        values.resize(used + count);
    return values.data() + used;
}

// Writes the graphic's vertices and indices past the first `vertexCount` and `indexCount`, and counts them in. What
// its own body hides is left out while that is `opaque`.
void Append(MeshData& data, std::size_t& vertexCount, std::size_t& indexCount, const CanvasMesh& mesh,
            const CanvasState& state, bool opaque) {
    const std::size_t count = mesh.vertices.size();
    Vec3* positions = Room(data.positions, vertexCount, count);
    Color* colors = Room(data.colors, vertexCount, count);
    Vec4* uvs = Room(data.uvs[0], vertexCount, count);
    Vec4* boxes = Room(data.uvs[1], vertexCount, count);
    Vec4* edges = Room(data.uvs[2], vertexCount, count);
    const Vec3 right(state.toCanvas[0]);
    const Vec3 up(state.toCanvas[1]);
    const Vec3 origin(state.toCanvas[3]);
    const float light = state.brightness;
    for (std::size_t i = 0; i < count; ++i) {
        const CanvasVertex& vertex = mesh.vertices[i];
        const Color& color = vertex.color;
        const float shading = static_cast<float>(vertex.shading) + (state.greyed ? GreyedShading : 0);
        positions[i] = origin + right * vertex.position.x + up * vertex.position.y;
        colors[i] = {color.r * light, color.g * light, color.b * light, color.a * state.alpha};
        uvs[i] = Vec4(vertex.uv, 0, 0);
        boxes[i] = Vec4(vertex.boxPoint, vertex.boxHalfSize);
        edges[i] = Vec4(vertex.edge, vertex.softness, vertex.stroke, shading);
    }
    const std::size_t hidden = opaque ? mesh.hiddenCount : 0;
    const std::size_t hiddenFrom = hidden ? mesh.hiddenFirst : mesh.indices.size();
    std::uint32_t* indices = Room(data.indices, indexCount, mesh.indices.size() - hidden);
    const auto first = static_cast<std::uint32_t>(vertexCount);
    for (std::size_t i = 0; i < hiddenFrom; ++i)
        *indices++ = first + mesh.indices[i];
    for (std::size_t i = hiddenFrom + hidden; i < mesh.indices.size(); ++i)
        *indices++ = first + mesh.indices[i];
    vertexCount += count;
    indexCount += mesh.indices.size() - hidden;
}

} // namespace

CanvasBatcher::CanvasBatcher() : _mesh(std::make_shared<Mesh>("Canvas")) {}

void CanvasBatcher::Record(std::span<const CanvasItem> items, CommandBuffer& commands,
                           const std::shared_ptr<RenderTexture>& target) {
    // Only this batcher fills the mesh: its channels keep their length from the frame before until the graphics have
    // been written over them.
    MeshData& data = _mesh->Edit();
    std::size_t vertexCount = 0;
    std::size_t indexCount = 0;
    _placed.clear();
    _ranges.clear();
    const Canvas* root = nullptr;
    Mat4 toClip(1);
    int space = 0;
    float pixelsPerUnit = 1;
    bool facesScreen = false;
    for (const CanvasItem& item : items) {
        if (std::exchange(root, item.root) != item.root) {
            if (const Mat4 next = item.root->CanvasToClip(); std::exchange(toClip, next) != next)
                ++space;
            pixelsPerUnit = item.root->ScaleFactor() * item.root->ScaleFactor();
            facesScreen = item.root->SpaceAsRoot() != CanvasSpace::World;
        }
        if (IsInvisible(item))
            continue;
        const CanvasMesh& mesh = item.graphic->GetMesh();
        const auto isTransparent = [](const CanvasVertex& vertex) { return vertex.color.a <= 0; };
        if (std::all_of(mesh.vertices.begin(), mesh.vertices.end(), isTransparent))
            continue;
        std::shared_ptr<const Material> material = item.graphic->MaterialForRendering();
        item.graphic->RecordOwnTarget(commands, toClip * item.state.toCanvas, target);
        const auto firstIndex = static_cast<std::uint32_t>(indexCount);
        Append(data, vertexCount, indexCount, mesh, item.state, !material && item.state.alpha >= 1);
        // The area of the graphic's rectangle on the canvas, which a cover that it draws does not exceed, or is missed.
        const Mat4& toCanvas = item.state.toCanvas;
        const float scale = std::abs(toCanvas[0][0] * toCanvas[1][1] - toCanvas[0][1] * toCanvas[1][0]);
        const Rect& rect = item.graphic->GetRect();
        _ranges.push_back({.firstIndex = firstIndex,
                           .indexCount = static_cast<std::uint32_t>(indexCount - firstIndex),
                           .space = space,
                           .clip = item.state.clip,
                           .pixelsPerUnit = pixelsPerUnit,
                           .cuttable = !material && facesScreen,
                           .large = rect.width * rect.height * scale * pixelsPerUnit >= CanvasOcclusion::LeastCover});
        _placed.push_back({&item, &mesh, std::move(material), toClip});
    }
    data.positions.resize(vertexCount);
    data.colors.resize(vertexCount);
    for (int channel = 0; channel < 3; ++channel)
        data.uvs[channel].resize(vertexCount);
    data.indices.resize(indexCount);
    _occlusion.Cut(data, _ranges);
    for (std::size_t i = 0; i < _placed.size(); ++i)
        Add(_placed[i], _ranges[i]);
    if (_moved)
        GatherPieces();

    _draws.clear();
    for (const Batch& batch : _batches) {
        _draws.push_back({.toClip = batch.toClip,
                          .clip = batch.clip,
                          .picture = batch.picture.get(),
                          .glyphs = batch.glyphs.get(),
                          .work = batch.work,
                          .own = batch.material != _material ? batch.material.get() : nullptr,
                          .changing = batch.changing,
                          .firstIndex = batch.firstIndex,
                          .indexCount = batch.indexCount});
    }
    const CanvasKeeper::Plan plan =
        _batches.empty() ? CanvasKeeper::Plan{} : _keeper.Decide(items.front().root, target, data, _draws);
    if (plan.drawPicture) {
        commands.SetRenderTarget(_keeper.Picture());
        commands.ClearRenderTarget({.background = Color{0, 0, 0, 0}});
        DrawBatches(commands);
        commands.SetRenderTarget(target);
    }
    if (plan.lay)
        _keeper.Lay(commands);
    if (plan.drawDirectly && plan.directlyWithin.empty())
        DrawBatches(commands);
    for (const Rect& box : plan.directlyWithin) {
        commands.SetScissor(box);
        DrawBatches(commands, &box);
    }
    if (!plan.directlyWithin.empty())
        commands.SetScissor(std::nullopt);
    _batches.clear();
    _pieces.clear();
    _moved = false;
}

void CanvasBatcher::DrawBatches(CommandBuffer& commands, const Rect* within) const {
    const Mat4* projection = nullptr;
    std::uint8_t work = 0;
    for (std::size_t i = 0; i < _batches.size(); ++i) {
        const Batch& batch = _batches[i];
        if (within && !_keeper.Reaches(i, *within))
            continue;
        SwitchWork(commands, std::exchange(work, batch.work), batch.work);
        if (!projection || *projection != batch.toClip)
            commands.SetViewProjection(Mat4(1), batch.toClip);
        projection = &batch.toClip;
        commands.SetGlobal(ClipId, batch.clip ? Vec4(batch.clip->Min(), batch.clip->Max())
                                              : Vec4(Vec2(-Unclipped), Vec2(Unclipped)));
        commands.SetGlobal(PictureId, batch.picture);
        commands.SetGlobal(GlyphsId, batch.glyphs);
        commands.DrawMesh(_mesh, Mat4(1), batch.material, 0, {}, {batch.firstIndex, batch.indexCount});
    }
    SwitchWork(commands, work, 0);
}

void CanvasBatcher::Add(const Placed& placed, const CanvasOcclusion::Range& range) {
    if (!_material)
        _material = std::make_shared<Material>(Shader::Find("Canvas"));
    const MeshData& data = _mesh->Edit();
    const std::uint32_t* indices = data.indices.data();
    const Vec3* positions = data.positions.data();
    const Vec4* shadings = data.uvs[2].data();
    const Vec4* boxes = data.uvs[1].data();
    const std::uint8_t clipped = range.clip ? ClipWork : 0;
    const auto workAt = [&](std::uint32_t index) {
        const std::uint32_t vertex = indices[index];
        return static_cast<std::uint8_t>(WorkOf(shadings[vertex].w, boxes[vertex].z > 0) | clipped);
    };

    // Runs of triangles that need the same work, such as a shadow's soft rim and its plain middle, are drawn apart.
    const std::uint32_t last = range.firstIndex + range.indexCount;
    const std::shared_ptr<const Texture>& texture = placed.mesh->texture;
    for (std::uint32_t start = range.firstIndex, end = start; start + 2 < last; start = end) {
        Batch batch{.toClip = placed.toClip,
                    .clip = range.clip,
                    .material = placed.material ? placed.material : _material,
                    .firstIndex = start,
                    .work = workAt(start),
                    .space = range.space,
                    .movable = range.cuttable,
                    .changing = placed.material && !placed.item->graphic->LooksAsItsValues()};
        Vec2 low(Unclipped);
        Vec2 high(-Unclipped);
        for (end = start; end + 2 < last && workAt(end) == batch.work; end += 3) {
            const Vec2 a(positions[indices[end]]);
            const Vec2 b(positions[indices[end + 1]]);
            const Vec2 c(positions[indices[end + 2]]);
            const Vec2 ab = b - a;
            const Vec2 ac = c - a;
            batch.pixels += 0.5f * std::abs(ab.x * ac.y - ab.y * ac.x) * range.pixelsPerUnit;
            low = glm::min(low, glm::min(a, glm::min(b, c)));
            high = glm::max(high, glm::max(a, glm::max(b, c)));
        }
        batch.indexCount = end - start;
        batch.bounds = Rect::FromCorners(low, high);
        if (batch.work & GlyphWork)
            batch.glyphs = texture;
        if (batch.work & PictureWork)
            batch.picture = texture;
        Join(std::move(batch));
    }
}

void CanvasBatcher::Join(Batch&& batch) {
    const Piece piece{_batches.size(), batch.firstIndex, batch.indexCount};
    for (std::size_t back = 0; back < std::min(LookBack, _batches.size()); ++back) {
        const std::size_t earlier = _batches.size() - 1 - back;
        Batch& other = _batches[earlier];
        if (other.TryAbsorb(batch)) {
            other.bounds = Rect::FromCorners(glm::min(other.bounds.Min(), batch.bounds.Min()),
                                             glm::max(other.bounds.Max(), batch.bounds.Max()));
            // Triangles that follow on from the draw's last piece lengthen it, as a graphic's runs of work do.
            if (Piece& last = _pieces.back();
                last.batch == earlier && last.firstIndex + last.indexCount == piece.firstIndex)
                last.indexCount += piece.indexCount;
            else
                _pieces.push_back({earlier, piece.firstIndex, piece.indexCount});
            _moved |= back > 0;
            return;
        }
        if (!batch.movable || !other.movable || other.space != batch.space || Touch(other.bounds, batch.bounds))
            break;
    }
    _pieces.push_back(piece);
    _batches.push_back(std::move(batch));
}

void CanvasBatcher::GatherPieces() {
    std::vector<std::uint32_t>& indices = _mesh->Edit().indices;
    _ends.clear();
    std::uint32_t end = 0;
    for (Batch& batch : _batches) {
        batch.firstIndex = end;
        _ends.push_back(end);
        end += batch.indexCount;
    }
    _gathered.resize(indices.size());
    for (const Piece& piece : _pieces) {
        std::copy_n(indices.begin() + piece.firstIndex, piece.indexCount, _gathered.begin() + _ends[piece.batch]);
        _ends[piece.batch] += piece.indexCount;
    }
    _gathered.resize(end);
    indices.swap(_gathered);
}

bool CanvasBatcher::Batch::TryAbsorb(const Batch& next) {
    const auto clash = [](const auto& a, const auto& b) { return a && b && a != b; };
    if (material != next.material || clip != next.clip || toClip != next.toClip || clash(picture, next.picture) ||
        clash(glyphs, next.glyphs))
        return false;
    const std::uint8_t both = work | next.work;
    const auto extra = [&](std::uint8_t own) { return static_cast<float>(std::popcount<std::uint8_t>(both & ~own)); };
    if (pixels * extra(work) + next.pixels * extra(next.work) > DrawWorth)
        return false;
    work = both;
    pixels += next.pixels;
    changing |= next.changing;
    if (!picture)
        picture = next.picture;
    if (!glyphs)
        glyphs = next.glyphs;
    indexCount += next.indexCount;
    return true;
}

} // namespace ember::inline engine
