/*
 * Turns notification events into a stack of cards that slide, expire and fade. An event starts
 * loading its icon at once and goes into the delayed queue or straight to the priority queue; the
 * late update then moves the stack, releases what has come due and shows at most one new card. A
 * card comes from a pool, holds its notification while it is live and goes back after its exit. A
 * null notification marks a card as leaving or idle, and expiry, clicks and disabling rely on that
 * mark.
 */
#include "city/screens/notifications/CityNotificationsPanel.h"

#include "base/Log.h"
#include "city/config/CityNotificationsConfig.h"
#include "city/screens/notifications/CityNotificationPanel.h"
#include "engine/FrameTime.h"
#include "engine/Waits.h"
#include "engine/canvas/RectTransform.h"
#include "engine/render/Sprite.h"
#include "session/AssetHelper.h"
#include "session/Configs.h"
#include "session/GameSession.h"
#include "session/requirements/RequirementCheckerManager.h"
#include "ui/UIPopupBase.h"

#include <algorithm>

namespace ember::city {
namespace {

using session::GameSession;

constexpr float SecondsBetweenCards = 0.15f;

bool AreMet(const session::Requirements& requirements) {
    return GameSession::GetManager<session::RequirementCheckerManager>().Check(requirements);
}

// Returns false so that MayShow can log its reason and refuse in one expression.
bool Skip(const BaseCityNotificationConfig& config, std::string_view reason) {
    Log::Info("Skip notification {} because {}", DiagnosticName(typeid(config)), reason);
    return false;
}

} // namespace

// Both comparers are a plain less-than, so the end of the queue that yields the earliest due time
// yields the smallest Priority number here.
bool CityNotificationsPanel::NotificationsComparer::operator()(const Notification& a, const Notification& b) const {
    return a->Config().Priority() < b->Config().Priority();
}

void CityNotificationsPanel::OnCreated() {
    _template->Owner().SetActive(false);
    _origin = RectTransform::Of(_template->Owner()).AnchoredPosition();
    // One card more than the stack holds, so four for a limit of 3: a leaving card gives up its
    // slot while it is still fading, and its successor needs another card.
    for (int i = 0; i <= _maxNotifications; ++i)
        GrowPool();
}

void CityNotificationsPanel::OnEnable() {
    GlobalEventManager::Subscribe(*this);
}

void CityNotificationsPanel::OnDisable() {
    GlobalEventManager::Unsubscribe(*this);
    // The retiring routines stop first, since the loop below takes over their work and returns
    // their cards itself.
    StopRoutines();
    _active.clear();
    // This finds the cards that have given up their slots too.
    for (const auto& panel : Owner().GetComponentsInChildren<CityNotificationPanel>(Inactive::Include)) {
        if (panel->Notification)
            panel->Notification->Hide();
        // The template is the source of later clones and stays out of the pool. For cards already
        // pooled the call does nothing.
        if (panel != _template)
            DestroyNotificationPanel(*panel);
    }
}

void CityNotificationsPanel::OnEvent(const CityNotificationEvent& event) {
    const Config& config = event.Notification->Config();
    // Starts now even for a delayed notification, so that the icon can arrive during the delay.
    LoadIcon(&config).Forget();
    if (config.Delay() < 1)
        AddToQueue(event.Notification);
    else
        _delayed.Push({event.Notification, Time().Now() + config.Delay()});
}

Task<> CityNotificationsPanel::LoadIcon(const Config* config) {
    if (const auto known = _iconsCache.find(config); known != _iconsCache.end() && known->second)
        co_return;
    // A failed load left a null entry, which is removed here for another try. Until that ends the
    // kind has no entry, so a notification of it at the head of the queue waits.
    _iconsCache.erase(config);
    const Sprite* icon = nullptr;
    try {
        icon = co_await session::AssetHelper::LoadAssetAsync<Sprite>(config->Icon().Key(), DestroyToken());
    } catch (const InvalidKeyError&) {
        Log::Error("Failed to load notification icon \"{}\"", config->Icon().Key());
    } catch (const Error&) {
        Log::Error("Failed to load notification icon");
        Log::Exception();
    }
    // Stored even when null, because ShowNextNotification waits for the entry and not for the
    // picture. Without it, one failed load would block the queue.
    _iconsCache[config] = icon;
}

void CityNotificationsPanel::AddToQueue(Notification notification) {
    const Config& config = notification->Config();
    if (config.Cooldown() > 0) {
        // A kind seen for the first time gets 0 here and passes. The cooldown runs from queueing,
        // not from showing: with a cooldown of 30, one queued at 100 refuses another at 120, which
        // does not extend it, and lets one in at 130.
        double& refusedUntil = _cooldown[&config];
        if (refusedUntil > Time().Now()) {
            Skip(config, "it is in cooldown");
            return;
        }
        refusedUntil = Time().Now() + config.Cooldown();
    }
    _queue.Push(std::move(notification));
}

void CityNotificationsPanel::OnLateUpdate() {
    MoveStack();
    // The cooldown of a delayed notification is judged when it comes due, not when it arrived.
    // Queueing before the call below lets it appear in this same frame.
    while (_delayed.Count() > 0 && _delayed.Peek().dueTime <= Time().Now())
        AddToQueue(_delayed.Pop().notification);
    ShowNextNotification();
}

void CityNotificationsPanel::MoveStack() {
    // A long frame would throw the spring out of the window.
    const float deltaTime = std::min(Time().DeltaTime(), 0.125f / _dynamics.F);
    // The card at index i is drawn towards i spacings below the origin, so erasing a slot makes
    // the later ones slide up. With F at 5 the step is capped at 0.025 seconds.
    for (size_t i = 0; i < _active.size(); ++i) {
        CityNotificationPanel& panel = *_active[i].panel;
        const float offset = _active[i].offset.Update(_spacing * static_cast<float>(i), deltaTime);
        RectTransform::Of(panel.Owner()).SetAnchoredPosition(_origin - Vec2(0, offset));
        // Stays true on later frames while the card fades, but hiding it again does nothing. The
        // slot is erased only after a wait in RetireNotificationPanel, not within this loop.
        if (Time().Now() >= panel.Timer)
            HideNotificationPanel(panel);
    }
}

void CityNotificationsPanel::ShowNextNotification() {
    // A leaving card counts against the limit until its slot is erased, half way through its exit.
    if (std::ssize(_active) >= _maxNotifications || Time().Now() - _lastShowingTime < SecondsBetweenCards)
        return;
    // The whole queue waits for the icon of its head.
    while (_queue.Count() > 0 && _iconsCache.contains(&_queue.Peek()->Config())) {
        const Notification notification = _queue.Pop();
        // A refused notification is dropped for good, and the next one gets its chance in the same
        // frame, without the pause between cards.
        if (!MayShow(*notification))
            continue;
        _lastShowingTime = Time().Now();
        const Handle<CityNotificationPanel> panel = CreateNotificationPanel();
        panel->Notification = notification;
        return ShowNotificationPanel(*panel, _iconsCache.at(&notification->Config()));
    }
}

bool CityNotificationsPanel::MayShow(BaseCityNotification& notification) const {
    const Config& config = notification.Config();
    // Configurations are compared by address, one for each kind. A leaving card has no
    // notification any more, so it does not stand in the way of a new one.
    const auto showsSameKind = [&](const Slot& slot) {
        return slot.panel->Notification && &slot.panel->Notification->Config() == &config;
    };
    if (!AreMet(config.Requirements()))
        return Skip(config, "requirements are not met");
    if (!config.AllowMultiple() && std::ranges::any_of(_active, showsSameKind))
        return Skip(config, "it is not allowed to be shown multiple times");
    try {
        // Comes last because it runs the notification's own preparation, which is pointless if a
        // check above refuses. An exception there counts as a refusal and does not reach the frame
        // update.
        return (notification.IsCityLoaded() && notification.PrepareToShow()) ||
               Skip(config, "it is not ready to be shown");
    } catch (...) {
        Log::Exception();
        return false;
    }
}

void CityNotificationsPanel::GrowPool() {
    const auto panel = _template->Owner().Clone(&Owner())->GetComponent<CityNotificationPanel>();
    // Bound once, when the card is made, so that reuse does not add a second handler.
    panel->OnClick += Bind<&CityNotificationsPanel::OnClick>(this);
    panel->IsInPool = true;
    _pool.push_back(panel);
}

Handle<CityNotificationPanel> CityNotificationsPanel::CreateNotificationPanel() {
    if (_pool.empty())
        GrowPool();
    const Handle<CityNotificationPanel> panel = _pool.back();
    _pool.pop_back();
    panel->IsInPool = false;
    panel->Owner().SetAsLastSibling();
    panel->Owner().SetActive(true);
    return panel;
}

void CityNotificationsPanel::ShowNotificationPanel(CityNotificationPanel& panel, const Sprite* icon) {
    // The size is read before the slot is added, so it is the new card's index: with two cards up,
    // it starts two spacings down. The spring starts there too, and MoveStack has nothing to
    // correct.
    const float offset = _spacing * static_cast<float>(_active.size());
    _active.push_back({&panel, {_dynamics, offset, true}});
    RectTransform::Of(panel.Owner()).SetAnchoredPosition(_origin - Vec2(0, offset));
    panel.Timer =
        Time().Now() + _showingDuration + GameSession::GetConfigs().GetCityNotificationsConfig().ShowingDuration();
    panel.PlayShowingAnimation(icon);
}

void CityNotificationsPanel::OnClick(CityNotificationPanel& panel) {
    // The copy keeps the notification alive while its own click code runs. A card that is already
    // leaving has none and ignores the press.
    const Notification notification = panel.Notification;
    if (!notification)
        return;
    // Unmet requirements suppress the action, yet the card goes away all the same. Popups close
    // only if Click ran and returned true.
    const bool closePopups = AreMet(notification->Config().ActionRequirements()) && notification->Click();
    HideNotificationPanel(panel);
    if (closePopups)
        ui::UIPopupBase::CloseAll();
}

void CityNotificationsPanel::HideNotificationPanel(CityNotificationPanel& panel) {
    // Taking the notification out first lets a click and an expiry both come here while the exit
    // runs only once.
    const Notification notification = std::exchange(panel.Notification, nullptr);
    if (!notification)
        return;
    panel.PlayHidingAnimation();
    notification->Hide();
    RetireNotificationPanel(&panel).Forget();
}

// The cards below close the gap while this one is still fading.
Task<> CityNotificationsPanel::RetireNotificationPanel(Handle<CityNotificationPanel> panel) {
    // Begun before the half-way wait so that the two overlap: with an exit of 0.25 seconds the
    // slot is freed at 0.125 and the card is pooled at 0.25.
    const Task<> hidden = Delay(_hidingDuration, RoutineToken());
    co_await Delay(_hidingDuration / 2, RoutineToken());
    std::erase_if(_active, [&](const Slot& slot) { return slot.panel == panel; });
    co_await hidden;
    DestroyNotificationPanel(*panel);
}

void CityNotificationsPanel::DestroyNotificationPanel(CityNotificationPanel& panel) {
    // Returns the card to the pool rather than destroying it. The flag keeps it from being added
    // twice, which would hand one card to two notifications.
    if (std::exchange(panel.IsInPool, true))
        return;
    _pool.emplace_back(&panel);
    panel.Owner().SetActive(false);
    panel.Disable();
}

} // namespace ember::city
