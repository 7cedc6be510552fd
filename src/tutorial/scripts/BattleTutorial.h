#pragma once

#include "battle/screens/BattleMainUI.h"
#include "tutorial/TutorialBase.h"
#include "tutorial/scripts/CitySteps.h"
#include "ui/UiEvents.h"

// A first fight on the battle screen: enough energy to start it, a hero placed, the start pressed, the fight won.
namespace ember::tutorial {

class Tutorial8Battle final : public TutorialBase, public ISubscriber<ui::UIShowEvent> {
public:
    std::string_view ID() const override { return "8Battle"; }
    void OnEvent(const ui::UIShowEvent& event) override;

protected:
    std::shared_ptr<TutorialActionBase> CreateTutorialAction() override;
};

class Tutorial8BattleUI final : public TutorUIBase {
    DESCRIBE(Tutorial8BattleUI, TutorUIBase);
};

class Tutorial8BattleStep1 final : public MaskedStep<battle::BattleMainUI, &battle::BattleMainUI::GetAutoSetButton> {
    DESCRIBE(Tutorial8BattleStep1, TutorStepMaskedBase);
};
class Tutorial8BattleStep2 final : public MaskedStep<battle::BattleMainUI, &battle::BattleMainUI::GetStartButton> {
    DESCRIBE(Tutorial8BattleStep2, TutorStepMaskedBase);
};

} // namespace ember::tutorial
