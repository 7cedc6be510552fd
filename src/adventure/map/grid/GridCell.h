#pragma once

#include "adventure/map/AxialPosition.h"
#include "foundation/EnumFlags.h"

#include <cstdint>
#include <vector>

namespace ember::adventure {

// The bits of a cell. The adventure map keeps them; the top byte is the cell's low-fog zone.
enum class GridCellFlags : uint32_t {
    None = 0,
    // An entity stands there, and heroes may not enter.
    MovementRestricted = 1,
    // Walkable ground of the map.
    Ground = 2,
    // Under a high-fog zone that is still locked.
    HighFog = 4,
    FogZoneIdBits = 0xFF000000,
};

FLAG_OPERATORS(GridCellFlags)

// Where a cell lies and what entering it costs. A negative cost forbids it; plain ground costs 0.
struct GridCellData {
    int X = 0;
    int Y = 0;
    int Cost = 0;
    int Index = 0;
};

// One square of the map: its bits, the height of its ground and, once the grid is initialised, its place and cost.
struct GridCell {
    GridCellFlags Flags = GridCellFlags::None;
    // The world y of the ground.
    float Offset = 0;
    GridCellData Data;

    int Index() const { return Data.Index; }
    int X() const { return Data.X; }
    int Y() const { return Data.Y; }
    int Cost() const { return Data.Cost; }
    void SetCost(int cost) { Data.Cost = cost; }

    bool IsGround() const { return HasAny(Flags, GridCellFlags::Ground); }
    void SetIsGround(bool on) { Set(GridCellFlags::Ground, on); }
    bool IsMovementRestricted() const { return HasAny(Flags, GridCellFlags::MovementRestricted); }
    void SetIsMovementRestricted(bool on) { Set(GridCellFlags::MovementRestricted, on); }
    bool HighFog() const { return HasAny(Flags, GridCellFlags::HighFog); }
    void SetHighFog(bool on) { Set(GridCellFlags::HighFog, on); }
    uint8_t FogZoneId() const { return uint8_t(uint32_t(Flags) >> 24); }
    void SetFogZoneId(uint8_t zone) {
        Flags = (Flags & ~GridCellFlags::FogZoneIdBits) | GridCellFlags(uint32_t(zone) << 24);
    }

private:
    void Set(GridCellFlags bit, bool on) { Flags = on ? Flags | bit : Flags & ~bit; }
};

struct GridCellUtils {
    // Ground that is neither taken nor under locked high fog.
    static bool IsReachable(const GridCell& cell) { return (cell.Flags & GridCellFlags(7)) == GridCellFlags::Ground; }
};

// The low-fog zones that lie under one high-fog zone.
struct HighFogData {
    std::vector<uint8_t> FogZoneIds;
};

} // namespace ember::adventure
