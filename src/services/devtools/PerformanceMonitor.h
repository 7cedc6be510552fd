#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <array>
#include <optional>

namespace ember::inline engine {
class Graphic;
class RectTransform;
class Text;
} // namespace ember::inline engine

namespace ember::services {

// The two markers that a monitor puts round the frame's game code.
class PerformanceMonitorFrameBegin final : public Component {
public:
    // While the frame's game code runs.
    std::optional<double> StartTime;

private:
    void OnUpdate() override;
    ExecutionOrder Order() const override { return ExecutionOrder::GameRoot; }
    DESCRIBE(PerformanceMonitorFrameBegin, Component);
};

class PerformanceMonitorFrameEnd final : public Component {
public:
    double ElapsedMilliseconds = 0;

private:
    // Both stop the clock that the frame's beginning started, if it still runs.
    void OnLateUpdate() override;
    void OnDisable() override { OnLateUpdate(); }
    ExecutionOrder Order() const override { return ExecutionOrder::Saver; }
    DESCRIBE(PerformanceMonitorFrameEnd, Component);
};

// A developer's overlay: the frame rate of the last sixteen seconds as bars, and where the last second's time went.
// To see it, include "DevTools/PerformanceGraph" in a scene.
class PerformanceMonitor final : public Component {
public:
    static constexpr char Key[] = "_PerfGraph";

    void ToggleTransparency();

private:
    // Times are milliseconds.
    struct Counters {
        float fps = 0;
        float frameTime = 0;
        float scriptsTime = 0;
        float renderTime = 0;
    };

    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnRenderBegins();
    void OnRenderEnded();

    void StartWindow();
    void AddFps();
    void UpdateGraphMaterial();
    void UpdateLabel();
    void UpdateTransform();
    float PreferredAlpha() const;
    void ApplyTransparency(float alpha);

    Handle<Graphic> _graph;
    Handle<Text> _framesText;
    float _padding = 0;
    // Its own, unless given.
    Handle<RectTransform> _transform;
    float _transparency = 0.3f;
    float _opaque = 0.85f;
    std::vector<Handle<Graphic>> _transparencyObjects;
    bool _autoTransformation = false;
    DESCRIBE(PerformanceMonitor, Component, _graph, _framesText, _padding, _transform, _transparency, _opaque,
             _transparencyObjects, _autoTransformation);

    Handle<PerformanceMonitorFrameEnd> _frameEnd;
    Tween _fade;
    std::array<float, 16> _graphData{};

    // The second being measured.
    double _time = 0;
    int _frames = 0;
    double _scriptsTime = 0;
    double _renderTime = 0;
    double _renderStart = 0;

    Counters _lastDisplay;
    Counters _display;
    double _countersUpdateTime = 0;
};

} // namespace ember::services
