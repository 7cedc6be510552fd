#pragma once

#include "city/simulation/CityList.h"
#include "city/simulation/NavGraphData.h"

namespace ember::city {

class Building;
class Citizen;
class CitizenPosition;
class City;
class InteractableObject;
class NavGraphNode;

// One segment of a way: from StartNode through NextNode to EndNode, on the way to TargetNode. Empty when there is none.
struct NavigationPath {
    const NavGraphNode* StartNode = nullptr;
    const NavGraphNode* TargetNode = nullptr;
    const NavGraphNode* EndNode = nullptr;
    const NavGraphNode* NextNode = nullptr;
    float DistanceTraveledOnStart = 0;
    float DistanceToNextNode = 0;
    float SegmentPathDistance = 0;
    float FullPathDistance = 0;

    explicit operator bool() const { return NextNode != nullptr; }
};

// A point of the running city's graph. A node that belongs to a building is indoors.
class NavGraphNode {
public:
    int Index() const { return _index; }
    const Vec3& Position() const { return _position; }
    Building* GetBuilding() const { return _building; }
    InteractableObject* GetObject() const { return _object; }

    // The way to a special node or to one of this node's wander targets.
    NavigationPath GetPath(const NavGraphNode* target) const;
    // The way to a wander target drawn at random, one that nobody else holds if there is such.
    NavigationPath GetWanderPath(City& city, const Citizen& citizen) const;

    // How a save names a node: -1 for none.
    static int IndexOf(const NavGraphNode* node) { return node ? node->_index : -1; }
    static bool ValidateEquality(const NavGraphNode* a, const NavGraphNode* b, const std::string& name);

private:
    friend class NavGraph;

    struct Hop {
        const NavGraphNode* Next;
        const NavGraphNode* End;
        float DistanceToNext;
        float FullDistance;
        float SegmentDistance;
    };
    struct WanderTarget {
        const NavGraphNode* Node;
        float Distance;
    };

    NavigationPath PathTo(const WanderTarget& target) const;

    Building* _building = nullptr;
    InteractableObject* _object = nullptr;
    Vec3 _position{};
    int _index = 0;
    int _specialNodeIndex = -1;
    std::vector<Hop> _navigationToSpecialNodes;
    std::vector<WanderTarget> _wanderNodes;
};

// The baked graph, bound to one running city's buildings and objects. Owned by the city.
class NavGraph {
public:
    // Also tells every object its node.
    NavGraph(const NavGraphData& data, const CityList<std::unique_ptr<Building>>& buildings,
             const CityList<std::unique_ptr<InteractableObject>>& outdoorObjects);
    NavGraph(const NavGraph&) = delete;
    NavGraph& operator=(const NavGraph&) = delete;

    const CityList<NavGraphNode>& Nodes() const { return _nodes; }
    // Null for an index outside the graph.
    const NavGraphNode* GetNode(int index) const;

    // Between two nodes, a citizen goes on or turns back: whichever is shorter to a target, or by lot when wandering.
    static NavigationPath FindPath(const CitizenPosition& position, const NavGraphNode* targetNode);
    static NavigationPath FindWanderPath(const CitizenPosition& position, City& city, const Citizen& citizen);

private:
    CityList<NavGraphNode> _nodes;
};

} // namespace ember::city
