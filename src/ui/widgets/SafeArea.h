#pragma once

#include "engine/canvas/RectTransform.h"
#include "foundation/GlobalEventManager.h"
#include "session/DeviceHelper.h"

namespace ember::ui {

// Anchors a rectangle to the part of the screen that is free of notches. The rectangle's parent must cover the screen.
// The four flags name the sides of the device held upright, so they turn with it.
class SafeAreaFitter : public Component, public ISubscriber<session::OrientationChangedEvent> {
public:
    // Counter-clockwise.
    enum class SafeAreaSide { Top, Left, Bottom, Right };

    bool UseSafeAreaOnTop() const { return _useSafeAreaOnTop; }
    bool UseSafeAreaOnBottom() const { return _useSafeAreaOnBottom; }
    bool UseSafeAreaOnLeft() const { return _useSafeAreaOnLeft; }
    bool UseSafeAreaOnRight() const { return _useSafeAreaOnRight; }
    void SetUseSafeAreaOnTop(bool use);
    void SetUseSafeAreaOnBottom(bool use);
    void SetUseSafeAreaOnLeft(bool use);
    void SetUseSafeAreaOnRight(bool use);

    virtual void ApplySafeArea();
    // The side of the screen that a side of the upright device is now.
    SafeAreaSide GetSideWithOrientation(SafeAreaSide side) const;

protected:
    static SafeAreaSide RotateSideClockwise(SafeAreaSide side);
    static SafeAreaSide RotateSideCounterClockwise(SafeAreaSide side);
    // For a device that does not say how it is held.
    virtual SafeAreaSide GuessSide(SafeAreaSide side) const = 0;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnEvent(const session::OrientationChangedEvent&) override { ApplySafeArea(); }

    Handle<RectTransform> _safeAreaTransform;
    bool _useSafeAreaOnTop = true;
    bool _useSafeAreaOnBottom = true;
    bool _useSafeAreaOnLeft = true;
    bool _useSafeAreaOnRight = true;
    DESCRIBE(SafeAreaFitter, Component, _safeAreaTransform, _useSafeAreaOnTop, _useSafeAreaOnBottom, _useSafeAreaOnLeft,
             _useSafeAreaOnRight);
};

// Takes a landscape screen of unknown orientation for a device on its side.
class SafeAreaCanvas : public SafeAreaFitter {
private:
    SafeAreaSide GuessSide(SafeAreaSide side) const override;

    bool _editorLandscapeLeftSafeAreaOnIphoneX = true;
    DESCRIBE(SafeAreaCanvas, SafeAreaFitter, _editorLandscapeLeftSafeAreaOnIphoneX);
};

// Takes an unknown orientation for upright, and does nothing while disabled.
class SafeAreaRect : public SafeAreaFitter {
public:
    void ApplySafeArea() override;

private:
    SafeAreaSide GuessSide(SafeAreaSide side) const override { return side; }

    DESCRIBE(SafeAreaRect, SafeAreaFitter);
};

} // namespace ember::ui
