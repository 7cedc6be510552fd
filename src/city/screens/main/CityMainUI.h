/*
 * Declares the screen that stays over a loaded city and the model that carries the city's core to
 * it. The screen holds handles to its panels and buttons and hears session, quest, UI and city
 * events through ISubscriber. Some panels listen for themselves, while others, such as
 * CurrencyPanel, have to be told of changes. Icons that fly to the screen are addressed by an id,
 * which may stand for one of its panels.
 */
#pragma once

#include "city/viewmodels/CityNews.h"
#include "quests/QuestEvents.h"
#include "reactive/Subscriptions.h"
#include "session/SessionEvents.h"
#include "ui/UiBase.h"
#include "ui/UiEvents.h"
#include "ui/effects/IFlyIconDestination.h"

namespace ember::inline engine {
class Image;
class Sprite;
class Text;
} // namespace ember::inline engine

namespace ember::localization {
class LocaleData;
class LocalizedText;
} // namespace ember::localization

namespace ember::ui {
class UniversalButton;
}

namespace ember::city {

class CitizensPanel;
class CityCore;
class CityHeroViewModel;
class CityNotificationsPanel;
class CityWidgets;
class CounterBadge;
class CurrencyPanel;
class DisasterPanel;
class EnergyPanel;
class MainButtonsPanel;
class NotificationsPause;
class SimpleTextNotificationPanel;
class TemperaturePanel;
// A scoped enum with no stated type is an int, so this line is enough to pass one by value below.
// The full definition must not name another underlying type.
enum class CitizenRoutine;

struct CityMainUIModel : ui::UIModel {
    // Takes a reference, so there must be a city when the model is made, but keeps only a handle
    // to it.
    explicit CityMainUIModel(CityCore& core);

    Handle<CityCore> Core;
};

// What lies over a city for as long as it is loaded: its status along the top, its buttons along the bottom, its news
// and the widgets of its world. The city's root opens and closes it; closing all other screens spares it.
class CityMainUI final
    : public ui::UiBase,
      public ui::IFlyIconDestination,
      public ISubscriber<session::ItemCountChangedLogicEvent, session::CelsiusTemperatureSettingChangedEvent,
                         quests::QuestSlotsUpdatedEvent, quests::QuestCompletedEvent, ui::UIStartedCreating,
                         ui::UICreationFailedEvent, ui::UIClosedEvent, NeedMoreDwellingsEvent, NeedMoreWorkersEvent> {
public:
    CityMainUI();
    // Defined in the source file because NotificationsPause is only declared here, and the
    // unique_ptr below needs the whole type to delete it. Moving the body into this header would
    // require its definition too.
    ~CityMainUI() override;

    ui::ScreenRole Role() const override { return ui::ScreenRole::Backdrop; }

    const Handle<CityCore>& GetCityCore() const { return _core; }
    // What tutorials point at.
    const Handle<ui::UniversalButton>& DaytimeBtn() const { return _daytimeBtn; }
    RectTransform& GetEnergyPanel() const;
    const Handle<ui::UniversalButton>& GetQuestButton() const;

    // One line, for a moment.
    void ShowTextNotification(const localization::LocaleData& localeData);
    // Calls nest, and callers pair them. News that comes while the feed is hidden is shown afterwards.
    void SetNotificationsVisible(bool visible);

    Vec3 GetFlyEndPosition(std::string_view id) const override;
    void NotifyFlyEnd(std::string_view id, const session::IReward& reward) override;

private:
    Task<> InitializeInternal() override;
    void OnShow() override;
    void OnDoDestroy() override;

    void BindButtons();
    void FollowCity();
    void OnHeroAdded(const std::shared_ptr<CityHeroViewModel>& hero);
    void UpdateClock();
    void OnRoutineChanged(CitizenRoutine routine);
    void UpdateQuestCounter();
    void SetButtonsVisible(bool visible);
    void OnScreenGone(std::string_view name);
    // Returns the interface that CurrencyPanel, EnergyPanel and MainButtonsPanel also implement,
    // as a plain pointer: the caller doesn't own the result.
    ui::IFlyIconDestination* FindFlyDestination(std::string_view id) const;

    void OpenDaytimeUI();
    void OpenSettingsUI();
    void OpenNeedsUI();

    // CurrencyPanel subscribes to nothing and relies on its screen for this event. EnergyPanel
    // hears the same event on its own.
    void OnEvent(const session::ItemCountChangedLogicEvent& event) override;
    void OnEvent(const session::CelsiusTemperatureSettingChangedEvent&) override;
    // Neither quest event is passed on, so UpdateQuestCounter has to find the count by itself,
    // whichever of the two arrives.
    void OnEvent(const quests::QuestSlotsUpdatedEvent&) override { UpdateQuestCounter(); }
    void OnEvent(const quests::QuestCompletedEvent&) override { UpdateQuestCounter(); }
    void OnEvent(const ui::UIStartedCreating& event) override;
    // A screen that could not be created counts as gone, under the name it has in event.Ui.
    void OnEvent(const ui::UICreationFailedEvent& event) override { OnScreenGone(event.Ui); }
    void OnEvent(const ui::UIClosedEvent& event) override;
    void OnEvent(const NeedMoreDwellingsEvent&) override;
    void OnEvent(const NeedMoreWorkersEvent&) override;

    Handle<ui::UniversalButton> _daytimeBtn;
    Handle<ui::UniversalButton> _settingsBtn;
    Handle<ui::UniversalButton> _needsBtn;
    Handle<ui::UniversalButton> _bankBtn;
    Handle<CurrencyPanel> _gemsPanel;
    // Not to be confused with the next field: this one shows energy as a number, the next one as a
    // filling bar with a timer. A CurrencyPanel counts gems unless its item id is set otherwise.
    Handle<CurrencyPanel> _energyPanel;
    Handle<EnergyPanel> _energyHeroesPanel;
    Handle<MainButtonsPanel> _mainButtonsPanel;
    // These make way for a building's screen, as the main buttons do.
    std::vector<Handle<SceneObject>> _rightPanels;
    Handle<Text> _timeText;
    Handle<Image> _routineIconImage;
    const Sprite* _routineIconMeal = nullptr;
    const Sprite* _routineIconSleep = nullptr;
    const Sprite* _routineIconWork = nullptr;
    Handle<localization::LocalizedText> _routineText;
    std::string _routineTextIdMeal;
    std::string _routineTextIdSleep;
    std::string _routineTextIdWork;
    Handle<CitizensPanel> _citizensPanel;
    Handle<TemperaturePanel> _temperaturePanel;
    Handle<CityWidgets> _cityWidgets;
    Handle<DisasterPanel> _disasterPanel;
    Handle<CounterBadge> _questCounter;
    Handle<SimpleTextNotificationPanel> _simpleTextNotificationPanel;
    Handle<CityNotificationsPanel> _notificationsPanel;
    // Names the authored fields, so renaming one means changing it here as well. The four fields
    // after it are left out, being state of the running screen.
    DESCRIBE(CityMainUI, UiBase, _daytimeBtn, _settingsBtn, _needsBtn, _bankBtn, _gemsPanel, _energyPanel,
             _energyHeroesPanel, _mainButtonsPanel, _rightPanels, _timeText, _routineIconImage, _routineIconMeal,
             _routineIconSleep, _routineIconWork, _routineText, _routineTextIdMeal, _routineTextIdSleep,
             _routineTextIdWork, _citizensPanel, _temperaturePanel, _cityWidgets, _disasterPanel, _questCounter,
             _simpleTextNotificationPanel, _notificationsPanel);

    Handle<CityCore> _core;
    // Covers reactive values only; the events of ISubscriber are subscribed to separately.
    Subscriptions _subscriptions;
    // A count and not a flag, since calls nest: after two calls to hide and one to show, one hide
    // is still open and the feed must stay hidden.
    int _notificationsLockCounter = 0;
    std::unique_ptr<NotificationsPause> _notificationsPause;
};

} // namespace ember::city
