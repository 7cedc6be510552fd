#pragma once

#include "base/Object.h"
#include "engine/canvas/CanvasState.h"

#include <span>
#include <vector>

namespace ember::inline engine {

class Camera;
class Canvas;
class CanvasBatcher;
class CommandBuffer;
class EventSystem;
class Graphic;
class SceneObject;
struct RenderingData;

// A graphic with all that it inherits.
struct CanvasItem {
    Graphic* graphic;
    Canvas* root;
    CanvasState state;
};

// Knows the enabled canvases: lays them out, lists their graphics in drawing order and finds what the pointer hits.
// A service of the engine.
class CanvasSystem : public Object {
public:
    CanvasSystem();
    ~CanvasSystem() override;

    // The frame's input phase.
    void RoutePointer();
    // The frame's layout phase.
    void Layout();

    // Every enabled graphic on an enabled canvas, the topmost last, transparent and clipped ones included.
    // The list is made afresh and lasts until the next call or hit test.
    std::span<const CanvasItem> Items() { return List(std::nullopt); }
    // The topmost hit target at a pixel.
    Graphic* HitTest(Vec2 screenPoint);
    // The same at each of several pixels of one moment, into `hits`, which is as long: the canvases are gathered once.
    void HitTest(std::span<const Vec2> screenPoints, std::span<Graphic*> hits);

private:
    friend class Canvas;
    friend class EventSystem;

    void DrawWithCamera(const RenderingData& data, CommandBuffer& commands);
    void DrawOverlay(CommandBuffer& commands);
    // With `onlyOf`, just the canvases of that camera; the overlays are those of none.
    std::span<const CanvasItem> List(std::optional<const Camera*> onlyOf);
    // Collects the graphics of the same canvases and sorts their ranks into drawing order.
    void Gather(std::optional<const Camera*> onlyOf);
    // The topmost hit target at a pixel among those gathered.
    Graphic* HitGathered(Vec2 screenPoint);
    void Collect(SceneObject& object, Canvas& root, CanvasState state);

    struct Rank {
        int space;
        int sortingOrder;
        std::size_t index;
        auto operator<=>(const Rank&) const = default;
    };

    std::vector<Canvas*> _canvases;
    std::vector<EventSystem*> _eventSystems;
    std::vector<CanvasItem> _collected;
    std::vector<Rank> _ranks;
    std::vector<CanvasItem> _items;
    std::unique_ptr<CanvasBatcher> _batcher;
};

CanvasSystem& Canvases();

} // namespace ember::inline engine
