#pragma once

#include "engine/scene/Component.h"

namespace ember::ui {
class UniversalButton;
}

namespace ember::tutorial {

// A developer's panel in a tutorial's window, among the other cheat rows: its button skips the tutorial that the
// window belongs to. The script's run is called off, which gives back whatever it took, and the tutorial is recorded
// as complete, so the chain goes on to the next one. The game's own windows do not carry it.
class TutorialCheatUI final : public Component {
private:
    void OnStart() override;
    void OnSkippClicked();

    Handle<ui::UniversalButton> _skipBtn;
    DESCRIBE(TutorialCheatUI, Component, _skipBtn);
};

} // namespace ember::tutorial
