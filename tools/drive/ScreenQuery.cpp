/*
 * Answers what is on the screen now: where objects show, which texts can be read and where a press
 * would land. Names become objects through a walk of the scenes. Objects become rectangles in one
 * of two ways: interface objects by joining the visible parts of their canvas graphics, others by
 * projecting the box of their renderers through the main camera. TapPoint tests points in that
 * rectangle against the canvases and the physics, and DescribeScreen joins the other queries into
 * a listing. The code keeps nothing between calls, so an answer holds only until the scene
 * changes.
 */
#include "drive/ScreenQuery.h"

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Graphic.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Text.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <array>

namespace ember::drive {
namespace {

constexpr float FaintestAlpha = 0.01f;

// Compares the last name of the path with the object, then looks for an ancestor that matches the
// rest. For "A/B/C" the object must be C, with a B somewhere above it and an A somewhere above
// that. When one B has no A above it, the loop goes on to the next B further up. Without a slash,
// npos + 1 wraps to 0 and the whole path is the name.
bool Matches(const SceneObject& object, std::string_view path) {
    const size_t slash = path.rfind('/');
    if (object.Name() != path.substr(slash + 1))
        return false;
    if (slash == path.npos)
        return true;
    for (Handle<SceneObject> above = object.Parent(); above; above = above->Parent()) {
        if (Matches(*above, path.substr(0, slash)))
            return true;
    }
    return false;
}

// Walks depth first, so a parent stands before its children in `found`. An inactive object is left
// out with everything below it, and `parent` itself is not tested.
void CollectMatches(const SceneObject& parent, std::string_view path, std::vector<Handle<SceneObject>>& found) {
    for (const auto& child : parent.Children()) {
        if (!child->IsActiveInHierarchy())
            continue;
        if (Matches(*child, path))
            found.push_back(child.get());
        CollectMatches(*child, path, found);
    }
}

std::optional<Rect> OnScreen(const Rect& rect) {
    const Rect shown = rect.Intersection(Rect::FromCorners({}, GetScreen().Size()));
    return shown.width > 0 && shown.height > 0 ? std::optional(shown) : std::nullopt;
}

Rect Union(const std::optional<Rect>& a, const Rect& b) {
    return a ? Rect::FromCorners(glm::min(a->Min(), b.Min()), glm::max(a->Max(), b.Max())) : b;
}

std::optional<Rect> ShownPart(const CanvasItem& item) {
    const Rect whole = item.state.BoundsOf(item.graphic->GetRect());
    const Rect kept = item.state.clip ? whole.Intersection(*item.state.clip) : whole;
    // This return also guards the division below: a graphic without width or height keeps no part,
    // so it does not get that far.
    if (item.state.alpha < FaintestAlpha || kept.width <= 0 || kept.height <= 0)
        return std::nullopt;
    const Rect pixels = item.graphic->GetRectTransform().ScreenRect();
    // Carries a point over in proportion. If the graphic spans 0 to 200 and pixels 300 to 700, a
    // clip that keeps 50 to 200 leaves 400 to 700.
    const auto toPixels = [&](Vec2 point) {
        return pixels.Min() + (point - whole.Min()) / whole.Size() * pixels.Size();
    };
    return OnScreen(Rect::FromCorners(toPixels(kept.Min()), toPixels(kept.Max())));
}

// Joins the boxes of the enabled renderers and projects the eight corners of the result. The
// rectangle is therefore generous: it can hold pixels that no mesh covers. Only the object's own
// layer is held against the camera's mask, not those of its children.
std::optional<Rect> WorldRect(const SceneObject& object) {
    const Camera* camera = Camera::Main();
    if (!camera || !camera->CullingMask().Contains(object.GetLayer()))
        return std::nullopt;
    std::optional<Bounds> bounds;
    for (const Handle<Renderer>& renderer : object.GetComponentsInChildren<Renderer>()) {
        if (!renderer->IsEnabled())
            continue;
        if (bounds)
            bounds->Encapsulate(renderer->WorldBounds());
        else
            bounds = renderer->WorldBounds();
    }

    // An object without enabled renderers is taken as a box of one unit around its position, so
    // that it can still be found on the screen.
    const Bounds box = bounds.value_or(Bounds{object.Position(), Vec3(1)});
    std::optional<Rect> rect;
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the number choose the corner: 5 is binary 101, which gives x = 1, y = 0, z =
        // 1.
        const Vec3 side(corner & 1, corner >> 1 & 1, corner >> 2);
        const Vec3 point = camera->WorldToScreenPoint(box.Min() + box.size * side);
        // Corners behind the camera are dropped, as their projection does not say where they would
        // show. With none in front, there is no rectangle.
        if (point.z > 0)
            rect = Union(rect, {point.x, point.y, 0, 0});
    }
    return rect ? OnScreen(*rect) : std::nullopt;
}

bool IsInterface(const SceneObject& object) {
    return object.GetComponent<RectTransform>() != nullptr;
}

bool InterfaceTakesInput() {
    return std::ranges::any_of(Scenes().FindComponents<EventSystem>(),
                               [](const auto& system) { return system->IsActiveAndEnabled(); });
}

// The object that a press on this one rises to.
const SceneObject* ControlOf(const SceneObject& object) {
    const SceneObject* control = &object;
    while (control && !IsControl(*control))
        control = control->Parent().Get();
    return control;
}

// A press in the world goes to the nearest collider under it, so an object with colliders is reached only where
// one of its own is nearest; the rectangle of its meshes also holds the ground between them.
bool WorldPressReaches(Vec2 point, const SceneObject& object) {
    // Without an active collider there is nothing for the ray to find, so the object's place on
    // the screen is enough.
    const auto colliders = object.GetComponentsInChildren<Collider>();
    if (std::ranges::none_of(colliders, [](const auto& collider) { return collider->IsActiveAndEnabled(); }))
        return true;
    // The camera is not checked here: TapPoint comes this far for an object in the world only
    // after WorldRect has found a main camera.
    const Camera* camera = Camera::Main();
    const std::optional<RaycastHit> hit = Physics::Raycast(camera->ScreenPointToRay(point));
    return hit && hit->collider->Owner().IsChildOf(object);
}

// `hit` is the interface's target at the point.
bool PressReaches(Vec2 point, const Graphic* hit, const SceneObject& object) {
    // Any interface graphic at the point keeps the press from the world behind it.
    if (!IsInterface(object))
        return !hit && WorldPressReaches(point, object);
    if (!hit)
        return false;
    // A plain container counts as reached through whatever graphic it holds, even one that belongs
    // to a button inside it. A control does not: the press must rise to that control and not to
    // another one within it.
    if (!IsControl(object) && hit->Owner().IsChildOf(object))
        return true;
    // A label on a button is reached when the hit belongs to the same button. The first test
    // matters when neither side has a control: two nulls would otherwise count as equal.
    return ControlOf(object) && ControlOf(object) == ControlOf(hit->Owner());
}

std::string WithoutMarkup(std::string_view text) {
    const TextStyleLookup anyStyle = [](std::string_view) { return TextStyle(); };
    std::string plain;
    // Line breaks and no-break spaces become plain spaces, so a label stays on one line of the
    // listing and can be compared with text typed in a script.
    for (const RichCharacter& character : ParseRichText(text, anyStyle))
        plain += Utf8::Encode(character.code == U'\n' || character.code == U'\u00A0' ? U' ' : character.code);
    return plain;
}

// A visible label without text gives an empty string, not nothing: VisibleTexts keeps it and
// DescribeScreen leaves it out.
std::optional<std::string> ShownText(const CanvasItem& item) {
    const auto* label = dynamic_cast<const Text*>(item.graphic);
    if (!label || label->GetColor().a < FaintestAlpha || !ShownPart(item))
        return std::nullopt;
    return WithoutMarkup(label->GetText());
}

std::string DescribeRect(const Rect& rect) {
    // Turns y over, since the engine counts from the bottom. On a screen 600 high, a rectangle at
    // y = 100 with height 50 ends at 150, so its top is printed as 450.
    return fmt::format("{:.0f},{:.0f} {:.0f}x{:.0f}", rect.x, GetScreen().Size().y - rect.Max().y, rect.width,
                       rect.height);
}

} // namespace

std::vector<Handle<SceneObject>> FindActive(std::string_view name) {
    std::vector<Handle<SceneObject>> found;
    for (const auto& scene : Scenes().All())
        CollectMatches(scene->Root(), name, found);
    return found;
}

std::optional<Rect> VisibleRect(const SceneObject& object) {
    if (!IsInterface(object))
        return WorldRect(object);
    std::optional<Rect> rect;
    for (const CanvasItem& item : Canvases().Items()) {
        if (!item.graphic->Owner().IsChildOf(object))
            continue;
        if (const std::optional<Rect> part = ShownPart(item))
            rect = Union(rect, *part);
    }
    return rect;
}

bool IsControl(const SceneObject& object) {
    return std::ranges::any_of(object.Components(), [](const auto& component) {
        return component->IsActiveAndEnabled() && dynamic_cast<const IPressHandler*>(component.get());
    });
}

std::optional<Vec2> TapPoint(const SceneObject& object) {
    const std::optional<Rect> rect = VisibleRect(object);
    if (!rect || (IsInterface(object) && !InterfaceTakesInput()))
        return std::nullopt;
    // Tried in turn, from the middle out; the canvases are gathered once for all of them.
    constexpr float Fractions[] = {0.5f, 0.3f, 0.7f, 0.1f, 0.9f};
    // Five fractions each way make 25 points, with x changing fastest. Point 0 is the middle;
    // point 7 takes 7 % 5 = 2 for x and 7 / 5 = 1 for y, which is 0.7 across and 0.3 up.
    std::array<Vec2, std::size(Fractions) * std::size(Fractions)> points;
    for (size_t i = 0; i < points.size(); ++i)
        points[i] =
            rect->Min() + rect->Size() * Vec2(Fractions[i % std::size(Fractions)], Fractions[i / std::size(Fractions)]);
    std::array<Graphic*, points.size()> hits;
    Canvases().HitTest(points, hits);
    for (size_t i = 0; i < points.size(); ++i) {
        if (PressReaches(points[i], hits[i], object))
            return points[i];
    }
    return std::nullopt;
}

std::vector<std::string> VisibleTexts(const SceneObject& object) {
    std::vector<std::string> texts;
    for (const CanvasItem& item : Canvases().Items()) {
        if (!item.graphic->Owner().IsChildOf(object))
            continue;
        if (std::optional<std::string> text = ShownText(item))
            texts.push_back(std::move(*text));
    }
    return texts;
}

std::optional<std::pair<size_t, size_t>> DrawnAt(std::string_view name) {
    const std::vector<Handle<SceneObject>> found = FindActive(name);
    const std::span<const CanvasItem> items = Canvases().Items();
    std::optional<std::pair<size_t, size_t>> drawn;
    for (size_t place = 0; place < items.size(); ++place) {
        const SceneObject& owner = items[place].graphic->Owner();
        if (std::ranges::none_of(found, [&](const Handle<SceneObject>& object) {
                return &owner == object.Get() || owner.IsChildOf(*object);
            }))
            continue;
        // The first place stays and the last moves on: graphics at 3, 7 and 8 give (3, 8). Those
        // between may belong to other objects.
        drawn = drawn ? std::pair(drawn->first, place) : std::pair(place, place);
    }
    return drawn;
}

std::string DescribeScreen() {
    const std::span<const CanvasItem> listed = Canvases().Items();
    const std::vector<CanvasItem> items(listed.begin(), listed.end()); // each query below makes the list afresh
    std::vector<const SceneObject*> controls;
    std::string lines;
    for (const CanvasItem& item : items) {
        const SceneObject* control = ControlOf(item.graphic->Owner());
        // A button with a background and a label has several items but gets one line, at the first
        // of them that shows.
        if (control && ShownPart(item) && std::ranges::find(controls, control) == controls.end()) {
            controls.push_back(control);
            lines += fmt::format("control {} {}{}\n", control->Path(), DescribeRect(*VisibleRect(*control)),
                                 TapPoint(*control) ? "" : " covered");
        }
        if (const std::optional<std::string> text = ShownText(item); text && !text->empty())
            lines += fmt::format("label {} {} \"{}\"\n", item.graphic->Owner().Path(), DescribeRect(*ShownPart(item)),
                                 *text);
    }
    return lines;
}

} // namespace ember::drive
