#pragma once

#include "reactive/Subscriptions.h"
#include "ui/UIPopupBase.h"

namespace ember::inline engine {
class Animator;
class Image;
class Slider;
class Sprite;
} // namespace ember::inline engine

namespace ember::city {
class CityCore;
struct CityTime;
enum class CitizenRoutine;
} // namespace ember::city

namespace ember::ui {

// Such as "06:05".
std::string ClockText(const city::CityTime& time);

// One period in the day's schedule. Its hours are authored, and should be those of the city's routine.
class DaytimeRoutineView final : public Component {
public:
    int StartHour() const { return _startHour; }
    // 24 for midnight.
    int EndHour() const { return _endHour; }
    // Such as "21:00 - 00:00".
    std::string HoursText() const;
    const Sprite* IconSprite() const;

    void Initialize(bool active);
    void SetActive(bool active);

private:
    // Has the flag "IsActive".
    Handle<Animator> _animator;
    int _startHour = 0;
    int _endHour = 0;
    Handle<Image> _icon;
    Handle<localization::LocalizedText> _hoursText;
    DESCRIBE(DaytimeRoutineView, Component, _animator, _startHour, _endHour, _icon, _hoursText);
};

struct DaytimeUIModel : UIModel {
    explicit DaytimeUIModel(city::CityCore& core);

    Handle<city::CityCore> Core;
};

// The city's clock and its daily schedule, with the present period picked out.
class DaytimeUI final : public UIPopupBase {
private:
    Task<> InitializeInternal() override;
    void OnDoDestroy() override;

    void UpdateTimerLabel();
    void UpdateArrow(float timeOfDay);
    void UpdateRoutineProgress(float progress);
    void OnRoutineChanged(city::CitizenRoutine routine);
    std::string RoutineTextId(city::CitizenRoutine routine) const;

    std::vector<Handle<DaytimeRoutineView>> _routineViews;
    Handle<localization::LocalizedText> _timeText;
    Handle<SceneObject> _arrow;
    Handle<localization::LocalizedText> _scheduleTimeText;
    Handle<localization::LocalizedText> _scheduleRoutineText;
    Handle<Image> _scheduleRoutineIcon;
    Handle<Slider> _scheduleRoutineProgress;
    std::string _routineTextIdMeal;
    std::string _routineTextIdSleep;
    std::string _routineTextIdWork;
    DESCRIBE(DaytimeUI, UIPopupBase, _routineViews, _timeText, _arrow, _scheduleTimeText, _scheduleRoutineText,
             _scheduleRoutineIcon, _scheduleRoutineProgress, _routineTextIdMeal, _routineTextIdSleep,
             _routineTextIdWork);

    Handle<city::CityCore> _cityCore;
    Handle<DaytimeRoutineView> _currentRoutine;
    Subscriptions _subscriptions;
};

} // namespace ember::ui
