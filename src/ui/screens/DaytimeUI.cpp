/*
 * Shows the city's clock and lights the schedule row that covers the present hour. Initialization
 * switches the rows off and then ties four values of the city's view model to handlers, so the
 * popup is driven by their changes and does no polling of its own. When the routine changes, the
 * handler picks a row by the hour and copies that row's icon and hours into the summary. The
 * subscriptions last until the popup is destroyed.
 */
#include "ui/screens/DaytimeUI.h"

#include "base/Format.h"
#include "city/root/CityCore.h"
#include "city/simulation/City.h"
#include "city/viewmodels/CityViewModel.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Slider.h"
#include "localization/LocalizedText.h"

#include <algorithm>

namespace ember::ui {

using city::CitizenRoutine;

std::string ClockText(const city::CityTime& time) {
    return Format("{0:D2}:{1:D2}", time.Hours(), time.Minutes());
}

std::string DaytimeRoutineView::HoursText() const {
    // The remainder shows an end of 24 as 00, while the stored 24 stays for the comparison of
    // hours in OnRoutineChanged.
    return Format("{0:D2}:00 - {1:D2}:00", _startHour, _endHour % city::CityTime::HoursInDay);
}

const Sprite* DaytimeRoutineView::IconSprite() const {
    return _icon->GetSprite();
}

void DaytimeRoutineView::Initialize(bool active) {
    _hoursText->InitializeConstant(HoursText());
    SetActive(active);
}

void DaytimeRoutineView::SetActive(bool active) {
    _animator->SetBool("IsActive", active);
}

DaytimeUIModel::DaytimeUIModel(city::CityCore& core) : Core(&core) {}

Task<> DaytimeUI::InitializeInternal() {
    _cityCore = Model<DaytimeUIModel>().Core;
    // The rows must start unlit, because OnRoutineChanged switches off just the one that it
    // remembers.
    for (const Handle<DaytimeRoutineView>& view : _routineViews)
        view->Initialize(false);

    const city::CityViewModel& city = _cityCore->ViewModel();
    _subscriptions.Follow(city.TotalMinutes(), Bind<&DaytimeUI::UpdateTimerLabel>(this));
    _subscriptions.Follow(city.Routine(), Bind<&DaytimeUI::OnRoutineChanged>(this));
    _subscriptions.Follow(city.NormalizedTimeOfDay(), Bind<&DaytimeUI::UpdateArrow>(this));
    _subscriptions.Follow(city.RoutineProgress(), Bind<&DaytimeUI::UpdateRoutineProgress>(this));
    SetCloseCallback();
    co_await TweenInAsync();
}

void DaytimeUI::OnDoDestroy() {
    UIPopupBase::OnDoDestroy();
    _subscriptions.Clear();
}

void DaytimeUI::UpdateTimerLabel() {
    _timeText->InitializeConstant(ClockText(_cityCore->GetCity().Time()));
}

void DaytimeUI::UpdateArrow(float timeOfDay) {
    // The angle falls as the day goes on: 0.25 gives 270 degrees and 0.75 gives 90.
    _arrow->SetLocalRotation(FromEuler({0, 0, 360 - 360 * timeOfDay}));
}

void DaytimeUI::UpdateRoutineProgress(float progress) {
    _scheduleRoutineProgress->SetValue(progress);
}

void DaytimeUI::OnRoutineChanged(CitizenRoutine routine) {
    // The exchange also forgets the row, so none is remembered if the search below finds nothing.
    if (const auto previous = std::exchange(_currentRoutine, nullptr))
        previous->SetActive(false);

    const int64_t hour = _cityCore->GetCity().Time().Hours();
    // The end hour is excluded: at 6 a row of 0 to 6 fails and one of 6 to 12 matches. A row must
    // start before it ends, so a period across midnight takes two rows.
    const auto found = std::ranges::find_if(
        _routineViews, [hour](const auto& view) { return view->StartHour() <= hour && hour < view->EndHour(); });
    // Without a match no row is lit, and the summary keeps its earlier contents.
    if (found == _routineViews.end())
        return;

    _currentRoutine = *found;
    _currentRoutine->SetActive(true);
    // The name comes from the routine itself, but the icon and the hours come from the row found
    // by the hour.
    _scheduleRoutineText->Initialize(RoutineTextId(routine));
    _scheduleRoutineIcon->SetSprite(_currentRoutine->IconSprite());
    _scheduleTimeText->InitializeConstant(_currentRoutine->HoursText());
    UpdateTimerLabel();
}

std::string DaytimeUI::RoutineTextId(CitizenRoutine routine) const {
    switch (routine) {
    case CitizenRoutine::Sleep: return _routineTextIdSleep;
    case CitizenRoutine::Work: return _routineTextIdWork;
    case CitizenRoutine::Meal: return _routineTextIdMeal;
    default: return "?";
    }
}

} // namespace ember::ui
