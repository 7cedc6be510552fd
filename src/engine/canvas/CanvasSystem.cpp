/*
 * Flattens the trees of canvas objects into one list of graphics in drawing order, and uses it
 * both to draw and to find what a pixel hits. Gather walks the root canvases and fills
 * `_collected` and `_ranks`; List copies the result out for the batcher, while HitGathered reads
 * it from the back. These vectors are shared and refilled by later calls, so nothing that refers
 * to them may be kept.
 */
#include "engine/canvas/CanvasSystem.h"

#include "engine/Engine.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasBatcher.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Graphic.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace ember::inline engine {
namespace {

bool IsShown(CanvasSpace space, const Camera* camera) {
    return space == CanvasSpace::Overlay || (camera && camera->IsActiveAndEnabled());
}

bool Covers(const Rect& rect, const Mat4& toClip, Vec2 screenPoint) {
    const std::optional<Vec2> point = ScreenToPlane(toClip, screenPoint);
    return point && rect.Contains(*point);
}

} // namespace

CanvasSystem& Canvases() {
    return Engine::Service<CanvasSystem>();
}

CanvasSystem::CanvasSystem() : _batcher(std::make_unique<CanvasBatcher>()) {
    Rendering().CameraDrawn += Bind<&CanvasSystem::DrawWithCamera>(this);
    Rendering().DrawingOverlay += Bind<&CanvasSystem::DrawOverlay>(this);
}

// Stands here because destroying the unique_ptr needs CanvasBatcher to be complete, and the header
// just declares it.
CanvasSystem::~CanvasSystem() = default;

void CanvasSystem::RoutePointer() {
    if (!_eventSystems.empty())
        _eventSystems.back()->RoutePointer();
}

void CanvasSystem::Layout() {
    // By index: arranging may switch objects, and the canvases on them, on and off.
    for (std::size_t i = 0; i < _canvases.size(); ++i) {
        Canvas& canvas = *_canvases[i];
        canvas.FitToScreen();
        if (canvas.IsRoot())
            canvas.GetRectTransform().ResolveLayout();
    }
}

void CanvasSystem::DrawWithCamera(const RenderingData& data, CommandBuffer& commands) {
    _batcher->Record(List(&data.currentCamera), commands, data.target);
}

void CanvasSystem::DrawOverlay(CommandBuffer& commands) {
    // An optional that holds null, unlike nullopt: it picks the canvases without a camera, of
    // which IsShown passes the overlays alone.
    _batcher->Record(List(nullptr), commands, Rendering().ScreenTarget());
}

std::span<const CanvasItem> CanvasSystem::List(std::optional<const Camera*> onlyOf) {
    Gather(onlyOf);
    _items.clear();
    for (const Rank& rank : _ranks)
        _items.push_back(_collected[rank.index]);
    return _items;
}

void CanvasSystem::Gather(std::optional<const Camera*> onlyOf) {
    _collected.clear();
    _ranks.clear();
    for (Canvas* canvas : _canvases) {
        if (!canvas->IsRoot())
            continue;
        const CanvasSpace space = canvas->SpaceAsRoot();
        const Camera* camera = canvas->CameraAsRoot();
        if (!IsShown(space, camera) || (onlyOf && *onlyOf != camera))
            continue;
        Collect(canvas->Owner(), *canvas, {.sortingOrder = canvas->SortingOrder()});
        // Both vectors are equally long between canvases, so this ranks just the items that
        // Collect added. The order comes from the graphic's own state, which a component on the
        // way down may have changed.
        for (std::size_t i = _ranks.size(); i < _collected.size(); ++i)
            _ranks.push_back({static_cast<int>(space), _collected[i].state.sortingOrder, i});
    }

    // Compares space, then sorting order, then index. The unique index settles ties in tree order,
    // which std::sort alone would not keep.
    std::sort(_ranks.begin(), _ranks.end());
}

Graphic* CanvasSystem::HitTest(Vec2 screenPoint) {
    Gather(std::nullopt);
    return HitGathered(screenPoint);
}

void CanvasSystem::HitTest(std::span<const Vec2> screenPoints, std::span<Graphic*> hits) {
    Gather(std::nullopt);
    for (std::size_t i = 0; i < screenPoints.size(); ++i)
        hits[i] = HitGathered(screenPoints[i]);
}

Graphic* CanvasSystem::HitGathered(Vec2 screenPoint) {
    // In drawing order as `Items` lists them, without copying them out: the city asks twice a frame.
    for (auto rank = _ranks.rbegin(); rank != _ranks.rend(); ++rank) {
        const CanvasItem* item = &_collected[rank->index];
        if (!item->state.hittable || !item->graphic->HitTarget())
            continue;
        const Mat4 canvasToClip = item->root->CanvasToClip();
        // The clip is in the root canvas's space, so it is tested without the object's own matrix,
        // which the rectangle below needs.
        if (item->state.clip && !Covers(*item->state.clip, canvasToClip, screenPoint))
            continue;
        if (Covers(item->graphic->GetRect(), canvasToClip * item->state.toCanvas, screenPoint))
            return item->graphic;
    }
    return nullptr;
}

void CanvasSystem::Collect(SceneObject& object, Canvas& root, CanvasState state) {
    Graphic* graphic = nullptr;
    for (const auto& component : object.Components()) {
        auto* part = component->IsEnabled() ? ComponentCast<CanvasComponent>(component.get()) : nullptr;
        if (!part)
            continue;
        part->Affect(state);
        graphic = graphic ? graphic : ComponentCast<Graphic>(part);
    }
    // Comes after the loop, so that a component listed behind the graphic still affects it, and
    // before the children, so that they draw over it at an equal sorting order.
    if (graphic)
        _collected.push_back({graphic, &root, state});

    // `state` is reused from child to child; multiplying onto the previous child's matrix would
    // pile up the siblings' transforms.
    const Mat4 toCanvas = state.toCanvas;
    for (const auto& child : object.Children()) {
        if (!child->IsActiveSelf())
            continue;
        state.toCanvas = toCanvas * ComposeMatrix(child->LocalPosition(), child->LocalRotation(), child->LocalScale());
        Collect(*child, root, state);
    }
}

} // namespace ember::inline engine
