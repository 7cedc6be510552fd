#include "city/screens/main/EnergyPanel.h"

#include "adventure/AdventureManager.h"
#include "adventure/heroes/TasksManager.h"
#include "base/Format.h"
#include "city/economy/EnergyManager.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "foundation/TimeHelper.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizedText.h"
#include "session/GameSession.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::city {
namespace {

EnergyManager& Energy() {
    return session::GameSession::GetManager<EnergyManager>();
}

} // namespace

void EnergyPanel::Initialize() {
    Release();
    if (_stopHeroesTasks) {
        _stopHeroesTasks->SetCallback(Bind<&EnergyPanel::StopHeroesTasks>(this));
        _stopHeroesTasks->Owner().SetActive(false);
    }
    if (_bankButton)
        _bankButton->SetCallback(Bind<&EnergyManager::OpenBank>(&Energy()));
    _timer->Initialize(Bind<&EnergyPanel::TimerText>(this));
    _subscriptions.Follow(Energy().State(), Bind<&EnergyPanel::OnStateChanged>(this));
    GlobalEventManager::Subscribe(*this);
}

void EnergyPanel::Release() {
    _subscriptions.Clear();
    GlobalEventManager::Unsubscribe(*this);
}

void EnergyPanel::OnStateChanged() {
    _timer->SetLocalizedText();
    UpdateEnergySlider();
}

void EnergyPanel::OnEvent(const session::ItemCountChangedLogicEvent& event) {
    if (event.Id == session::ItemId::Energy)
        UpdateEnergySlider();
}

void EnergyPanel::OnEvent(const adventure::EntitiesTasksChangeEvent& event) {
    if (_stopHeroesTasks)
        _stopHeroesTasks->Owner().SetActive(!event.Tasks.empty());
}

void EnergyPanel::StopHeroesTasks() {
    const adventure::AdventureManager* adventure = adventure::AdventureManager::Instance();
    if (adventure::TasksManager* tasks = adventure ? adventure->Context().TasksManager() : nullptr)
        tasks->CancelTasks();
}

std::string EnergyPanel::TimerText() const {
    const EnergyGeneration& generation = Energy().State().Value();
    return Format(_timerFormat, generation.State
                                    ? TimeHelper::SecondsToDurationTimerMinSec(generation.RemainTime / 1000)
                                    : localization::LocalizationManager::Instance().GetText(_fullTimer));
}

void EnergyPanel::UpdateEnergySlider() {
    _energySliderImage->SetFillAmount(
        InverseLerp(0, static_cast<float>(Energy().MaxCapacity()), static_cast<float>(Energy().EnergyCount())));
}

Vec3 EnergyPanel::GetFlyEndPosition(std::string_view) const {
    return _energyAnimator->Owner().Position();
}

void EnergyPanel::NotifyFlyEnd(std::string_view, const session::IReward&) {
    _energyAnimator->SetTrigger("add");
}

} // namespace ember::city
