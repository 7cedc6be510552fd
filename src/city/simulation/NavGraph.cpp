/*
 * Binds the baked graph to a city's buildings and objects and answers path queries from its
 * tables, without a route search. FindPath and FindWanderPath ask the node a citizen stands on for
 * a path, or, between nodes, the ends of its edge, and then JoinEdge puts that edge in front.
 * Where there is no way, an empty path passes through to the caller.
 */
#include "city/simulation/NavGraph.h"

#include "city/simulation/City.h"

namespace ember::city {
namespace {

bool IsBetweenNodes(const CitizenPosition& position) {
    // A citizen who has a next node but has not left the current one counts as standing on it,
    // with no edge to join.
    return position.NextNode() && position.DistanceFromCurrentNode() > 0;
}

// Puts the edge that the citizen stands on in front of a path that starts at one of its ends.
NavigationPath JoinEdge(const CitizenPosition& position, NavigationPath path) {
    if (!path)
        return {};
    const float edge = position.DistanceToNextNode();
    // Distances are measured from the new StartNode and include the whole edge. For a citizen 3
    // along an edge of 10, turning back onto a path of 20 gives 7 traveled of 30, which leaves 23.
    const bool turningBack = path.StartNode == position.CurrentNode();
    path.NextNode = path.StartNode;
    path.StartNode = turningBack ? position.NextNode() : position.CurrentNode();
    path.DistanceTraveledOnStart =
        turningBack ? edge - position.DistanceFromCurrentNode() : position.DistanceFromCurrentNode();
    path.DistanceToNextNode = edge;
    path.SegmentPathDistance += edge;
    path.FullPathDistance += edge;
    return path;
}

} // namespace

NavigationPath NavGraphNode::GetPath(const NavGraphNode* target) const {
    if (!target)
        return {};
    if (target->_specialNodeIndex >= 0) {
        const Hop& hop = _navigationToSpecialNodes[target->_specialNodeIndex];
        // Hop holds the full distance before the segment's and NavigationPath the reverse; all are
        // floats, so a swap would still compile.
        return {this, target, hop.End, hop.Next, 0, hop.DistanceToNext, hop.SegmentDistance, hop.FullDistance};
    }
    const auto found = std::ranges::find(_wanderNodes, target, &WanderTarget::Node);
    return found == _wanderNodes.end() ? NavigationPath{} : PathTo(*found);
}

NavigationPath NavGraphNode::GetWanderPath(City& city, const Citizen& citizen) const {
    const auto isOpen = [&](const WanderTarget& target) {
        const InteractableObject* object = target.Node->_object;
        // An object held by this citizen counts as open only while nobody waits behind it.
        return !object || object->IsFree() || (object->LockedBy().Count() == 1 && object->Holder() == &citizen);
    };
    const WanderTarget* target = city.Random().Pick(_wanderNodes, isOpen);
    if (!target)
        target = city.Random().Pick(_wanderNodes, [](const WanderTarget&) { return true; });
    return target ? PathTo(*target) : NavigationPath{};
}

NavigationPath NavGraphNode::PathTo(const WanderTarget& target) const {
    return {this, target.Node, target.Node, target.Node, 0, target.Distance, target.Distance, target.Distance};
}

NavGraph::NavGraph(const NavGraphData& data, const CityList<std::unique_ptr<Building>>& buildings,
                   const CityList<std::unique_ptr<InteractableObject>>& outdoorObjects)
    : _nodes(static_cast<int>(data.Nodes().size())) {
    // SetNode hands out addresses while nodes are still being added, so the storage of _nodes must
    // not move; it is given the final count beforehand.
    for (const NavGraphNodeData& source : data.Nodes()) {
        NavGraphNode& node = _nodes.Add({});
        node._index = _nodes.Count() - 1;
        node._specialNodeIndex = source.SpecialIndex;
        node._position = source.Position;
        node._building = buildings.Find([&](const Building& building) { return building.Id() == source.BuildingId; });
        node._object = (node._building ? node._building->Objects() : outdoorObjects).Find([&](const auto& object) {
            return object.Identifier() == source.SpecialIdentifier;
        });
        if (node._object)
            node._object->SetNode(node);
    }

    // A second pass, because a hop can point to a node that comes later in the list.
    for (NavGraphNode& node : _nodes) {
        const NavGraphNodeData& source = data.Nodes()[node._index];
        node._navigationToSpecialNodes.reserve(source.AdjacentNodes.size());
        for (const PathInfo& way : source.AdjacentNodes) {
            node._navigationToSpecialNodes.push_back({&_nodes[way.NodeIndex], &_nodes[way.EndNodeIndex],
                                                      way.DistanceToNode, way.FullPathDistance,
                                                      way.SegmentPathDistance});
        }
        for (const WanderInfo& target : source.WanderNodes)
            node._wanderNodes.push_back({&_nodes[target.NodeIndex], target.Distance});
    }
}

const NavGraphNode* NavGraph::GetNode(int index) const {
    return index >= 0 && index < _nodes.Count() ? &_nodes[index] : nullptr;
}

NavigationPath NavGraph::FindPath(const CitizenPosition& position, const NavGraphNode* targetNode) {
    const NavigationPath back = position.CurrentNode()->GetPath(targetNode);
    if (!IsBetweenNodes(position))
        return back;

    const NavigationPath onward = position.NextNode()->GetPath(targetNode);
    const float behind = position.DistanceFromCurrentNode();
    const float ahead = position.DistanceToNextNode() - behind;
    // With 3 behind and 7 ahead, ways of 20 back and 15 onward compare as 23 and 22, so the
    // citizen goes on. A tie also goes on.
    const bool turnBack = back && (!onward || back.FullPathDistance + behind < onward.FullPathDistance + ahead);
    return JoinEdge(position, turnBack ? back : onward);
}

NavigationPath NavGraph::FindWanderPath(const CitizenPosition& position, City& city, const Citizen& citizen) {
    if (!IsBetweenNodes(position))
        return position.CurrentNode()->GetWanderPath(city, citizen);
    // The end is drawn before its wander target, so the number of targets at either end does not
    // sway the choice.
    const NavGraphNode* through = city.Random().NextUInt(2) != 0 ? position.CurrentNode() : position.NextNode();
    return JoinEdge(position, through->GetWanderPath(city, citizen));
}

} // namespace ember::city
