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
    int columns = 0;
    int rows = 0;
    std::uint64_t records = 0;               // how many frames it has drawn
    std::uint64_t lastUsed = 0;              // the keeper's count of records when it was last drawn
    std::vector<std::uint64_t> signs;        // of what is drawn over each cell this frame; zero for nothing
    std::vector<std::uint64_t> lastSigns;    // the frame before's
    std::vector<std::uint64_t> pictureSigns; // what the picture holds
    std::vector<std::uint8_t> ages;          // frames that each cell has stayed the same, up to RestingFrames
    std::shared_ptr<RenderTexture> picture;

    bool Resting(std::size_t cell) const { return signs[cell] != 0 && ages[cell] >= RestingFrames; }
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
    if (slot.width != target->Width() || slot.height != target->Height()) {
        slot.width = target->Width();
        slot.height = target->Height();
        slot.columns = (slot.width + CellSize - 1) / CellSize;
        slot.rows = (slot.height + CellSize - 1) / CellSize;
        const auto cells = static_cast<std::size_t>(slot.columns) * static_cast<std::size_t>(slot.rows);
        slot.signs.assign(cells, 0);
        slot.lastSigns.assign(cells, 0);
        slot.pictureSigns.assign(cells, 0);
        slot.ages.assign(cells, 0);
        slot.picture.reset();
    }
    return slot;
}

void CanvasKeeper::Sign(Slot& slot, const MeshData& mesh, std::span<const Draw> draws) {
    std::ranges::fill(slot.signs, 0);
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
            for (int y = fromY; y <= toY; ++y) {
                for (int x = fromX; x <= toX; ++x) {
                    std::uint64_t& cell = slot.signs[static_cast<std::size_t>(y * slot.columns + x)];
                    cell = Mix(cell, sign) | 1;
                }
            }
        }
        _drawBounds.push_back(Rect::FromCorners(drawLow, glm::max(drawLow, drawHigh)));
    }
}

void CanvasKeeper::FindBoxes(const Slot& slot) {
    _boxes.Find(
        slot.columns, slot.rows, [&](std::size_t cell) { return slot.signs[cell] != 0 && !slot.Resting(cell); },
        MostBoxes);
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

    std::size_t holding = 0;
    for (std::size_t cell = 0; cell < slot.signs.size(); ++cell) {
        std::uint8_t& age = slot.ages[cell];
        age =
            slot.signs[cell] == slot.lastSigns[cell] ? static_cast<std::uint8_t>(std::min(age + 1, RestingFrames)) : 0;
        holding += slot.signs[cell] != 0;
    }
    FindBoxes(slot);
    const std::vector<std::uint64_t>& signs = slot.signs;

    // The cells at rest outside the boxes round those that are not, and whether the picture holds them as they are.
    std::size_t laid = 0;
    bool stale = !slot.picture;
    for (std::size_t cell = 0; cell < signs.size(); ++cell) {
        if (slot.Resting(cell) && !_boxes.Boxed(cell)) {
            ++laid;
            stale |= slot.pictureSigns[cell] != signs[cell];
        }
    }
    if (laid == 0 || static_cast<float>(laid) < LeastShareLaid * static_cast<float>(holding)) {
        slot.lastSigns.swap(slot.signs);
        return {};
    }

    _pixelBoxes.clear();
    const Vec2 size(slot.width, slot.height);
    for (const CellBox& box : _boxes.Boxes())
        _pixelBoxes.push_back(CellBoxes::Pixels(box, CellSize, size));
    Plan plan{
        .drawPicture = stale, .lay = true, .drawDirectly = !_boxes.Boxes().empty(), .directlyWithin = _pixelBoxes};
    if (stale) {
        if (!slot.picture) {
            slot.picture = std::make_shared<RenderTexture>(TextureDescription{.width = slot.width,
                                                                              .height = slot.height,
                                                                              .format = TextureFormat::Rgba8,
                                                                              .filter = TextureFilter::Point});
        }
        slot.pictureSigns = signs;
    }
    BuildLaying(slot);
    slot.lastSigns.swap(slot.signs);
    return plan;
}

void CanvasKeeper::BuildLaying(const Slot& slot) {
    MeshData& data = _laying->Edit();
    data.Clear();
    const auto laid = [&](int x, int y) {
        const auto cell = static_cast<std::size_t>(y * slot.columns + x);
        return slot.Resting(cell) && !_boxes.Boxed(cell);
    };
    // Runs of laid cells along each row, each run grown upwards over the rows that have the same run.
    std::vector<std::uint8_t>& taken = _taken;
    taken.assign(static_cast<std::size_t>(slot.columns) * static_cast<std::size_t>(slot.rows), 0);
    const Vec2 size(slot.width, slot.height);
    for (int y = 0; y < slot.rows; ++y) {
        for (int x = 0; x < slot.columns; ++x) {
            if (taken[static_cast<std::size_t>(y * slot.columns + x)] || !laid(x, y))
                continue;
            int end = x;
            while (end + 1 < slot.columns && !taken[static_cast<std::size_t>(y * slot.columns + end + 1)] &&
                   laid(end + 1, y))
                ++end;
            int top = y;
            const auto rowMatches = [&](int row) {
                if (x > 0 && laid(x - 1, row) && !taken[static_cast<std::size_t>(row * slot.columns + x - 1)])
                    return false;
                for (int column = x; column <= end; ++column) {
                    if (!laid(column, row) || taken[static_cast<std::size_t>(row * slot.columns + column)])
                        return false;
                }
                return end + 1 >= slot.columns || !laid(end + 1, row);
            };
            while (top + 1 < slot.rows && rowMatches(top + 1))
                ++top;
            for (int row = y; row <= top; ++row)
                std::fill_n(taken.begin() + row * slot.columns + x, end - x + 1, 1);

            const Vec2 low = Vec2(x, y) * static_cast<float>(CellSize);
            const Vec2 high = glm::min(Vec2(end + 1, top + 1) * static_cast<float>(CellSize), size);
            const auto first = static_cast<std::uint32_t>(data.positions.size());
            for (const Vec2& corner : {low, Vec2(low.x, high.y), high, Vec2(high.x, low.y)})
                data.positions.emplace_back(corner / size * 2.f - 1.f, 0);
            data.indices.insert(data.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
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
