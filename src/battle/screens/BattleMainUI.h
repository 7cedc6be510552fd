#pragma once

#include "battle/screens/BattlePanels.h"
#include "battle/screens/BattleUIModel.h"
#include "session/Price.h"

namespace ember::battle {

// The screen over the field for a whole attempt: placing heroes, then the fight with its speed and pause. The core
// opens it at the end of loading, hides it when the fight is decided and closes it when the attempt is left.
class BattleMainUI final : public ui::UiBase {
public:
    // The start callback of the hero panel. Not `OnStart`, which is every component's hook for its first frame.
    void OnStartFight();
    void OnPause(SettingsPanel::SpeedType speed);
    void OnExit();
    void OnReplay();
    void BlinkHeroSlots();

    const Handle<ui::UniversalButton>& GetAutoSetButton() const { return _selectHeroPanel->AutosetBtn(); }
    const Handle<ui::UniversalButton>& GetStartButton() const { return _selectHeroPanel->StartBtn(); }
    session::Price GetStartPrice() const;
    // The attempt on show.
    BattleCore& Core() const;

private:
    Task<> InitializeInternal() override;
    // The pause goes with its panel: a fight decided while paused must still reach its result.
    void OnHide() override;

    Handle<SettingsPanel> _settingsPanel;
    Handle<SelectHeroPanel> _selectHeroPanel;
    Handle<RealtimeHeroPanel> _realtimeHeroPanel;
    Handle<PausePanel> _pausePanel;
    Handle<TopPanel> _topPanel;
    DESCRIBE(BattleMainUI, ui::UiBase, _settingsPanel, _selectHeroPanel, _realtimeHeroPanel, _pausePanel, _topPanel);
};

} // namespace ember::battle
