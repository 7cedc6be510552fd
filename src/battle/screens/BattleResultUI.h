#pragma once

#include "battle/screens/BattleUIModel.h"
#include "ui/UIPopupBase.h"

namespace ember::session {
class RewardDescription;
}

namespace ember::shop {
class RewardSlot;
}

namespace ember::battle {

// The won fight's rewards, popping in one after another, and the way back to the city. The rewards are given
// once, when the last has appeared or when the popup is closed, whichever comes first.
class BattleWinUI final : public ui::UIPopupBase {
public:
    void ExitBattle();

private:
    Task<> InitializeInternal() override;
    Task<> CreateSlot(session::RewardDescription description, Handle<SceneObject> container);
    void Leave();

    Handle<shop::RewardSlot> _template;
    DESCRIBE(BattleWinUI, ui::UIPopupBase, _template);

    bool _leaving = false;
};

// The lost fight: try again, or go back to the city.
class BattleLoseUI final : public ui::UIPopupBase {
public:
    void ExitBattle();
    void ReplayBattle();

private:
    Task<> InitializeInternal() override;
    void Leave(void (BattleLoseUI::*then)());

    Handle<ui::UniversalButton> _replay;
    Handle<ui::UniversalButton> _exit;
    DESCRIBE(BattleLoseUI, ui::UIPopupBase, _replay, _exit);

    bool _leaving = false;
};

} // namespace ember::battle
