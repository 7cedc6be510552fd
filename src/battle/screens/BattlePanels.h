#pragma once

#include "battle/BattleCommands.h"
#include "battle/BattleEvents.h"
#include "engine/scene/Component.h"
#include "foundation/GlobalEventManager.h"
#include "session/SessionEvents.h"

namespace ember::inline engine {
class Image;
class Text;
class Template;
} // namespace ember::inline engine

namespace ember::city {
class CityCore;
}

namespace ember::localization {
class LocalizedText;
}

namespace ember::ui {
class UniversalButton;
}

namespace ember::battle {

class BattleCore;
class CharacterBase;
class HeroCharacter;

// The two squads' strength and names, as they stand before the fight.
class TopPanel final : public Component, public ISubscriber<HeroSelectedEvent, HeroDeselectedEvent> {
public:
    void Initialize(BattleCore& core);
    void ActualizeHeroStrength();

private:
    void OnEvent(const HeroSelectedEvent& /*event*/) override { ActualizeHeroStrength(); }
    void OnEvent(const HeroDeselectedEvent& /*event*/) override { ActualizeHeroStrength(); }
    void OnDestroy() override;

    Handle<Text> _heroStrength;
    Handle<Text> _enemyStrength;
    Handle<localization::LocalizedText> _playerName;
    Handle<localization::LocalizedText> _enemyName;
    DESCRIBE(TopPanel, Component, _heroStrength, _enemyStrength, _playerName, _enemyName);

    Handle<BattleCore> _core;
};

// Speed and pause, during the fight.
class SettingsPanel final : public Component {
public:
    enum class SpeedType { x1 = 0, x2 = 1 };
    using PauseCallback = Delegate<void(SpeedType)>;

    void Initialize(PauseCallback onPause);
    void ToggleSpeed();
    void OnPause();
    SpeedType Speed() const { return _speedType; }

private:
    Handle<ui::UniversalButton> _speedBtn;
    Handle<ui::UniversalButton> _pauseBtn;
    DESCRIBE(SettingsPanel, Component, _speedBtn, _pauseBtn);

    PauseCallback _onPause;
    SpeedType _speedType = SpeedType::x1;
};

// Resume, replay or leave, with the game's time stopped.
class PausePanel final : public Component {
public:
    void Initialize(Action onExit, Action onReplay);
    void SetOldTimeScale(SettingsPanel::SpeedType speed) { _oldSpeedType = speed; }
    void OnResume();
    bool IsPaused() const { return Owner().IsActiveSelf(); }

private:
    Handle<ui::UniversalButton> _exit;
    Handle<ui::UniversalButton> _replay;
    Handle<ui::UniversalButton> _resume;
    DESCRIBE(PausePanel, Component, _exit, _replay, _resume);

    SettingsPanel::SpeedType _oldSpeedType = SettingsPanel::SpeedType::x1;
};

// A price in one item: red while the player owns too few, then "/" and what they own.
class ItemCostPanel final : public Component, public ISubscriber<session::ItemCountChangedLogicEvent> {
public:
    void Initialize(int price);
    void Actualize();

private:
    void OnEvent(const session::ItemCountChangedLogicEvent& /*event*/) override { Actualize(); }
    void OnDestroy() override;

    session::ItemId _itemId = session::ItemId::Energy;
    Handle<Image> _icon;
    Handle<Text> _countLabel;
    DESCRIBE(ItemCostPanel, Component, _itemId, _icon, _countLabel);

    int _price = 0;
};

namespace Selection {

// A hero who may fight: a tap puts it on the field, or takes it off again.
class HeroSlot final : public Component, public ISubscriber<HeroSelectedEvent, HeroDeselectedEvent> {
public:
    void Initialize(const HeroData& hero);
    void Blink();
    bool IsSelected() const { return _selected; }

private:
    void ActualizeVisual();
    void OnClick();
    void OnEvent(const HeroSelectedEvent& event) override;
    void OnEvent(const HeroDeselectedEvent& event) override;
    void OnDestroy() override;

    Handle<Image> _avatarIcon;
    Handle<Image> _classIcon;
    Handle<Text> _lvlText;
    Handle<SceneObject> _selectedPanel;
    Handle<ui::UniversalButton> _btn;
    DESCRIBE(Selection::HeroSlot, Component, _avatarIcon, _classIcon, _lvlText, _selectedPanel, _btn);

    const HeroData* _heroData = nullptr;
    bool _selected = false;
};

} // namespace Selection

// Before the fight: a card per hero, placing them all, the price of a start, the start and the way out.
class SelectHeroPanel final
    : public Component,
      public ISubscriber<HeroSelectedEvent, HeroDeselectedEvent, session::ItemCountChangedLogicEvent> {
public:
    void Initialize(BattleCore& core, Action onExit, Action onStart);
    void ActualizeStartBtnEnable();
    // In the first city the button that places every hero is framed until all of them stand on the field.
    void UpdateFillButtonHighlight();
    void BlinkHeroSlots();
    const Handle<ui::UniversalButton>& AutosetBtn() const { return _autosetBtn; }
    const Handle<ui::UniversalButton>& StartBtn() const { return _startBtn; }

private:
    void PaidStart();
    void MissingEnergy();
    void OnBankClose();
    void OnEvent(const HeroSelectedEvent& event) override;
    void OnEvent(const HeroDeselectedEvent& event) override;
    void OnEvent(const session::ItemCountChangedLogicEvent& event) override;
    void OnDestroy() override;

    Handle<ui::UniversalButton> _exitBtn;
    Handle<ui::UniversalButton> _startBtn;
    Handle<ui::UniversalButton> _autosetBtn;
    Handle<Selection::HeroSlot> _slotTemplate;
    Handle<ItemCostPanel> _energyCost;
    DESCRIBE(SelectHeroPanel, Component, _exitBtn, _startBtn, _autosetBtn, _slotTemplate, _energyCost);

    Handle<BattleCore> _core;
    std::optional<StartBattleCommand> _startCmd;
    Action _onStartCallback;
    Handle<city::CityCore> _cityCore;
    bool _isAutosetButtonHighlighted = false;
};

namespace Fight {

// A fighting hero's portrait and health.
class HeroSlot final : public Component, public ISubscriber<HeroHealthChangedEvent> {
public:
    void Initialize(const Handle<HeroCharacter>& hero);

private:
    void OnEvent(const HeroHealthChangedEvent& event) override;
    void OnDestroy() override;

    Handle<Image> _avatarIcon;
    Handle<Image> _healthBar;
    DESCRIBE(Fight::HeroSlot, Component, _avatarIcon, _healthBar);

    Handle<HeroCharacter> _hero;
};

} // namespace Fight

// During the fight: a health card per hero.
class RealtimeHeroPanel final : public Component {
public:
    void Initialize(const std::vector<Handle<HeroCharacter>>& heroes);

private:
    Handle<Fight::HeroSlot> _slotTemplate;
    DESCRIBE(RealtimeHeroPanel, Component, _slotTemplate);
};

} // namespace ember::battle
