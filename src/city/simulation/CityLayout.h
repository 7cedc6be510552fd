#pragma once

#include "base/OrderedMap.h"
#include "city/simulation/NavGraphData.h"
#include "engine/assets/AssetRef.h"

// Where everything in a city stands (docs/city-layout.md). The scene is placed from it and the citizens' graph is baked
// from it, so the two cannot disagree.
namespace ember::inline engine {
class Template;
}

namespace ember::city {

class BuildingConfig;
class CityConfig;
class InteractableObjectId;

// Where a citizen stands to use an object. The object's view is put at the same place, turned the same way.
struct LayoutSpot {
    const InteractableObjectId* Object = nullptr;
    Vec3 Position;
    float Facing = 0; // degrees about the vertical: 0 looks along z, 90 along x
    std::string Via;  // the waypoint that it is reached from; the nearest when empty
    DESCRIBE(LayoutSpot, void, Object, Position, Facing, Via);

    Quat Rotation() const { return AngleAxis(Facing, Axis::Up); }
    void OnAfterLoad();
};

// Named points, the straight walks between them, and the spots beside them: a building's floor, or a city's streets.
class WalkwayLayout : public Asset {
public:
    const OrderedMap<std::string, Vec3>& Waypoints() const { return _waypoints; }
    // Each is a chain of names, every one linked to the next.
    const std::vector<std::vector<std::string>>& Paths() const { return _paths; }
    const std::vector<LayoutSpot>& Spots() const { return _spots; }
    // Null when the object has none here.
    const LayoutSpot* FindSpot(const InteractableObjectId* object) const;

private:
    OrderedMap<std::string, Vec3> _waypoints;
    std::vector<std::vector<std::string>> _paths;
    std::vector<LayoutSpot> _spots;
    DESCRIBE(WalkwayLayout, Asset, _waypoints, _paths, _spots);
};

// One kind of building, in its own space. Every building of the kind, in any city, uses it.
class BuildingLayout final : public WalkwayLayout {
public:
    // What its paths and spots call the door.
    static constexpr char DoorName[] = "door";

    // The last point outside and the first inside.
    Vec3 Doorstep() const { return _doorstep; }
    Vec3 Door() const { return _door; }

private:
    Vec3 _doorstep;
    Vec3 _door;
    DESCRIBE(BuildingLayout, WalkwayLayout, _doorstep, _door);
};

struct BuildingPlacement {
    const BuildingConfig* Config = nullptr;
    const BuildingLayout* Layout = nullptr;
    AssetRef<Template> View; // the template that holds its building view
    Vec3 Position;
    float Facing = 0;
    DESCRIBE(BuildingPlacement, void, Config, Layout, View, Position, Facing);

    Quat Rotation() const { return AngleAxis(Facing, Axis::Up); }
    Vec3 ToCitySpace(Vec3 local) const { return Position + Rotation() * local; }
    void OnAfterLoad();
};

// One city. In its paths, a building's name stands for that building's doorstep.
class CityLayout final : public WalkwayLayout {
public:
    const OrderedMap<std::string, BuildingPlacement>& Buildings() const { return _buildings; }

    // Throws the invalid-data error, naming this file and the place, unless every building of the city is placed once
    // and every object of it has a spot that can be walked to.
    NavGraphData BakeNavigationGraph(const CityConfig& city) const;

private:
    OrderedMap<std::string, BuildingPlacement> _buildings;
    DESCRIBE(CityLayout, WalkwayLayout, _buildings);
};

} // namespace ember::city
