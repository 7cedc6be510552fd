/*
 * Packs glyphs into one picture as a signed distance field, in two stages. Get measures a
 * character on first use, reserves a cell for it, remembers the result and queues its edges.
 * DrawPending later empties the queue and writes the pixels, so texture coordinates can be handed
 * out before their pixels exist. For each pixel the nearest edge gives the distance, and the
 * winding summed from the left tells inside from outside.
 */
#include "engine/text/GlyphAtlas.h"

#include "base/Log.h"
#include "base/Numeric.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ember::inline engine {
namespace {

// What is known of one pixel of a glyph while its edges are walked.
struct Sample {
    // Starts at the margin, which caps the distance so that the field stays between 0 and 1.
    float squaredDistance = GlyphAtlas::MarginPixels * GlyphAtlas::MarginPixels;
    int windingChange = 0;
};

// The first pixel whose centre is at or past a coordinate.
int PixelFrom(float coordinate, int count) {
    // Centres lie at halves: 2.3 gives pixel 2, centred at 2.5, and 2.6 gives pixel 3. A result of
    // `count` means that no pixel qualifies.
    return std::clamp(static_cast<int>(std::ceil(coordinate - 0.5f)), 0, count);
}

void MeasureDistances(const GlyphShape::Edge& edge, std::span<Sample> samples, int width, int height) {
    constexpr float Margin = GlyphAtlas::MarginPixels;
    // Pixels outside this box are farther away than the starting distance, so the edge could not
    // change them.
    const Vec2 low = glm::min(edge.from, edge.to) - Margin;
    const Vec2 high = glm::max(edge.from, edge.to) + Margin;
    const Vec2 along = edge.to - edge.from;
    // The lower bound avoids a division by zero for an edge that has shrunk to a point.
    const float squaredLength = std::max(glm::dot(along, along), 1e-12f);
    const int left = PixelFrom(low.x, width);
    const int right = PixelFrom(high.x, width);

    for (int y = PixelFrom(low.y, height), top = PixelFrom(high.y, height); y < top; ++y) {
        for (int x = left; x < right; ++x) {
            const Vec2 offset = Vec2(x + 0.5f, y + 0.5f) - edge.from;
            // Clamping keeps the nearest point between the edge's two ends.
            const Vec2 gap = offset - along * std::clamp(glm::dot(offset, along) / squaredLength, 0.0f, 1.0f);
            float& nearest = samples[y * width + x].squaredDistance;
            nearest = std::min(nearest, glm::dot(gap, gap));
        }
    }
}

void MarkCrossings(const GlyphShape::Edge& edge, std::span<Sample> samples, int width, int height) {
    const int from = PixelFrom(edge.from.y, height);
    const int to = PixelFrom(edge.to.y, height);
    // The upper row is left out, so a corner shared by two edges counts once: from y 1 to 3 the
    // rows are 1 and 2. A level edge covers no row, which also keeps the division below from being
    // by zero.
    for (int y = std::min(from, to); y < std::max(from, to); ++y) {
        const float share = (y + 0.5f - edge.from.y) / (edge.to.y - edge.from.y);
        // Limited to the last column, so that the index cannot run into the next row.
        const int x = PixelFrom(std::lerp(edge.from.x, edge.to.x, share), width - 1);
        samples[y * width + x].windingChange += to > from ? 1 : -1;
    }
}

} // namespace

const Glyph& GlyphAtlas::Get(char32_t character, bool bold) {
    Weight& weight = bold ? _bold : _regular;
    if (const auto known = weight.glyphs.find(character); known != weight.glyphs.end())
        return known->second;
    if (!weight.source)
        weight.source.emplace(bold);
    // Blank results are remembered too, so a character that found the atlas full is not tried
    // again. The returned reference stays valid as the map grows.
    return weight.glyphs[character] = Add(weight.source->Shape(character));
}

Glyph GlyphAtlas::Add(GlyphShape shape) {
    if (shape.edges.empty())
        return {.advance = shape.advance};

    Vec2 low = shape.edges.front().from;
    Vec2 high = low;
    for (const GlyphShape::Edge& edge : shape.edges) {
        // Contours are closed, so each corner is the end of some edge and looking at `to` is
        // enough.
        low = glm::min(low, edge.to);
        high = glm::max(high, edge.to);
    }
    const float scale = PixelsPerEm;
    low -= MarginEms;
    // A glyph half an em wide needs 28 pixels plus 8 of margin on both sides, 44 in all, before
    // rounding up.
    const Vec2 size = glm::ceil((high + MarginEms - low) * scale);

    const std::optional<Cell> cell = Reserve(static_cast<int>(size.x), static_cast<int>(size.y));
    if (!cell) {
        Log::Warning("The glyph atlas is full: a character is left blank");
        return {.advance = shape.advance};
    }
    for (GlyphShape::Edge& edge : shape.edges)
        edge = {(edge.from - low) * scale, (edge.to - low) * scale};
    _pending.push_back({std::move(shape.edges), *cell});

    const Vec2 corner(cell->x, cell->y);
    const Vec2 atlasSize(Width, Height);
    // The upper corner comes from the rounded size, so the glyph's area matches its cell's pixels
    // exactly.
    return {.advance = shape.advance,
            .min = low,
            .max = low + size / scale,
            .uvMin = corner / atlasSize,
            .uvMax = (corner + size) / atlasSize};
}

std::optional<GlyphAtlas::Cell> GlyphAtlas::Reserve(int width, int height) {
    // Opens a new row above the tallest cell of this one. With 2000 pixels filled, a cell of 60 no
    // longer fits into 2048.
    if (_shelf.width + width > Width)
        _shelf = {.y = _shelf.y + _shelf.height};
    if (width > Width || _shelf.y + height > Height)
        return std::nullopt;

    const Cell cell{_shelf.width, _shelf.y, width, height};
    _shelf.width += width;
    _shelf.height = std::max(_shelf.height, height);
    return cell;
}

void GlyphAtlas::DrawPending(std::span<std::uint8_t> pixels) {
    // The queue is emptied before drawing, so each glyph is drawn once.
    for (const Pending& glyph : std::exchange(_pending, {}))
        Draw(glyph, pixels);
}

void GlyphAtlas::Draw(const Pending& glyph, std::span<std::uint8_t> pixels) {
    const Cell& cell = glyph.place;
    std::vector<Sample> samples(cell.width * cell.height);
    for (const GlyphShape::Edge& edge : glyph.edges) {
        MeasureDistances(edge, samples, cell.width, cell.height);
        MarkCrossings(edge, samples, cell.width, cell.height);
    }

    for (int y = 0; y < cell.height; ++y) {
        int winding = 0;
        for (int x = 0; x < cell.width; ++x) {
            const Sample& sample = samples[y * cell.width + x];
            winding += sample.windingChange;
            const float distance = std::sqrt(sample.squaredDistance) / MarginPixels;
            // Four pixels inside gives 0.75, stored as 191; four pixels outside gives 0.25, stored
            // as 64.
            const float field = 0.5f + 0.5f * (winding != 0 ? distance : -distance);
            pixels[(cell.y + y) * Width + cell.x + x] =
                SaturatingCast<std::uint8_t>(RoundHalfAwayFromZero(field * 255));
        }
    }
}

} // namespace ember::inline engine
