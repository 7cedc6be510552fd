/*
 * Checks the city's walking graph and bakes its route tables. The constructor builds neighbour
 * lists from the links, makes sure the graph is connected, then gives the nodes their wander
 * targets and runs one search per special node, which yields the way there from all nodes. The
 * checks come first because the baking relies on them: ChooseWanderTargets takes a minimum and so
 * needs at least one neighbour.
 */
#include "city/simulation/NavGraphData.h"

#include "base/Error.h"

#include <algorithm>
#include <limits>
#include <queue>

namespace ember::city {
namespace {

using Nodes = std::vector<NavGraphNodeData>;
using Neighbours = std::vector<std::vector<WanderInfo>>;

constexpr float ShortestLink = 0.01f;
constexpr float Unreached = std::numeric_limits<float>::infinity();

Neighbours FindNeighbours(const Nodes& nodes, const std::vector<NavGraphLinkData>& links) {
    Neighbours neighbours(nodes.size());
    for (const auto [a, b] : links) {
        const float length = glm::distance(nodes.at(a).Position, nodes.at(b).Position);
        // Negated so that a NaN length fails too. A node linked to itself has length 0 and is also
        // refused here.
        if (!(length >= ShortestLink)) {
            throw InvalidDataError("\"{}\" and \"{}\" are linked but lie at the same point", nodes[a].DisplayName,
                                   nodes[b].DisplayName);
        }
        // Both directions are stored together, so one look at a's list finds a repeat written
        // either way round.
        if (std::ranges::count(neighbours[a], b, &WanderInfo::NodeIndex) > 0)
            continue;
        neighbours[a].push_back({b, length});
        neighbours[b].push_back({a, length});
    }
    return neighbours;
}

// The shortest way to the target from every node. A segment ends at the first node beyond a door, because only there
// does a citizen change pace and count as indoors or out.
std::vector<PathInfo> FindWaysTo(int target, const Nodes& nodes, const Neighbours& neighbours) {
    std::vector<PathInfo> ways(nodes.size(), PathInfo{.FullPathDistance = Unreached});
    ways[target] = {.NodeIndex = target, .EndNodeIndex = target};

    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    for (open.emplace(0.0f, target); !open.empty();) {
        const auto [distance, next] = open.top();
        open.pop();
        // A shorter way pushes a second entry and leaves the first in the queue, so outdated
        // entries turn up later and are dropped.
        if (distance > ways[next].FullPathDistance)
            continue;
        for (const auto [node, length] : neighbours[next]) {
            if (distance + length >= ways[node].FullPathDistance)
                continue;
            // The search runs outward from the target, so ways[next] is final when a node builds
            // on it. Take outdoor P and Q, then D and T in one building, with links of 4, 2 and 3:
            // on the way to T, P's segment ends at D with length 6, while the full way is 9.
            const bool throughDoor = nodes[node].BuildingId != nodes[next].BuildingId;
            ways[node] = {
                .NodeIndex = next,
                .EndNodeIndex = throughDoor ? next : ways[next].EndNodeIndex,
                .DistanceToNode = length,
                .FullPathDistance = distance + length,
                .SegmentPathDistance = length + (throughDoor ? 0 : ways[next].SegmentPathDistance),
            };
            open.emplace(distance + length, node);
        }
    }
    return ways;
}

void RequireConnected(const Nodes& nodes, const Neighbours& neighbours) {
    // Links run both ways, so if all nodes reach node 0, they also reach one another.
    const std::vector<PathInfo> ways = FindWaysTo(0, nodes, neighbours);
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (ways[i].FullPathDistance == Unreached)
            throw InvalidDataError("No way leads from \"{}\" to \"{}\"", nodes[i].DisplayName, nodes[0].DisplayName);
    }
}

// Idlers stay on their own side of a door and off the furniture, wherever the node leaves them that choice.
std::vector<WanderInfo> ChooseWanderTargets(const NavGraphNodeData& from, std::vector<WanderInfo> targets,
                                            const Nodes& nodes) {
    const auto reluctance = [&](const WanderInfo& target) {
        const NavGraphNodeData& to = nodes[target.NodeIndex];
        // Gives 0 for a plain node on the same side, 1 for one with an object, 2 for a plain one
        // through a door and 3 for both.
        return (to.BuildingId != from.BuildingId ? 2 : 0) + (to.SpecialIdentifier.empty() ? 0 : 1);
    };
    const int least = reluctance(std::ranges::min(targets, {}, reluctance));
    std::erase_if(targets, [&](const WanderInfo& target) { return reluctance(target) > least; });
    return targets;
}

} // namespace

NavGraphData::NavGraphData(std::vector<NavGraphNodeData> nodes, std::vector<NavGraphLinkData> links)
    : _nodes(std::move(nodes)), _links(std::move(links)) {
    if (std::ranges::count(_nodes, false, &NavGraphNodeData::Indoor) < 2)
        throw InvalidDataError("A city needs at least two outdoor waypoints");

    const Neighbours neighbours = FindNeighbours(_nodes, _links);
    RequireConnected(_nodes, neighbours);

    for (int index = 0; index < std::ssize(_nodes); ++index) {
        NavGraphNodeData& node = _nodes[index];
        node.WanderNodes = ChooseWanderTargets(node, neighbours[index], _nodes);
        if (node.SpecialIdentifier.empty())
            continue;

        node.SpecialIndex = static_cast<int>(_specialNodes.size());
        _specialNodes.push_back(index);
        const std::vector<PathInfo> ways = FindWaysTo(index, _nodes, neighbours);
        // The way must land at position SpecialIndex in AdjacentNodes, where path lookups read it,
        // so that list has to arrive empty and grow in step with _specialNodes.
        for (size_t from = 0; from < _nodes.size(); ++from)
            _nodes[from].AdjacentNodes.push_back(ways[from]);
    }
}

} // namespace ember::city
