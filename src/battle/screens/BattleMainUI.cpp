/*
 * Switches the battle screen's panels between placing heroes and fighting, and passes the player's
 * choices on to the core. Setup binds the panels' callbacks to this class, and starting the fight
 * swaps the hero choice for the health cards and the speed panel. Pausing stops time here, while
 * resuming is left to the pause panel.
 */
#include "battle/screens/BattleMainUI.h"

#include "battle/BattleCore.h"
#include "engine/FrameTime.h"

namespace ember::battle {

BattleCore& BattleMainUI::Core() const {
    return *Model<BattleUIModel>().Core;
}

Task<> BattleMainUI::InitializeInternal() {
    BattleCore& core = Core();
    _topPanel->Initialize(core);
    _settingsPanel->Initialize(Bind<&BattleMainUI::OnPause>(this));
    _settingsPanel->Owner().SetActive(false);
    _selectHeroPanel->Initialize(core, Bind<&BattleMainUI::OnExit>(this), Bind<&BattleMainUI::OnStartFight>(this));
    _selectHeroPanel->Owner().SetActive(true);
    _realtimeHeroPanel->Owner().SetActive(false);
    _pausePanel->Initialize(Bind<&BattleMainUI::OnExit>(this), Bind<&BattleMainUI::OnReplay>(this));
    _pausePanel->Owner().SetActive(false);
    co_return;
}

void BattleMainUI::OnHide() {
    UiBase::OnHide();
    // Hiding while paused would leave the time scale at zero, so the resume path runs as if its
    // button were tapped.
    if (_pausePanel && _pausePanel->IsPaused())
        _pausePanel->OnResume();
}

void BattleMainUI::OnStartFight() {
    BattleCore& core = Core();
    core.StartBattle();
    _selectHeroPanel->Owner().SetActive(false);
    // This also switches the panel on.
    _realtimeHeroPanel->Initialize(core.Heroes);
    _settingsPanel->Owner().SetActive(true);
}

void BattleMainUI::OnPause(SettingsPanel::SpeedType speed) {
    Time().SetTimeScale(0);
    _pausePanel->Owner().SetActive(true);
    // The scale is already zero, so the speed to return to comes from the settings panel.
    _pausePanel->SetOldTimeScale(speed);
}

void BattleMainUI::OnExit() {
    Core().ExitBattle(BattleResult::Exit).Forget();
}

void BattleMainUI::OnReplay() {
    Core().ExitBattle(BattleResult::Replay).Forget();
}

void BattleMainUI::BlinkHeroSlots() {
    _selectHeroPanel->BlinkHeroSlots();
}

session::Price BattleMainUI::GetStartPrice() const {
    return {session::ItemId::Energy, Core().Context().BattleCost};
}

} // namespace ember::battle
