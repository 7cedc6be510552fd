/*
 * Gives map cells integer coordinates with the arithmetic, distances, neighbours and hash that
 * grid code needs. Nothing here knows the size of a map, so a sum or a neighbour may lie off the
 * grid. Equality compares both coordinates and the hash is built from the same two, so positions
 * can be keys of unordered containers.
 */
#pragma once

#include "engine/Math.h"

#include <array>
#include <functional>
#include <string>

namespace ember::adventure {

// A cell of the adventure map's square grid: X runs along the world's x, and Y along its z.
struct AxialPosition {
    int X = 0;
    int Y = 0;
    DESCRIBE(AxialPosition, void, SavedAs("_x", X), SavedAs("_y", Y));

    static const AxialPosition Right, Left, Forward, Backward;

    constexpr AxialPosition operator+(AxialPosition other) const { return {X + other.X, Y + other.Y}; }
    constexpr AxialPosition operator-(AxialPosition other) const { return {X - other.X, Y - other.Y}; }
    constexpr AxialPosition operator*(int factor) const { return {X * factor, Y * factor}; }
    AxialPosition operator+(Vec2Int offset) const { return {X + offset.x, Y + offset.y}; }
    AxialPosition operator-(Vec2Int offset) const { return {X - offset.x, Y - offset.y}; }
    bool operator==(const AxialPosition&) const = default;

    Vec2Int ToVec2Int() const { return {X, Y}; }
    constexpr int SqrMagnitude() const { return X * X + Y * Y; }
    // In steps along the grid's lines.
    int GetDistance(AxialPosition other) const { return std::abs(X - other.X) + std::abs(Y - other.Y); }
    // The four cells that share a side, no diagonals: {2, 3} gives {1, 3}, {2, 2}, {3, 3} and {2,
    // 4}, in that order.
    constexpr std::array<AxialPosition, 4> GetAxialPositionsAroundCross() const {
        return {{{X - 1, Y}, {X, Y - 1}, {X + 1, Y}, {X, Y + 1}}};
    }

    std::string ToString() const { return "(" + std::to_string(X) + ", " + std::to_string(Y) + ")"; }
};

// Defined out here because the struct is still incomplete inside its own body.
inline constexpr AxialPosition AxialPosition::Right{1, 0};
inline constexpr AxialPosition AxialPosition::Left{-1, 0};
inline constexpr AxialPosition AxialPosition::Forward{0, 1};
inline constexpr AxialPosition AxialPosition::Backward{0, -1};

} // namespace ember::adventure

template <>
struct std::hash<ember::adventure::AxialPosition> {
    // Unsigned arithmetic wraps, so negative coordinates are fine; multiplying X alone keeps {1,
    // 0} and {0, 1} apart.
    size_t operator()(ember::adventure::AxialPosition position) const {
        return static_cast<size_t>(position.X) * 0x9E3779B1u + static_cast<size_t>(position.Y);
    }
};
