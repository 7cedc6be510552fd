/*
 * Names the game's managers for the session in three functions: one makes most of them, one makes
 * those that follow the saver, and one initializes the few that need a second step. The functions
 * share nothing but the hub, which makes managers by type and finds them again by type.
 */
#include "app/GameManagers.h"

#include "advisor/AdvisorManager.h"
#include "city/economy/EnergyManager.h"
#include "city/economy/RunningCities.h"
#include "city/effects/EffectsManager.h"
#include "city/root/CityCoresManager.h"
#include "city/screens/notifications/CityNotificationsManager.h"
#include "city/screens/popups/BadPerformanceManager.h"
#include "cutscenes/CutsceneManager.h"
#include "dialogues/DialogueCharacterManager.h"
#include "dialogues/DialogueManager.h"
#include "session/ActionQueue.h"
#include "session/FpsManager.h"
#include "session/InternalInputBlockerManager.h"
#include "session/PerformanceManager.h"
#include "session/RemoteConfigManager.h"
#include "session/requirements/RequirementCheckerManager.h"
#include "shop/ads/AdsServiceManager.h"
#include "sound/GameAudio.h"
#include "tutorial/Restrictions.h"
#include "tutorial/TutorialActionQueueManager.h"
#include "tutorial/TutorialManager.h"

namespace ember::app {
namespace {

using session::ManagersHub;

// The order is that of construction, of listening to frames and events, and of disposal.
void Create(ManagersHub& hub) {
    // Disposal runs in this order and not in reverse, so a manager's Dispose cannot count on those
    // above it being still undisposed.
    hub.Create<sound::GameAudioManager>();
    hub.Create<session::RequirementCheckerManager>();
    hub.Create<session::CityActionQueueManager>();
    hub.Create<tutorial::TutorialActionQueueManager>();
    hub.Create<session::InternalInputBlockerManager>();
    hub.Create<session::RemoteConfigManager>();
    // The ads manager is given its service here, so this is the line that decides which service
    // the game uses.
    hub.Create<shop::AdsServiceManager>(std::make_shared<shop::NoFillAdsService>());
    hub.Create<city::CityCoresManager>();
    hub.Create<advisor::AdvisorManager>();
    hub.Create<city::RunningCities>();
    hub.Create<dialogues::DialogueCharacterManager>();
    hub.Create<dialogues::DialogueManager>();
    hub.Create<cutscenes::CutsceneManager>();
    hub.Create<tutorial::RestrictionsManager>();
    hub.Create<session::PerformanceManager>();
    hub.Create<city::EnergyManager>();
    hub.Create<city::EffectsManager>();
    hub.Create<session::FpsManager>();
    hub.Create<city::CityNotificationsManager>();
}

// These follow the saver, which the session makes itself.
void CreateWithProgress(ManagersHub& hub) {
    // The tutorial's restrictions and action queue are not made here but in Create, with the
    // managers that do not follow the saver.
    hub.Create<city::BadPerformanceManager>();
    hub.Create<tutorial::TutorialManager>();
}

// Creating a manager does not put it on this list: one that needs this step has to be added by
// hand. Each type fetched here must have been made above, the first four in Create and the
// tutorial manager in CreateWithProgress.
void InitializeWithProgress(ManagersHub& hub) {
    hub.Get<dialogues::DialogueCharacterManager>().Initialize();
    hub.Get<session::PerformanceManager>().Initialize();
    hub.Get<city::EnergyManager>().Initialize();
    hub.Get<city::EffectsManager>().Initialize();
    hub.Get<tutorial::TutorialManager>().Initialize();
}

} // namespace

session::ManagerList GameManagers() {
    // The three functions have the same signature and are matched by position, so swapping two of
    // them would still compile.
    return {Create, CreateWithProgress, InitializeWithProgress};
}

} // namespace ember::app
