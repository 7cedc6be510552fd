#pragma once

// Without `Immediate`, a screen leaves with its exit animation.
namespace ember::city {

// Asks the building screen to close.
struct ExternalCloseBuildingUIEvent {
    bool Immediate = false;
};

// A hint has taken the camera, so the building and construction screens close.
struct HintFocusEvent {
    bool Immediate = false;
};

} // namespace ember::city
