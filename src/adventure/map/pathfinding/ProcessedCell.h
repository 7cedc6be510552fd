#pragma once

#include "adventure/map/grid/GridCell.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ember::adventure {

// What a cell is to a found path.
enum class ProcessedCellFlags : uint32_t {
    None = 0,
    Start = 1,
    End = 2,
    Base = 4,
    // The hero appears there rather than walking to it.
    Teleport = 8,
    // The adventure camera sees it.
    Visible = 16,
};

FLAG_OPERATORS(ProcessedCellFlags)

// One cell of a found path.
struct ProcessedCell {
    ProcessedCell() = default;
    ProcessedCell(const GridCell& cell, ProcessedCellFlags flags)
        : X(cell.X()), Y(cell.Y()), Index(cell.Index()), Cell(&cell), Flags(flags) {}
    ProcessedCell(const ProcessedCell& other, ProcessedCellFlags flags) : ProcessedCell(other) { Flags = flags; }
    ProcessedCell(int x, int y, int index, ProcessedCellFlags flags) : X(x), Y(y), Index(index), Flags(flags) {}

    bool operator==(const ProcessedCell&) const = default;

    int X = 0;
    int Y = 0;
    int Index = 0;
    // The map's cell, when the path was found on one.
    const GridCell* Cell = nullptr;
    ProcessedCellFlags Flags = ProcessedCellFlags::None;
};

// Turns a found path into what its user walks or shows.
class IPathFinderPostProcessor {
public:
    virtual ~IPathFinderPostProcessor() = default;
    virtual std::vector<ProcessedCell> ProcessPath(std::vector<ProcessedCell> path) = 0;
};

enum class PathFinderLogicType {
    // Taken cells are entered at their cost, so that what stands in the way can be found.
    Default = 0,
    // Taken cells are walls.
    HeroesPath = 1,
};

struct PathFinderOptions {
    bool UseDiagonals = false;
    // Turning costs the distance that is left to the target.
    bool PunishChangeDirection = false;
    // The most cells a search expands, less one.
    int SearchLimit = 100000;
    PathFinderLogicType LogicType = PathFinderLogicType::Default;
    // Applied in order to every found path. Not owned.
    std::vector<IPathFinderPostProcessor*> PostProcessors;
};

} // namespace ember::adventure
