#pragma once

#include "engine/canvas/RectTransform.h"
#include "foundation/GlobalEventManager.h"
#include "session/DeviceHelper.h"

namespace ember::ui {

// The base of a piece that has one layout in portrait and another in landscape. The heir lists `_vertical` and
// `_horizontal` in its own description.
template <class T>
class BaseOrientationHandler : public Component, public ISubscriber<session::OrientationChangedEvent> {
public:
    void OnEvent(const session::OrientationChangedEvent&) final { HandleOrientation(); }

protected:
    const T& Markup() const { return IsLandscape() ? _horizontal : _vertical; }
    const T& HiddenMarkup() const { return IsLandscape() ? _vertical : _horizontal; }

    // On enabling, and whenever the orientation may have changed.
    virtual void HandleOrientation() {}

    static void SetParent(const Handle<RectTransform>& rectTransform, const Handle<SceneObject>& parent) {
        if (!rectTransform)
            return;
        rectTransform->Owner().SetParent(parent, Keep::World);
        rectTransform->SetAnchoredPosition(Vec2(0));
    }

    T _vertical{};
    T _horizontal{};

private:
    static bool IsLandscape() { return session::DeviceHelper::Orientation() == session::MobileOrientation::Landscape; }

    void OnEnable() override {
        GlobalEventManager::Subscribe(*this);
        HandleOrientation();
    }
    void OnDisable() override { GlobalEventManager::Unsubscribe(*this); }
};

} // namespace ember::ui
