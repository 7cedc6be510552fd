#pragma once

#include <string>

// The news of screens on the global bus. A screen's pointer is good for the delivery only: keep a handle.
namespace ember::ui {

class UiBase;
struct UIOverlayConfig;

// Followed by exactly one of the next two.
struct UIStartedCreating {
    // The screen's name.
    std::string Ui;
};

struct UICreatedEvent {
    UiBase* Ui;
};

struct UICreationFailedEvent {
    std::string Ui;
};

// A frame after the screen was shown, if it still is.
struct UIShowEvent {
    UiBase* Ui;
};

struct UIHideEvent {
    UiBase* Ui;
};

// A popup begins the exit after which it will close.
struct UIClosingEvent {
    UiBase* Ui;
};

struct UIClosedEvent {
    UiBase* Ui;
};

// With a screen's first `UIShowEvent`.
struct UIOverlayHideEvent {
    const UIOverlayConfig* UiOverlayConfig;
};

// After its `UIClosedEvent`.
struct UIOverlayShowEvent {
    const UIOverlayConfig* UiOverlayConfig;
};

} // namespace ember::ui
