#pragma once

#include <string>

// The news of screens on the global bus.
namespace ember::ui {

class UiBase;

struct UIStartedCreating {
    // The screen's name.
    std::string Ui;
};

struct UICreatedEvent {
    UiBase* Ui;
};

} // namespace ember::ui
