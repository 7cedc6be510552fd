#pragma once

#include "engine/scene/Component.h"

namespace ember::city {

class NavGraphData;

// The trodden snow along a city's streets: one flat mesh, drawn from the graph that the citizens walk.
class TroddenPaths final : public Component {
public:
    // Along every link between two outdoor nodes. The graph is in this object's space.
    void Draw(const NavGraphData& graph);

private:
    float _width = 1.1f;
    // The share by which the width wavers.
    float _roughness = 0.3f;
    Color _color{0.8f, 0.85f, 0.92f, 1};
    // The renderer's place in the order of draws: after the ground that the paths lie on.
    int _sortingOrder = 0;
    DESCRIBE(TroddenPaths, Component, _width, _roughness, _color, _sortingOrder);
};

} // namespace ember::city
