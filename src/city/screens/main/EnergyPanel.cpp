/*
 * Ties the energy bar, its timer and two optional buttons to the running adventure. Initialize
 * takes the energy model from the context, and from then on the model's state refreshes both timer
 * and bar, while changes of the energy item move the bar alone. Release undoes the subscriptions
 * and forgets the context and the model.
 */
#include "city/screens/main/EnergyPanel.h"

#include "adventure/AdventureContext.h"
#include "base/Format.h"
#include "city/economy/EnergyManager.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "foundation/TimeHelper.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizedText.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::city {

void EnergyPanel::Initialize(adventure::IAdventureContext* context) {
    // Drops the earlier subscriptions first, so a second call doesn't double them, and a call
    // without a context leaves the panel detached.
    Release();
    _context = context;
    _model = context ? context->EnergyModel() : nullptr;
    if (!_model)
        return;
    if (_stopHeroesTasks) {
        _stopHeroesTasks->SetCallback(Bind<&EnergyPanel::StopHeroesTasks>(this));
        // Hidden until an EntitiesTasksChangeEvent arrives with tasks in it.
        _stopHeroesTasks->Owner().SetActive(false);
    }
    if (_bankButton)
        _bankButton->SetCallback(Bind<&EnergyPanel::OpenBank>(this));
    _timer->Initialize(Bind<&EnergyPanel::TimerText>(this));
    _subscriptions.Follow(_model->State(), Bind<&EnergyPanel::OnStateChanged>(this));
    // Reached only with a model, so a panel without one hears no global events.
    GlobalEventManager::Subscribe(*this);
}

void EnergyPanel::Release() {
    _subscriptions.Clear();
    GlobalEventManager::Unsubscribe(*this);
    _context = {};
    _model = nullptr;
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
    if (_context)
        _context->CancelTasksAndPath();
}

void EnergyPanel::OpenBank() {
    if (_model)
        _model->OpenBank();
}

std::string EnergyPanel::TimerText() const {
    if (!_model)
        return {};
    const EnergyGeneration& generation = _model->State().Value();
    // While energy is being generated this is the time left, otherwise the text for full energy.
    // RemainTime is divided to get seconds: 90000 becomes 90.
    return Format(_timerFormat, generation.State
                                    ? TimeHelper::SecondsToDurationTimerMinSec(generation.RemainTime / 1000)
                                    : localization::LocalizationManager::Instance().GetText(_fullTimer));
}

void EnergyPanel::UpdateEnergySlider() {
    const EnergyManager* energy = _context ? _context->EnergyManager() : nullptr;
    if (!energy)
        return;
    // The share of the capacity: 30 of 120 fills a quarter of the bar.
    _energySliderImage->SetFillAmount(
        InverseLerp(0, static_cast<float>(energy->MaxCapacity()), static_cast<float>(energy->EnergyCount())));
}

Vec3 EnergyPanel::GetFlyEndPosition(std::string_view) const {
    return _energyAnimator->Owner().Position();
}

void EnergyPanel::NotifyFlyEnd(std::string_view, const session::IReward&) {
    _energyAnimator->SetTrigger("add");
}

} // namespace ember::city
