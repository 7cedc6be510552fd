#include "quests/QuestActions.h"

#include "base/Error.h"
#include "base/Log.h"
#include "city/config/CityHeroRuntimeConfig.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/simulation/City.h"
#include "city/viewmodels/CityViewModel.h"
#include "city/viewmodels/WeatherDisasterViewModel.h"
#include "cutscenes/CutsceneQueueAction.h"
#include "session/GameSession.h"

namespace ember::quests {
namespace {

[[noreturn]] void ThrowNeedsMap(std::string_view kind) {
    throw InvalidOperationError("{} needs the map round the city, which this city does not have.", kind);
}

city::WeatherTriggerDisasterViewModel* FindTriggerDisaster(const std::string& cityId, int disasterId) {
    for (const auto& disaster : RequireCityCore(cityId).ViewModel().TriggerDisasters())
        if (disaster->DisasterId() == disasterId)
            return disaster.get();
    Log::Error("No trigger disaster with id {0}", disasterId);
    return nullptr;
}

} // namespace

city::CityCore& RequireCityCore(const std::string& cityId) {
    const Handle<city::CityCore> core = session::GameSession::GetManager<city::CityCoresManager>().TryGet(cityId);
    if (!core)
        throw InvalidOperationError("No active city core for " + cityId);
    return *core;
}

void QuestActionChangeHeroHidden::Execute() const {
    city::City& city = RequireCityCore(CityId()).GetCity();
    for (const auto& hero : city.Heroes().UnlockedHeroes()) {
        if (hero->Config().Balance == _hero) {
            city.Heroes().ChangeHeroHidden(*hero, _hidden);
            city.Save();
            return;
        }
    }
    Log::Warning("The hero {} is not among the unlocked heroes of {}.", _hero ? _hero->Key() : "null", CityId());
}

void QuestActionCutscene::Execute() const {
    session::GameSession::GetManager<session::CityActionQueueManager>().AddAction(
        std::make_shared<cutscenes::CutsceneQueueAction>(_cutscene));
}

void QuestActionDebugLog::Execute() const {
    Log::Info("[QuestActionDebugLog]: {}", _message);
}

void QuestActionStartDisaster::Execute() const {
    if (auto* disaster = FindTriggerDisaster(CityId(), _disasterId))
        disaster->Start();
}

void QuestActionStopDisaster::Execute() const {
    if (auto* disaster = FindTriggerDisaster(CityId(), _disasterId))
        disaster->Stop();
}

std::shared_ptr<QuestActionDeferredBase::StateBase> QuestActionDeferredUnlockHighFog::CreateDeferredState() const {
    return std::make_shared<State>(DeferredActionToken(), CityId(), _zoneId);
}

void QuestActionDeferredUnlockHighFog::State::Execute() const {
    RequireCityCore(CityId);
    ThrowNeedsMap("Unlocking the high fog");
}

void QuestActionDestroyEntity::Execute() const {
    RequireCityCore(CityId());
    ThrowNeedsMap(DescribedName);
}

void QuestActionShowEntityPermanentArrowEntity::Execute() const {
    RequireCityCore(CityId());
    ThrowNeedsMap(DescribedName);
}

void QuestActionHideEntityPermanentArrowEntity::Execute() const {
    RequireCityCore(CityId());
    ThrowNeedsMap(DescribedName);
}

void QuestActionShowBuildingPermanentArrowEntity::Execute() const {
    RequireCityCore(CityId());
    ThrowNeedsMap(DescribedName);
}

void QuestActionHideBuildingPermanentArrowEntity::Execute() const {
    RequireCityCore(CityId());
    ThrowNeedsMap(DescribedName);
}

void QuestActionShowGoalTooltip::Execute() const {
    ThrowNeedsMap(DescribedName);
}

void QuestActionUnlockHighFog::Execute() const {
    RequireCityCore(CityId());
    ThrowNeedsMap(DescribedName);
}

void QuestActionUnlockLowFog::Execute() const {
    RequireCityCore(CityId());
    ThrowNeedsMap(DescribedName);
}

} // namespace ember::quests
