/*
 * Turns the screen's safe area into anchors for a rectangle. The setters, enabling and a change of
 * orientation all lead to ApplySafeArea, which starts from an inset on every side and moves those
 * whose flag is off out to the screen's edge. A flag belongs to a side of the upright device, so
 * it is first mapped to the side of the screen where that now lies. If the orientation is unknown,
 * the derived class guesses.
 */
#include "ui/widgets/SafeArea.h"

#include "engine/platform/Screen.h"

namespace ember::ui {

void SafeAreaFitter::SetUseSafeAreaOnTop(bool use) {
    _useSafeAreaOnTop = use;
    ApplySafeArea();
}

void SafeAreaFitter::SetUseSafeAreaOnBottom(bool use) {
    _useSafeAreaOnBottom = use;
    ApplySafeArea();
}

void SafeAreaFitter::SetUseSafeAreaOnLeft(bool use) {
    _useSafeAreaOnLeft = use;
    ApplySafeArea();
}

void SafeAreaFitter::SetUseSafeAreaOnRight(bool use) {
    _useSafeAreaOnRight = use;
    ApplySafeArea();
}

void SafeAreaFitter::ApplySafeArea() {
    if (!_safeAreaTransform)
        return;
    const Screen& screen = GetScreen();
    // Anchors are shares of the screen: a safe area from 100 to 1900 on a height of 2000 gives
    // 0.05 and 0.95.
    Anchors anchors{screen.SafeArea().Min() / screen.Size(), screen.SafeArea().Max() / screen.Size()};

    using enum SafeAreaSide;
    const std::pair<SafeAreaSide, bool> sides[] = {{Left, _useSafeAreaOnLeft},
                                                   {Right, _useSafeAreaOnRight},
                                                   {Top, _useSafeAreaOnTop},
                                                   {Bottom, _useSafeAreaOnBottom}};
    for (const auto& [side, followsSafeArea] : sides) {
        if (followsSafeArea)
            continue;
        // In LandscapeLeft the device's top is the screen's left, so a top flag that is off clears
        // the left inset.
        switch (GetSideWithOrientation(side)) {
        case Top: anchors.max.y = 1; break;
        case Left: anchors.min.x = 0; break;
        case Bottom: anchors.min.y = 0; break;
        case Right: anchors.max.x = 1; break;
        }
    }
    _safeAreaTransform->SetAnchors(anchors);
}

SafeAreaFitter::SafeAreaSide SafeAreaFitter::GetSideWithOrientation(SafeAreaSide side) const {
    switch (GetScreen().Orientation()) {
    case DeviceOrientation::Portrait: return side;
    case DeviceOrientation::PortraitUpsideDown: return RotateSideClockwise(RotateSideClockwise(side));
    case DeviceOrientation::LandscapeLeft: return RotateSideCounterClockwise(side);
    case DeviceOrientation::LandscapeRight: return RotateSideClockwise(side);
    default: return GuessSide(side);
    }
}

SafeAreaFitter::SafeAreaSide SafeAreaFitter::RotateSideClockwise(SafeAreaSide side) {
    // The enum runs counter-clockwise, so a clockwise turn is one step back. Adding 3 does that
    // without going below zero: Top, 0, becomes Right, 3.
    return static_cast<SafeAreaSide>((static_cast<int>(side) + 3) % 4);
}

SafeAreaFitter::SafeAreaSide SafeAreaFitter::RotateSideCounterClockwise(SafeAreaSide side) {
    return static_cast<SafeAreaSide>((static_cast<int>(side) + 1) % 4);
}

void SafeAreaFitter::OnEnable() {
    GlobalEventManager::Subscribe(*this);
    // The orientation may have changed while there was no subscription.
    ApplySafeArea();
}

void SafeAreaFitter::OnDisable() {
    GlobalEventManager::Unsubscribe(*this);
}

SafeAreaFitter::SafeAreaSide SafeAreaCanvas::GuessSide(SafeAreaSide side) const {
    const Screen& screen = GetScreen();
    if (screen.Width() < screen.Height())
        return side;
    return _editorLandscapeLeftSafeAreaOnIphoneX ? RotateSideCounterClockwise(side) : RotateSideClockwise(side);
}

void SafeAreaRect::ApplySafeArea() {
    // A setter called while this is disabled still stores its flag, which is applied on enabling.
    if (IsActiveAndEnabled())
        SafeAreaFitter::ApplySafeArea();
}

} // namespace ember::ui
