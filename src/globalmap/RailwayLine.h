#pragma once

#include "engine/animation/WaypointPath.h"

namespace ember::globalmap {

// The track that the train is seen to run on: one flat mesh, drawn along the path that it really follows.
class RailwayLine final : public Component {
public:
    // A band along the whole line: the bed, the sleepers or a rail.
    struct Strip {
        // From the middle of the line, to the right and up.
        Vec2 Offset{0};
        float Width = 1;
        // The share of each step that it covers.
        float Cover = 1;
        Color Tint{1, 1, 1, 1};
        DESCRIBE(Strip, void, Offset, Width, Cover, Tint);
    };

private:
    void OnStart() override;

    Handle<WaypointPath> _path;
    int _steps = 100;
    std::vector<Strip> _strips;
    DESCRIBE(RailwayLine, Component, _path, _steps, _strips);
};

} // namespace ember::globalmap
