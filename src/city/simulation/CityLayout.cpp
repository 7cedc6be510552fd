/*
 * Bakes a city's layout into one navigation graph, a flat array of nodes and a list of links that
 * refer to them by index. The layout is first checked against the city's buildings. Then one
 * Walkway for the streets and one for each placed building append to the same two arrays, each
 * resolving names in its own map. Waypoints must be added before the paths and spots that name
 * them.
 */
#include "city/simulation/CityLayout.h"

#include "city/config/CityConfig.h"

#include <algorithm>

namespace ember::city {
namespace {

// One walkway's share of the graph. Waypoint names mean something only within it.
class Walkway {
public:
    // The placement is null for the streets.
    Walkway(std::vector<NavGraphNodeData>& nodes, std::vector<NavGraphLinkData>& links, std::string owner,
            const BuildingPlacement* placement)
        : _nodes(nodes), _links(links), _owner(std::move(owner)), _placement(placement) {}

    int AddWaypoint(const std::string& name, Vec3 position) {
        const int node = AddNode(name, position);
        if (!_waypoints.emplace(name, node).second)
            throw InvalidDataError("{}: \"{}\" names two points", _owner, name);
        return node;
    }

    void AddWaypoints(const WalkwayLayout& layout) {
        for (const auto& [name, position] : layout.Waypoints())
            AddWaypoint(name, position);
    }

    void AddPaths(const WalkwayLayout& layout) {
        // A path of a, b, c gives the links a-b and b-c. An empty path or a single name gives
        // none.
        for (const std::vector<std::string>& path : layout.Paths()) {
            for (size_t i = 1; i < path.size(); ++i)
                _links.push_back({Find(path[i - 1]), Find(path[i])});
        }
    }

    // A spot is a dead end, so that nobody walks through a bed.
    void AddSpot(const WalkwayLayout& layout, const InteractableObjectId& object) {
        const LayoutSpot* spot = layout.FindSpot(&object);
        if (!spot)
            throw InvalidDataError("{}: {} has no spot for {}", _owner, layout.Key(), object.Key());
        // The list of used objects belongs to one Walkway, so this catches a repeat within one
        // building or within the streets, not across them.
        if (std::ranges::count(_objects, &object) > 0)
            throw InvalidDataError("{}: {} is used twice", _owner, object.Key());
        _objects.push_back(&object);

        // The node is left out of the waypoint map, so no path can name it and no other spot can
        // pick it as its nearest point. The single link below is its only connection.
        const int node = AddNode(object.Name(), spot->Position);
        _nodes.back().SpecialIdentifier = object.Guid();
        _links.push_back({spot->Via.empty() ? FindNearest(_nodes.back().Position) : Find(spot->Via), node});
    }

private:
    int AddNode(const std::string& name, Vec3 position) {
        NavGraphNodeData& node = _nodes.emplace_back();
        // A point "door" in a building placed as "mill" shows as "mill/door", while a street point
        // keeps its bare name.
        node.DisplayName = _placement ? _owner + "/" + name : name;
        node.Position = _placement ? _placement->ToCitySpace(position) : position;
        if (_placement)
            node.BuildingId = _placement->Config->Guid();
        // Nodes are only ever appended, so an index stays right while the array grows, as a
        // pointer into it would not.
        return static_cast<int>(_nodes.size()) - 1;
    }

    int Find(const std::string& name) const {
        const auto found = _waypoints.find(name);
        if (found == _waypoints.end())
            throw InvalidDataError("{}: no waypoint is called \"{}\"", _owner, name);
        return found->second;
    }

    // Expects a position in city space, as the stored nodes are. On a tie the first waypoint in
    // the map's order wins. The empty check matters because the minimum of an empty range is
    // undefined.
    int FindNearest(Vec3 position) const {
        if (_waypoints.empty())
            throw InvalidDataError("{}: there are no waypoints", _owner);
        const auto distance = [&](const auto& waypoint) {
            return glm::distance(_nodes[waypoint.second].Position, position);
        };
        return std::ranges::min(_waypoints.values_container(), {}, distance).second;
    }

    std::vector<NavGraphNodeData>& _nodes;
    std::vector<NavGraphLinkData>& _links;
    std::string _owner;
    const BuildingPlacement* _placement;
    OrderedMap<std::string, int> _waypoints;
    std::vector<const InteractableObjectId*> _objects;
};

// Checks both directions. For a city of A and B, a layout of A, A, B fails the first loop with A
// placed 2 times, A alone fails it with B placed 0 times, and A, B, C passes it but fails the
// second on C.
void RequireSameBuildings(const CityLayout& layout, const CityConfig& city) {
    for (const BuildingConfig* building : city.Buildings()) {
        const auto places = [&](const auto& entry) { return entry.second.Config == building; };
        if (const auto count = std::ranges::count_if(layout.Buildings().values_container(), places); count != 1)
            throw InvalidDataError("buildings: {} is placed {} times", building->Key(), count);
    }
    for (const auto& [name, placement] : layout.Buildings()) {
        if (std::ranges::count(city.Buildings(), placement.Config) == 0)
            throw InvalidDataError("{}: {} is not a building of {}", name, placement.Config->Key(), city.Key());
    }
}

// The order of the nodes is in every save. Adding a building at the end of the layout leaves the others where they are.
NavGraphData Bake(const CityLayout& layout, const CityConfig& city) {
    RequireSameBuildings(layout, city);
    std::vector<NavGraphNodeData> nodes;
    std::vector<NavGraphLinkData> links;

    Walkway streets(nodes, links, "streets", nullptr);
    streets.AddWaypoints(layout);
    // Outdoor spots are added before any doorstep exists, so they attach to the layout's own
    // waypoints and cannot name a building as their way in.
    for (const OutdoorInteractableObjectConfig& object : city.OutdoorObjects())
        streets.AddSpot(layout, Required(object.InteractableObjectId));
    for (const auto& [name, placement] : layout.Buildings()) {
        // The doorstep is a street waypoint under the building's name. It is converted here
        // because the streets have no placement, whereas points given to the floor stay local and
        // are converted as they are added.
        const int doorstep = streets.AddWaypoint(name, placement.ToCitySpace(placement.Layout->Doorstep()));
        Walkway floor(nodes, links, name, &placement);
        // This link is what joins the building's floor to the streets. The door takes its name
        // first, so a waypoint of the layout that is also called "door" is refused as a duplicate.
        links.push_back({doorstep, floor.AddWaypoint(BuildingLayout::DoorName, placement.Layout->Door())});
        floor.AddWaypoints(*placement.Layout);
        floor.AddPaths(*placement.Layout);
        for (const InteractableObjectConfig& object : placement.Config->ObjectToProcessMappings())
            floor.AddSpot(*placement.Layout, Required(object.InteractableObjectId));
    }
    // Street paths come last because they may name buildings, whose doorsteps are known only after
    // the loop.
    streets.AddPaths(layout);
    return {std::move(nodes), std::move(links)};
}

} // namespace

void LayoutSpot::OnAfterLoad() {
    session::RequireField(Object, "object");
}

void BuildingPlacement::OnAfterLoad() {
    // Baking reads through both pointers without a null check, so it relies on them being set.
    session::RequireField(Config, "config");
    session::RequireField(Layout, "layout");
}

const LayoutSpot* WalkwayLayout::FindSpot(const InteractableObjectId* object) const {
    // Objects are matched by address, not by key, and the first match wins. The result points into
    // the layout's own list.
    const auto found = std::ranges::find(_spots, object, &LayoutSpot::Object);
    return found == _spots.end() ? nullptr : &*found;
}

NavGraphData CityLayout::BakeNavigationGraph(const CityConfig& city) const {
    try {
        return Bake(*this, city);
    } catch (const InvalidDataError& error) {
        // Inner messages name only the building or the streets, so the layout's key is put in
        // front. Other kinds of error pass through unchanged.
        throw InvalidDataError("{}: {}", Key(), error.what());
    }
}

} // namespace ember::city
