/*
 * Follows one finger from press to release and turns it into calls on handler components.
 * RoutePointer drives BeginPress, ContinuePress and EndPress by the touch's phase, while `_hit`,
 * `_pressed` and `_dragged` carry the press from frame to frame. A handler is sought from the hit
 * graphic's object upwards, starting above groups that block input, and Send then calls the object
 * found.
 */
#include "engine/canvas/EventSystem.h"

#include "base/Log.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Graphic.h"
#include "engine/input/Input.h"

namespace ember::inline engine {
namespace {

SceneObject* ObjectAt(Vec2 screenPoint) {
    Graphic* graphic = Canvases().HitTest(screenPoint);
    return graphic ? &graphic->Owner() : nullptr;
}

template <class Handler>
Handler* AsEnabled(Component& component) {
    return component.IsActiveAndEnabled() ? ComponentCast<Handler>(&component) : nullptr;
}

// A group that is not interactable keeps the pointer from its branch: the search for a handler starts above it. The
// groups above one that ignores them do not count.
SceneObject* AboveBlockingGroups(SceneObject* from) {
    SceneObject* start = from;
    for (SceneObject* at = from; at; at = at->Parent().Get()) {
        const auto* group = at->GetComponent<CanvasGroup>().Get();
        if (!group || !group->IsEnabled())
            continue;
        // The walk goes on after a blocking group, so that an outer one moves the start further
        // up. A blocking group at the top leaves null, and no handler is found.
        if (!group->Interactable())
            start = at->Parent().Get();
        if (group->IgnoresParentGroups())
            break;
    }
    return start;
}

template <class Handler, class Predicate>
SceneObject* FindHandler(SceneObject* from, Predicate accepts) {
    for (SceneObject* object = AboveBlockingGroups(from); object; object = object->Parent().Get()) {
        for (const auto& component : object->Components()) {
            // One accepting component is enough to choose the object; Send then calls its enabled
            // handlers of that type, whether they accepted or not.
            if (auto* handler = AsEnabled<Handler>(*component); handler && accepts(*handler))
                return object;
        }
    }
    return nullptr;
}

template <class Handler>
SceneObject* FindHandler(SceneObject* from) {
    return FindHandler<Handler>(from, [](Handler&) { return true; });
}

// By index and through a handle, since a handler may add components or destroy the object.
template <class Handler, class... Args>
void Send(Handle<SceneObject> object, void (Handler::*method)(const Args&...), const Args&... arguments) {
    for (std::size_t i = 0; object && i < object->Components().size(); ++i) {
        if (auto* handler = AsEnabled<Handler>(*object->Components()[i]))
            Log::Guarded([&] { (handler->*method)(arguments...); });
    }
}

} // namespace

bool EventSystem::IsPointerOverInterface() const {
    return IsOverInterface(GetInput().PointerPosition());
}

bool EventSystem::IsOverInterface(Vec2 screenPoint) const {
    return ObjectAt(screenPoint) != nullptr;
}

void EventSystem::RoutePointer() {
    const Input& input = GetInput();
    _event.position = input.PointerPosition();
    if (const Touch* touch = input.FindTouch(Input::PointerFinger)) {
        _event.position = touch->position;
        if (touch->phase == TouchPhase::Began)
            BeginPress();
        else if (touch->phase != TouchPhase::Canceled)
            ContinuePress();
        // A touch that ends has been through ContinuePress above, so the last stretch of its path
        // can still become a drag. A cancelled one never clicks.
        if (touch->IsLifted())
            EndPress(touch->phase == TouchPhase::Ended);
    }
    if (input.Wheel() != 0)
        TurnWheel(input.Wheel());
}

void EventSystem::OnEnable() {
    Canvases()._eventSystems.push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(Canvases()._eventSystems, this);
    EndPress(false);
}

void EventSystem::BeginPress() {
    _event.pressPosition = _event.position;
    _hit = ObjectAt(_event.position);
    _pressed = FindHandler<IPressHandler>(_hit.Get());
    // The nearest drag handler hears of the grab at once, before the press; `_dragged` stays empty
    // until the threshold is reached.
    Send(FindHandler<IDragHandler>(_hit.Get()), &IDragHandler::OnGrab);
    Send(_pressed, &IPressHandler::OnPointerDown, _event);
}

void EventSystem::ContinuePress() {
    // With the default threshold of 10, a press at (100, 100) that reaches (106, 108) has
    // travelled exactly 10 and counts.
    if (_hit && glm::distance(_event.position, _event.pressPosition) >= static_cast<float>(_dragThreshold)) {
        const auto wantsDrag = [this](IDragHandler& handler) { return handler.WantsDrag(_event); };
        // Emptying `_hit` makes this a single decision per press. If no handler wants the drag,
        // `_pressed` stays and the release may still click.
        _dragged = FindHandler<IDragHandler>(std::exchange(_hit, nullptr).Get(), wantsDrag);
        if (_dragged) {
            _event.dragging = true;
            Send(std::exchange(_pressed, nullptr), &IPressHandler::OnPointerUp, _event);
            Send(_dragged, &IDragHandler::OnBeginDrag, _event);
        }
    }
    Send(_dragged, &IDragHandler::OnDrag, _event);
}

void EventSystem::EndPress(bool mayClick) {
    // The state is copied and cleared before handlers run: one that disables this component causes
    // another EndPress, which then finds nothing to send.
    const PointerEvent event = _event;
    const Handle<SceneObject> pressed = std::exchange(_pressed, nullptr);
    const Handle<SceneObject> dragged = std::exchange(_dragged, nullptr);
    _hit = nullptr;
    _event.dragging = false;

    Send(pressed, &IPressHandler::OnPointerUp, event);
    // `pressed` is tested after OnPointerUp, which may have destroyed the object. A click also
    // needs the same object to be found under the pointer at release.
    if (mayClick && pressed && pressed == FindHandler<IPressHandler>(ObjectAt(event.position)))
        Send(pressed, &IPressHandler::OnPointerClick, event);
    Send(dragged, &IDragHandler::OnEndDrag, event);
}

void EventSystem::TurnWheel(float notches) {
    const PointerEvent event{.position = _event.position, .wheel = notches};
    Send(FindHandler<IWheelHandler>(ObjectAt(event.position)), &IWheelHandler::OnWheel, event);
}

} // namespace ember::inline engine
