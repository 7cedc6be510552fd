#pragma once

#include "engine/render/Renderer.h"

namespace ember::inline engine {

// A ribbon left behind by its moving object, facing the camera: a shot's streak. Each point lives `_time` seconds of
// scaled time, and the ribbon narrows and fades from the newest point to the oldest. Disabling it drops the ribbon.
class TrailRenderer final : public Renderer {
public:
    // Takes back all that has been drawn: an object put somewhere else would otherwise draw a streak across.
    void Clear() { _points.clear(); }
    int PointCount() const { return static_cast<int>(_points.size()); }

    Bounds WorldBounds() const override;
    Geometry GeometryFor(const Camera& camera) override;

private:
    struct Point {
        Vec3 position;
        float age;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    float _time = 0.3f;
    float _minVertexDistance = 0.1f;
    float _startWidth = 0.2f;
    float _endWidth = 0;
    Color _startColor{1, 1, 1, 1};
    Color _endColor{1, 1, 1, 0};
    DESCRIBE(TrailRenderer, Renderer, _time, _minVertexDistance, _startWidth, _endWidth, _startColor, _endColor);

    // Oldest first.
    std::vector<Point> _points;
    std::shared_ptr<Mesh> _mesh;
};

} // namespace ember::inline engine
