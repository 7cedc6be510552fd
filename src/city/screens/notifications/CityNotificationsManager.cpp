/*
 * Turns city events into notifications and passes them to the feed. OnEvent chooses the class,
 * Notify hands the object to the manager, Send schedules it for the next frame and Deliver
 * publishes it. While a pause is in force the news waits in _notifications, and the end of the
 * last pause sends it on in its order of arrival. NotificationsPause holds such a pause for as
 * long as it lives.
 */
#include "city/screens/notifications/CityNotificationsManager.h"

#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/screens/notifications/CityNotifications.h"
#include "session/Configs.h"
#include "session/GameLoopHelper.h"
#include "session/GameSession.h"

namespace ember::city {
namespace {

using session::GameSession;

template <class Kind>
void NotifyAbout(const std::shared_ptr<CitizenViewModel>& citizen) {
    // Creation can yield nothing, and then nothing is sent. The citizen has to be set before
    // Notify, since the feed will ask about them.
    if (const auto notification = CityNotificationsManager::CreateNotification<Kind>()) {
        notification->Citizen = citizen;
        CityNotificationsManager::Notify(notification);
    }
}

} // namespace

CityNotificationsManager::CityNotificationsManager() {
    GlobalEventManager::Subscribe(*this);
}

void CityNotificationsManager::Dispose() {
    GlobalEventManager::Unsubscribe(*this);
    _notifications.clear();
}

const CityNotificationsConfig& CityNotificationsManager::Configs() {
    return GameSession::GetConfigs().GetCityNotificationsConfig();
}

bool CityNotificationsManager::BindToCity(BaseCityNotification& notification,
                                          const BaseCityNotificationConfig& config) {
    // Without a city the notification stays unbound and the result is false.
    const Handle<CityCore> core = GameSession::GetManager<CityCoresManager>().TryGetFirst();
    if (core)
        notification.Initialize(config, *core);
    return static_cast<bool>(core);
}

void CityNotificationsManager::Notify(std::shared_ptr<BaseCityNotification> notification) {
    if (notification)
        GameSession::GetManager<CityNotificationsManager>().Send(std::move(notification));
}

void CityNotificationsManager::Unpause() {
    // Pauses nest. With two in force, the first call leaves the count at 1 and returns; the second
    // brings it to 0 and releases the news.
    if (--_paused > 0)
        return;
    // The list is emptied before the loop, so a Send that stores news again can't disturb the
    // iteration.
    for (auto& notification : std::exchange(_notifications, {}))
        Send(std::move(notification));
}

void CityNotificationsManager::Send(std::shared_ptr<BaseCityNotification> notification) {
    if (_paused > 0)
        _notifications.push_back(std::move(notification));
    else
        session::GameLoopHelper::ExecuteInNextFrame({this, [this, notification] { Deliver(notification); }});
}

void CityNotificationsManager::Deliver(std::shared_ptr<BaseCityNotification> notification) {
    // A frame has passed since Send, so both the city and the pause are checked again. News of a
    // city that has gone is dropped, even during a pause.
    if (!notification->IsCityLoaded())
        return;
    if (_paused > 0)
        _notifications.push_back(std::move(notification));
    else
        GlobalEventManager::Publish(CityNotificationEvent{std::move(notification)});
}

void CityNotificationsManager::OnEvent(const CityNewsEvent& event) {
    switch (event.News) {
    case CityNews::Blizzard: return Notify<BlizzardNotification>();
    case CityNews::IceStorm: return Notify<IceStormNotification>();
    // Unlike the saved and the spawned, the dead citizen isn't passed on.
    case CityNews::CitizenDied: return Notify<CitizenDiedNotification>();
    case CityNews::CitizenSaved: return NotifyAbout<CitizenSavedNotification>(event.Citizen);
    case CityNews::CitizenSpawned: return NotifyAbout<CitizenSpawnedNotification>(event.Citizen);
    case CityNews::CitizenDisease: return Notify<CitizenDiseaseNotification>();
    case CityNews::Hunger: return Notify<HungerNotification>();
    case CityNews::FreeWorkplace: return Notify<FreeWorkplaceNotification>();
    case CityNews::Construction: return Notify<ConstructionNotification>();
    case CityNews::Dawn: return Notify<DawnNotification>();
    case CityNews::LunchTime: return Notify<LunchTimeNotification>();
    case CityNews::Night: return Notify<NightNotification>();
    case CityNews::LowFuel: return Notify<LowFuelNotification>();
    case CityNews::OutOfFuel: return Notify<OutOfFuelNotification>();
    }
}

// The manager must already exist in the session when a pause is created.
NotificationsPause::NotificationsPause() : _manager(&GameSession::GetManager<CityNotificationsManager>()) {
    _manager->Pause();
}

NotificationsPause::~NotificationsPause() {
    if (_manager)
        _manager->Unpause();
}

} // namespace ember::city
