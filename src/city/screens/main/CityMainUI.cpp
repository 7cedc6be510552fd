/*
 * Runs the city's main screen: it hands the panels their data, turns clicks into other screens or
 * bank events, and passes global events to the panels they concern. Initialization stores the city
 * first, since the later steps read it, then sets up panels and buttons and follows the city. Two
 * separate mechanisms hide parts of the screen: certain other screens, known by name, hide the
 * buttons while they are up, and a counted lock hides the notifications. Flying reward icons are
 * directed by id to the panel where they land.
 */
#include "city/screens/main/CityMainUI.h"

#include "adventure/AdventureManager.h"
#include "base/Log.h"
#include "city/config/CityConfig.h"
#include "city/root/CityCore.h"
#include "city/root/CityUtils.h"
#include "city/screens/heroes/NewHeroUI.h"
#include "city/screens/main/CitizensPanel.h"
#include "city/screens/main/CounterBadge.h"
#include "city/screens/main/CurrencyPanel.h"
#include "city/screens/main/DisasterPanel.h"
#include "city/screens/main/EnergyPanel.h"
#include "city/screens/main/MainButtonsPanel.h"
#include "city/screens/main/NeedsUI.h"
#include "city/screens/main/SimpleTextNotificationPanel.h"
#include "city/screens/main/TemperaturePanel.h"
#include "city/screens/notifications/CityNotificationsManager.h"
#include "city/screens/notifications/CityNotificationsPanel.h"
#include "city/simulation/City.h"
#include "city/view/CityWidgets.h"
#include "city/viewmodels/CityViewModel.h"
#include "engine/canvas/Image.h"
#include "engine/text/Text.h"
#include "foundation/AsyncTaskExtensions.h"
#include "localization/LocalizedText.h"
#include "quests/QuestsModel.h"
#include "quests/QuestsState.h"
#include "quests/screens/QuestNotificationPanel.h"
#include "session/Constants.h"
#include "session/GameSession.h"
#include "shop/BankEvents.h"
#include "ui/UiManager.h"
#include "ui/screens/DaytimeUI.h"
#include "ui/screens/SettingsUI.h"
#include "ui/widgets/UniversalButton.h"

#include <algorithm>
#include <array>

namespace ember::city {
namespace {

using localization::LocaleData;
using session::Constants;
using session::GameSession;

// Screens are matched by class name because the event that announces a screen's creation gives a
// name. The list has to agree with those names and with what DiagnosticName yields for a closed
// screen.
bool CoversButtons(std::string_view screenName) {
    constexpr std::array<std::string_view, 4> Screens{"ConstructionUI", "BuildingUI", "BlockerUI", "NeedsUI"};
    return std::ranges::find(Screens, screenName) != Screens.end();
}

void OpenBank(shop::BankGroupId groupId) {
    GlobalEventManager::Publish(shop::OpenBankEvent{{}, {}, groupId, shop::BankSourceType::CityMainUI});
}

// Adapts the item id that the panels report to the bank group that the event needs.
void OpenBankAt(session::ItemId itemId) {
    OpenBank(shop::ItemIdToBankGroupId(itemId));
}

} // namespace

CityMainUIModel::CityMainUIModel(CityCore& core) : Core(&core) {}

// Defaulted outside the class, so that the members are destroyed where NotificationsPause is a
// complete type, as a unique_ptr requires.
CityMainUI::CityMainUI() = default;
CityMainUI::~CityMainUI() = default;

Task<> CityMainUI::InitializeInternal() {
    _core = Model<CityMainUIModel>().Core;
    _gemsPanel->Initialize(Bind<&OpenBankAt>());
    _energyPanel->Initialize(Bind<&OpenBankAt>());
    // Can be null, in which case the panel is initialized without a context.
    const adventure::AdventureManager* adventure = adventure::AdventureManager::Of(_core->CityId());
    _energyHeroesPanel->Initialize(adventure ? &adventure->Context() : nullptr);
    _mainButtonsPanel->Initialize(*_core);
    _simpleTextNotificationPanel->Initialize();
    // The quests' banner is the quests' own; a city without quests keeps it hidden.
    if (const auto questBanner = Owner().GetComponentInChildren<quests::QuestNotificationPanel>(Inactive::Include)) {
        // The search includes inactive objects, or a banner that is already switched off would not
        // be found and set up.
        if (const quests::QuestsModel* questBook = _core->QuestsModel())
            questBanner->Initialize(*questBook);
        else
            questBanner->Owner().SetActive(false);
    }
    BindButtons();
    FollowCity();
    // The counter follows no property of the city; it is counted here and again in OnScreenGone.
    UpdateQuestCounter();
    // This is no coroutine: the whole set-up has run by the time the caller receives the task.
    return {};
}

void CityMainUI::BindButtons() {
    _bankBtn->SetCallback([] { OpenBank(shop::BankGroupId::Ingame); });
    _daytimeBtn->SetCallback(Bind<&CityMainUI::OpenDaytimeUI>(this));
    _settingsBtn->SetCallback(Bind<&CityMainUI::OpenSettingsUI>(this));
    _needsBtn->SetCallback(Bind<&CityMainUI::OpenNeedsUI>(this));
}

void CityMainUI::FollowCity() {
    CityViewModel& city = _core->ViewModel();
    // The minutes serve as a tick; UpdateClock ignores their value and reads the time from the
    // city itself.
    _subscriptions.Follow(city.TotalMinutes(), Bind<&CityMainUI::UpdateClock>(this));
    _subscriptions.Follow(city.Routine(), Bind<&CityMainUI::OnRoutineChanged>(this));
    _temperaturePanel->Initialize(city.Temperature(), Required(_core->GetCityConfig().WeatherConfig()));
    _cityWidgets->Initialize(_core->CityView(), _core->GetCamera());
    _citizensPanel->Initialize(city);
    _disasterPanel->Initialize(city);
    city.OnHeroAdded += Bind<&CityMainUI::OnHeroAdded>(this);
}

void CityMainUI::OnHeroAdded(const std::shared_ptr<CityHeroViewModel>& hero) {
    // The handler cannot wait for the popup, so the task is let go. The model shares ownership of
    // the hero in the meantime.
    SafeForget(GameSession::GetUiManager().GetOrCreateUiAsync<NewHeroUI>(std::make_shared<NewHeroUIModel>(hero)));
}

void CityMainUI::OnShow() {
    UiBase::OnShow();
    // The counts are read afresh on each show, in addition to the updates that come with item
    // events.
    _gemsPanel->UpdateCount();
    _energyPanel->UpdateCount();
}

void CityMainUI::OnDoDestroy() {
    UiBase::OnDoDestroy();
    _energyHeroesPanel->Release();
    _mainButtonsPanel->Release();
    _subscriptions.Clear();
    // Lets go of a pause that is still held when the screen is destroyed with its notifications
    // hidden.
    _notificationsPause.reset();
}

RectTransform& CityMainUI::GetEnergyPanel() const {
    return _energyPanel->GetRectTransform();
}

const Handle<ui::UniversalButton>& CityMainUI::GetQuestButton() const {
    return _mainButtonsPanel->QuestBtn();
}

void CityMainUI::UpdateClock() {
    _timeText->SetText(ui::ClockText(_core->GetCity().Time()));
}

void CityMainUI::OnRoutineChanged(CitizenRoutine routine) {
    const auto show = [this](const Sprite* icon, const std::string& textId) {
        _routineIconImage->SetSprite(icon);
        _routineText->Initialize(textId);
    };
    switch (routine) {
    case CitizenRoutine::Sleep: return show(_routineIconSleep, _routineTextIdSleep);
    case CitizenRoutine::Work: return show(_routineIconWork, _routineTextIdWork);
    case CitizenRoutine::Meal: return show(_routineIconMeal, _routineTextIdMeal);
    case CitizenRoutine::FreeTime: return show(_routineIconImage->GetSprite(), "?");
    }
}

void CityMainUI::UpdateQuestCounter() {
    _questCounter->UpdateCounter(CityUtils::CountQuestsInSlots(*_core, quests::QuestStage::Completed), true);
}

void CityMainUI::ShowTextNotification(const LocaleData& localeData) {
    _simpleTextNotificationPanel->Show(localeData);
}

void CityMainUI::SetNotificationsVisible(bool visible) {
    // Hiding nests, and the outermost pair does the work. Starting from 0, hide, hide, show, show
    // takes the counter through 1, 2, 1, 0: the panel goes off at the first step, comes back at
    // the last, and the two between return early. Each show must match an earlier hide; a stray
    // one would bring the counter to -1, and the next hide would then reach 0 and do nothing.
    _notificationsLockCounter += visible ? -1 : 1;
    if (_notificationsLockCounter != (visible ? 0 : 1))
        return;
    _notificationsPanel->Owner().SetActive(visible);
    // A single pause lasts for the whole nested stretch, and assigning null destroys it.
    _notificationsPause = visible ? nullptr : std::make_unique<NotificationsPause>();
}

// Unlike the notifications, this keeps no count: the latest call decides.
void CityMainUI::SetButtonsVisible(bool visible) {
    for (const Handle<SceneObject>& panel : _rightPanels)
        panel->SetActive(visible);
    _mainButtonsPanel->Owner().SetActive(visible);
}

void CityMainUI::OnScreenGone(std::string_view name) {
    if (!CoversButtons(name))
        return;
    SetButtonsVisible(true);
    // Quests may have been completed while the other screen was up, so the counter is brought up
    // to date with the buttons' return.
    UpdateQuestCounter();
}

ui::IFlyIconDestination* CityMainUI::FindFlyDestination(std::string_view id) const {
    if (id == Constants::FlyDestinationGemIconId)
        return &*_gemsPanel;
    // Energy icons land on _energyHeroesPanel, not on the panel that GetEnergyPanel returns.
    if (id == Constants::FlyDestinationEnergyIconId)
        return &*_energyHeroesPanel;
    // Two ids share one panel. The callers pass the id on, so the panel can tell its buttons
    // apart.
    if (id == Constants::FlyDestinationHeroesBtnId || id == Constants::FlyDestinationResourcesBtnId)
        return &*_mainButtonsPanel;
    return nullptr;
}

Vec3 CityMainUI::GetFlyEndPosition(std::string_view id) const {
    if (const IFlyIconDestination* destination = FindFlyDestination(id))
        return destination->GetFlyEndPosition(id);
    // A position has to be returned even for an unknown id, so the error is logged and the icon is
    // sent to this screen's own position.
    Log::Error("Unknown fly end destination '{}'", id);
    return Owner().Position();
}

void CityMainUI::NotifyFlyEnd(std::string_view id, const session::IReward& reward) {
    // An unknown id is ignored here without a log entry.
    if (IFlyIconDestination* destination = FindFlyDestination(id))
        destination->NotifyFlyEnd(id, reward);
}

void CityMainUI::OpenDaytimeUI() {
    SafeForget(
        GameSession::GetUiManager().GetOrCreateUiAsync<ui::DaytimeUI>(std::make_shared<ui::DaytimeUIModel>(*_core)));
}

void CityMainUI::OpenSettingsUI() {
    SafeForget(GameSession::GetUiManager().GetOrCreateUiAsync<ui::SettingsUI>(std::make_shared<ui::SettingsUIModel>()));
}

void CityMainUI::OpenNeedsUI() {
    SafeForget(GameSession::GetUiManager().GetOrCreateUiAsync<NeedsUI>());
}

void CityMainUI::OnEvent(const session::ItemCountChangedLogicEvent& event) {
    // Both panels receive the event whichever item it is about; no choice is made here.
    _gemsPanel->OnItemCountChanged(event);
    _energyPanel->OnItemCountChanged(event);
}

void CityMainUI::OnEvent(const session::CelsiusTemperatureSettingChangedEvent&) {
    _temperaturePanel->UpdateTemperatureText();
}

void CityMainUI::OnEvent(const ui::UIStartedCreating& event) {
    // The buttons go when creation starts, so they are already hidden while the other screen is
    // still being made.
    if (CoversButtons(event.Ui))
        SetButtonsVisible(false);
}

void CityMainUI::OnEvent(const ui::UIClosedEvent& event) {
    // This event carries the screen object instead of a name. Applied to the dereferenced object,
    // typeid gives its actual class rather than the base, and that name goes through the same list
    // as at creation.
    OnScreenGone(DiagnosticName(typeid(*event.Ui)));
}

void CityMainUI::OnEvent(const NeedMoreDwellingsEvent&) {
    ShowTextNotification(LocaleData("need_more_dwellings"));
}

void CityMainUI::OnEvent(const NeedMoreWorkersEvent&) {
    ShowTextNotification(LocaleData("need_more_workers"));
}

} // namespace ember::city
