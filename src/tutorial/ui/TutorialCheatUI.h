#pragma once

#include "engine/scene/Component.h"

namespace ember::ui {
class UniversalButton;
}

namespace ember::tutorial {

// A developer's panel in a tutorial's window, among the other cheat rows. Its Skip button is wired but does nothing:
// the tutorial goes on as if it had not been pressed. The game's own windows do not carry it.
class TutorialCheatUI final : public Component {
private:
    void OnStart() override;
    void OnSkippClicked();

    Handle<ui::UniversalButton> _skipBtn;
    DESCRIBE(TutorialCheatUI, Component, _skipBtn);
};

} // namespace ember::tutorial
