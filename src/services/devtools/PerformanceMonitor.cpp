/*
 * Measures frame rate, script time and render time, and shows them as a label and a 16-bar graph.
 * Two helper components on the same object time the scripts, and the render system's frame events
 * time the rendering. OnUpdate gathers these into windows of at least a second, and AddFps
 * publishes each finished window. The label then eases from the previous figures to the new ones,
 * while a button fades the panel between two alphas and stores the choice.
 */
#include "services/devtools/PerformanceMonitor.h"

#include "base/Clock.h"
#include "engine/Engine.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/canvas/Button.h"
#include "engine/platform/Platform.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/Text.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace ember::services {
namespace {

constexpr float EaseSeconds = 0.25f;

double Now() {
    return Engine::Current().GetClock().ElapsedSeconds();
}

std::string_view GetGraphicsAPI() {
    return Rendering().Device().Version().starts_with("OpenGL ES 3") ? "GL3" : "Null";
}

template <class T>
Handle<T> Ensure(SceneObject& object) {
    return object.GetComponent<T>() ? object.GetComponent<T>() : object.AddComponent<T>();
}

} // namespace

void PerformanceMonitorFrameBegin::OnUpdate() {
    StartTime = Now();
}

void PerformanceMonitorFrameEnd::OnLateUpdate() {
    // Taking the start time also clears it, so each start is measured once. A late update without
    // a new start leaves the previous figure in place.
    if (const auto begin = GetComponent<PerformanceMonitorFrameBegin>(); begin && begin->StartTime)
        ElapsedMilliseconds = (Now() - *std::exchange(begin->StartTime, std::nullopt)) * 1000;
}

void PerformanceMonitor::OnCreated() {
    if (_autoTransformation) {
        RectTransform& own = RectTransform::Of(Owner());
        own.SetAnchors({{1, 0.5f}, {1, 0.5f}});
        own.SetPivot({1, 0.5f});
        own.SetAnchoredPosition({0, 350});
    }
    // The graph gets its own copy of the material, so the values written later do not show on
    // other graphics that share the original.
    if (_graph && _graph->GetMaterial())
        _graph->SetMaterial(std::make_shared<Material>(*_graph->GetMaterial()));
    if (const Handle<Button> button = GetComponent<Button>())
        button->Clicked += Bind<&PerformanceMonitor::ToggleTransparency>(this);
    ApplyTransparency(PreferredAlpha());
    Ensure<PerformanceMonitorFrameBegin>(Owner());
    // OnUpdate uses `_frameEnd` without a check, so it has to be set here.
    _frameEnd = Ensure<PerformanceMonitorFrameEnd>(Owner());
}

void PerformanceMonitor::OnEnable() {
    // Starts afresh, so that time spent disabled does not count towards the first frame rate.
    StartWindow();
    _graphData = {};
    UpdateGraphMaterial();
    Rendering().FrameBeginning += Bind<&PerformanceMonitor::OnRenderBegins>(this);
    Rendering().FrameEnded += Bind<&PerformanceMonitor::OnRenderEnded>(this);
}

void PerformanceMonitor::OnDisable() {
    Rendering().FrameBeginning -= Bind<&PerformanceMonitor::OnRenderBegins>(this);
    Rendering().FrameEnded -= Bind<&PerformanceMonitor::OnRenderEnded>(this);
}

void PerformanceMonitor::OnUpdate() {
    if (_autoTransformation)
        UpdateTransform();
    // The slowest frame of the window is kept, not the average, so that a single spike shows.
    // Render time is handled in the same way.
    _scriptsTime = std::max(_scriptsTime, _frameEnd->ElapsedMilliseconds);
    ++_frames;
    if (Now() - _time >= 1) {
        // AddFps reads the frame count and start time that StartWindow resets, so it must come
        // first.
        AddFps();
        StartWindow();
    }
    UpdateLabel();
}

void PerformanceMonitor::OnRenderBegins() {
    _renderStart = Now();
}

void PerformanceMonitor::OnRenderEnded() {
    _renderTime = std::max(_renderTime, (Now() - _renderStart) * 1000);
}

void PerformanceMonitor::StartWindow() {
    _time = Now();
    _frames = 0;
    _scriptsTime = _renderTime = 0;
}

void PerformanceMonitor::AddFps() {
    _countersUpdateTime = Now();
    // Divides by the window's real length, which is usually a little over a second: 63 frames in
    // 1.05 s give 60 fps and a frame time of 1000 / 60 = 16.7 ms. OnUpdate has just counted a
    // frame, so the rate is never 0 and the second division holds.
    const auto fps = static_cast<float>(_frames / (_countersUpdateTime - _time));
    _lastDisplay = std::exchange(_display, {RoundHalfAwayFromZero(fps), 1000 / fps, static_cast<float>(_scriptsTime),
                                            static_cast<float>(_renderTime)});
    // Drops the oldest rate and frees the last place for the newest.
    std::shift_left(_graphData.begin(), _graphData.end(), 1);
    _graphData.back() = fps;
    UpdateGraphMaterial();
}

void PerformanceMonitor::UpdateGraphMaterial() {
    const std::shared_ptr<Material> material = _graph ? _graph->GetMaterial() : nullptr;
    if (!material)
        return;
    // A full bar stands for the target frame rate, but for no less than 30, which also rules out
    // dividing by 0 or a negative target. With a target of 60, 45 fps fills 0.75 of a bar.
    const auto top = static_cast<float>(std::max(GetPlatform().TargetFrameRate(), 30));
    Mat4 bars;
    // Packs the 16 rates into one matrix, four to a column: rate 6 goes to bars[1][2].
    for (int i = 0; i < 16; ++i)
        bars[i / 4][i % 4] = Clamp01(_graphData[i] / top);
    material->SetMatrix("_PerfGraph", bars);
    // The height of 60 fps within the graph: 0.5 for a target of 120, and 1 for targets of 60 or
    // less.
    material->SetFloat("_PerfGraphMax", std::min(top, 60.f) / top);
}

void PerformanceMonitor::UpdateLabel() {
    if (!_framesText)
        return;
    // Blends by the time since AddFps last ran, which is why the label is rebuilt on every update
    // although its figures change about once a second.
    const auto eased = [this](float Counters::* counter) {
        return SmoothStep(_lastDisplay.*counter, _display.*counter,
                          static_cast<float>(Now() - _countersUpdateTime) / EaseSeconds);
    };
    _framesText->SetText(
        fmt::format("<align=center><size=120%>{}</size><size=90%>fps</size> <size=70%>{}</size></align>\n"
                    "<size=70%>frame: {:.1f}</size><size=60%>ms</size>\n"
                    "<size=70%>scripts: {:.1f}</size><size=60%>ms</size>\n"
                    "<size=70%>render: {:.1f}</size><size=60%>ms</size>",
                    std::ceil(eased(&Counters::fps)), GetGraphicsAPI(), eased(&Counters::frameTime),
                    eased(&Counters::scriptsTime), eased(&Counters::renderTime)));
}

void PerformanceMonitor::UpdateTransform() {
    RectTransform& placed = _transform ? *_transform : RectTransform::Of(Owner());
    const Handle<SceneObject> parent = placed.Owner().Parent();
    if (!parent || !parent->GetComponent<RectTransform>())
        return;
    const Vec2 room = parent->GetComponent<RectTransform>()->Size();
    // Spans the parent's width and half its height, less the padding. In a parent of 400 x 600
    // with a padding of 10, the width is 380, and the vertical extent starts at 310 and runs for
    // 280, ending 10 short of the far edge.
    placed.Place(LayoutAxis::Horizontal, _padding, room.x - 2 * _padding);
    placed.Place(LayoutAxis::Vertical, room.y / 2 + _padding, room.y / 2 - 2 * _padding);
}

float PerformanceMonitor::PreferredAlpha() const {
    return GetPlatform().Prefs().GetInt(Key) < 1 ? _opaque : _transparency;
}

void PerformanceMonitor::ApplyTransparency(float alpha) {
    for (const Handle<Graphic>& graphic : _transparencyObjects)
        graphic->SetAlpha(alpha);
}

void PerformanceMonitor::ToggleTransparency() {
    // Stored before the fade is made, because PreferredAlpha reads this setting to find the fade's
    // target.
    GetPlatform().Prefs().SetInt(Key, GetPlatform().Prefs().GetInt(Key) < 1 ? 1 : 0);
    // A fade still running would go on writing its own alpha against the new one.
    _fade.Kill();
    float average = 0;
    // The new fade starts from the graphics' current mean alpha, so a click in mid-fade carries on
    // from about where it was. Alphas of 1 and 0.5 start it at 0.75. With no graphics the loop,
    // and its division, never runs.
    for (const Handle<Graphic>& graphic : _transparencyObjects)
        average += graphic->GetColor().a / static_cast<float>(_transparencyObjects.size());
    _fade = TweenValue(this, average, PreferredAlpha(), EaseSeconds, Bind<&PerformanceMonitor::ApplyTransparency>(this))
                .SetEase(AnimationCurve::EaseInOut(0, 0, 1, 1))
                .SetUnscaled();
}

} // namespace ember::services
