#include "engine/canvas/CanvasKeeper.h"

#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Signs.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace ember::inline engine {
namespace {

using signs::Mix;
using signs::MixBytes;

constexpr ShaderId PictureId = "_MainTex";
// More records a frame than any screen makes; the one used longest ago goes first.
constexpr std::size_t MostSlots = 8;
// A slot not drawn for this many records, such as a closed popup's, lets its picture go.
constexpr std::uint64_t SlotLifetime = 600;
// Laying the picture costs a little for every pixel laid and the cells drawn directly as before; below this share of
// the cells that hold something, it is not worth a target switch.
constexpr float LeastShareLaid = 0.25f;
} // namespace

struct CanvasKeeper::Slot {
    const void* key = nullptr;
    std::weak_ptr<RenderTexture> target;
    int width = 0;
    int height = 0;
    std::uint64_t records = 0;               // how many frames it has drawn
    std::uint64_t lastUsed = 0;              // the keeper's count of records when it was last drawn
    CellSigns cells{CellSize};               // of what is drawn over each cell; zero for nothing
    std::vector<std::uint64_t> pictureSigns; // what the picture holds
    std::vector<std::uint8_t> ages;          // frames that each cell has stayed the same, up to RestingFrames
    std::shared_ptr<RenderTexture> picture;

    bool Resting(std::size_t cell) const { return cells.Of(cell) != 0 && ages[cell] >= RestingFrames; }
};

CanvasKeeper::CanvasKeeper() : _laying(std::make_shared<Mesh>("Kept canvas")) {}

CanvasKeeper::~CanvasKeeper() = default;

const std::shared_ptr<RenderTexture>& CanvasKeeper::Picture() const {
    return _current->picture;
}

CanvasKeeper::Slot& CanvasKeeper::SlotFor(const void* key, const std::shared_ptr<RenderTexture>& target) {
    std::erase_if(_slots, [&](const std::unique_ptr<Slot>& slot) { return slot->lastUsed + SlotLifetime < _frame; });
    auto found = std::ranges::find_if(
        _slots, [&](const std::unique_ptr<Slot>& slot) { return slot->key == key && slot->target.lock() == target; });
    if (found == _slots.end()) {
        if (_slots.size() >= MostSlots) {
            found =
                std::ranges::min_element(_slots, {}, [](const std::unique_ptr<Slot>& slot) { return slot->lastUsed; });
            *found = std::make_unique<Slot>();
        } else {
            found = _slots.insert(_slots.end(), std::make_unique<Slot>());
        }
        (*found)->key = key;
        (*found)->target = target;
    }
    Slot& slot = **found;
    slot.lastUsed = ++_frame;
    if (slot.cells.Fit(target->Width(), target->Height())) {
        slot.width = target->Width();
        slot.height = target->Height();
        slot.pictureSigns.assign(slot.cells.Count(), 0);
        slot.ages.assign(slot.cells.Count(), 0);
        slot.picture.reset();
    }
    return slot;
}

void CanvasKeeper::Sign(Slot& slot, const MeshData& mesh, std::span<const Draw> draws) {
    slot.cells.Clear();
    const std::size_t vertexCount = mesh.positions.size();
    _vertexSigns.resize(vertexCount);
    for (std::size_t i = 0; i < vertexCount; ++i) {
        std::uint64_t sign = MixBytes(0, mesh.positions[i]);
        sign = MixBytes(sign, mesh.colors[i]);
        for (int channel = 0; channel < 3; ++channel)
            sign = MixBytes(sign, mesh.uvs[channel][i]);
        _vertexSigns[i] = sign;
    }

    const Vec2 size(slot.width, slot.height);
    _drawBounds.clear();
    for (const Draw& draw : draws) {
        Vec2 drawLow(size);
        Vec2 drawHigh(0);
        std::uint64_t drawSign = MixBytes(0, draw.toClip);
        drawSign = draw.clip ? MixBytes(drawSign, *draw.clip) : Mix(drawSign, 1);
        drawSign = Mix(Mix(Mix(drawSign, signs::Of(draw.picture)), signs::Of(draw.glyphs)), draw.work);
        // What the batcher cannot see changing is taken to change every frame: a picture drawn into, or a material
        // of a graphic's own.
        if (draw.own)
            drawSign = signs::Of(drawSign, *draw.own);
        const auto drawnInto = [](const Texture* texture) { return dynamic_cast<const RenderTexture*>(texture); };
        if (draw.changing || drawnInto(draw.picture) || drawnInto(draw.glyphs))
            drawSign = Mix(drawSign, slot.records);

        const std::uint32_t end = draw.firstIndex + draw.indexCount;
        for (std::uint32_t at = draw.firstIndex; at + 2 < end; at += 3) {
            std::uint64_t sign = drawSign;
            Vec2 low(size);
            Vec2 high(0);
            bool behind = false;
            for (std::uint32_t corner = at; corner < at + 3; ++corner) {
                const std::uint32_t vertex = mesh.indices[corner];
                sign = Mix(sign, _vertexSigns[vertex]);
                const Vec4 clip = draw.toClip * Vec4(mesh.positions[vertex], 1);
                behind |= clip.w <= 0;
                const Vec2 pixel = (Vec2(clip) / clip.w * 0.5f + 0.5f) * size;
                low = glm::min(low, pixel);
                high = glm::max(high, pixel);
            }
            if (behind) {
                low = Vec2(0);
                high = size;
            }
            // A pixel whose middle the triangle covers lies within its box; one more on each side for rounding.
            const int fromX = std::max(static_cast<int>(std::floor(low.x)) - 1, 0) / CellSize;
            const int fromY = std::max(static_cast<int>(std::floor(low.y)) - 1, 0) / CellSize;
            const int toX = std::min(static_cast<int>(std::ceil(high.x)) + 1, slot.width - 1) / CellSize;
            const int toY = std::min(static_cast<int>(std::ceil(high.y)) + 1, slot.height - 1) / CellSize;
            if (!(low.x < size.x && low.y < size.y && high.x > 0 && high.y > 0))
                continue;
            drawLow = glm::min(drawLow, Vec2(fromX, fromY) * static_cast<float>(CellSize));
            drawHigh = glm::max(drawHigh, Vec2(toX + 1, toY + 1) * static_cast<float>(CellSize));
            slot.cells.Sign({fromX, fromY, toX, toY}, sign);
        }
        _drawBounds.push_back(Rect::FromCorners(drawLow, glm::max(drawLow, drawHigh)));
    }
}

bool CanvasKeeper::Reaches(std::size_t draw, const Rect& box) const {
    return draw >= _drawBounds.size() || _drawBounds[draw].Overlaps(box);
}

CanvasKeeper::Plan CanvasKeeper::Decide(const void* key, const std::shared_ptr<RenderTexture>& target,
                                        const MeshData& mesh, std::span<const Draw> draws) {
    _current = nullptr;
    // Drawn afresh to check what is kept, which is left as it was.
    if (Rendering().DrawsAfresh())
        return {};
    // The picture is read one texel to a pixel, which a target of several samples a pixel has not.
    if (!target || target->Width() <= 0 || target->Height() <= 0 || target->Description().samples > 1)
        return {};
    if (!_material) {
        const std::shared_ptr<const Shader> shader = Shader::Find("Hidden/KeptCanvas");
        if (!shader)
            return {};
        _material = std::make_shared<Material>(shader);
    }
    Slot& slot = SlotFor(key, target);
    _current = &slot;
    Sign(slot, mesh, draws);
    ++slot.records;

    CellSigns& cells = slot.cells;
    std::size_t holding = 0;
    for (std::size_t cell = 0; cell < cells.Count(); ++cell) {
        std::uint8_t& age = slot.ages[cell];
        age = cells.Of(cell) == cells.Last(cell) ? static_cast<std::uint8_t>(std::min(age + 1, RestingFrames)) : 0;
        holding += cells.Of(cell) != 0;
    }
    // The boxes round the cells that hold something and are not at rest, which no two share.
    const std::span<const Rect> boxes =
        cells.Boxes([&](std::size_t cell) { return cells.Of(cell) != 0 && !slot.Resting(cell); }, MostBoxes);

    // The cells at rest outside the boxes round those that are not, and whether the picture holds them as they are.
    std::size_t laid = 0;
    bool stale = !slot.picture;
    for (std::size_t cell = 0; cell < cells.Count(); ++cell) {
        if (slot.Resting(cell) && !cells.Boxed(cell)) {
            ++laid;
            stale |= slot.pictureSigns[cell] != cells.Of(cell);
        }
    }
    if (laid == 0 || static_cast<float>(laid) < LeastShareLaid * static_cast<float>(holding)) {
        cells.Next();
        return {};
    }

    Plan plan{.drawPicture = stale, .lay = true, .drawDirectly = !boxes.empty(), .directlyWithin = boxes};
    if (stale) {
        if (!slot.picture) {
            slot.picture = std::make_shared<RenderTexture>(TextureDescription{.width = slot.width,
                                                                              .height = slot.height,
                                                                              .format = TextureFormat::Rgba8,
                                                                              .filter = TextureFilter::Point});
        }
        slot.pictureSigns.assign(cells.Signs().begin(), cells.Signs().end());
    }
    BuildLaying(slot);
    cells.Next();
    return plan;
}

void CanvasKeeper::BuildLaying(const Slot& slot) {
    MeshData& data = _laying->Edit();
    data.Clear();
    const CellSigns& cells = slot.cells;
    const auto laid = [&](int x, int y) {
        const auto cell = static_cast<std::size_t>(y * cells.Columns() + x);
        return slot.Resting(cell) && !cells.Boxed(cell);
    };
    _laidBoxes.clear();
    GrowRuns(cells.Columns(), cells.Rows(), laid, RunsGo::WhileRepeated, _laidBoxes, _laidCells);
    const Vec2 size(slot.width, slot.height);
    for (const CellBox& box : _laidBoxes) {
        const Rect pixels = cells.Pixels(box);
        const Vec2 low = pixels.Min();
        const Vec2 high = pixels.Max();
        const auto first = static_cast<std::uint32_t>(data.positions.size());
        for (const Vec2& corner : {low, Vec2(low.x, high.y), high, Vec2(high.x, low.y)})
            data.positions.emplace_back(corner / size * 2.f - 1.f, 0);
        data.indices.insert(data.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
}

void CanvasKeeper::Lay(CommandBuffer& commands) {
    if (!_current || !_current->picture || _laying->Data().indices.empty())
        return;
    _material->SetTexture(PictureId, _current->picture);
    commands.SetViewProjection(Mat4(1), Mat4(1));
    commands.DrawMesh(_laying, Mat4(1), _material);
}

} // namespace ember::inline engine
