#pragma once

#include "engine/Math.h"

#include <string>
#include <vector>

namespace ember::city {

// The baked way from one node towards one special node.
struct PathInfo {
    int NodeIndex = 0;    // the next node
    int EndNodeIndex = 0; // where this segment of the way ends: at a door, or at the special node
    float DistanceToNode = 0;
    float FullPathDistance = 0;
    float SegmentPathDistance = 0;
};

struct WanderInfo {
    int NodeIndex = 0;
    float Distance = 0;
};

struct NavGraphNodeData {
    std::string DisplayName; // what errors call the node
    Vec3 Position{};
    std::string BuildingId;        // empty outdoors
    std::string SpecialIdentifier; // of the interactable object here; empty for none

    // The rest is baked.
    int SpecialIndex = -1;
    std::vector<PathInfo> AdjacentNodes; // by special index
    std::vector<WanderInfo> WanderNodes;

    bool Indoor() const { return !BuildingId.empty(); }
};

struct NavGraphLinkData {
    int NodeA = 0;
    int NodeB = 0;
};

// The points that citizens walk between, with every way worked out beforehand so that a tick searches nothing.
// It is derived from the city's layout. Saves hold its node indices, so baking never reorders the nodes.
class NavGraphData {
public:
    NavGraphData() = default;

    // Bakes the graph. Throws the invalid-data error, naming the node, unless the graph is connected, has no link of
    // zero length, and has at least two outdoor nodes.
    NavGraphData(std::vector<NavGraphNodeData> nodes, std::vector<NavGraphLinkData> links);

    const std::vector<NavGraphNodeData>& Nodes() const { return _nodes; }
    const std::vector<NavGraphLinkData>& Links() const { return _links; }
    const std::vector<int>& SpecialNodes() const { return _specialNodes; }

private:
    std::vector<NavGraphNodeData> _nodes;
    std::vector<NavGraphLinkData> _links;
    std::vector<int> _specialNodes;
};

} // namespace ember::city
