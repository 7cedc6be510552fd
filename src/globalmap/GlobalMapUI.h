#pragma once

#include "ui/UiBase.h"

namespace ember::ui {
class UniversalButton;
}

namespace ember::globalmap {

class GlobalMapCore;
struct CityPoint;

struct GlobalMapUIModel : ui::UIModel {
    explicit GlobalMapUIModel(Handle<GlobalMapCore> core) : Core(std::move(core)) {}

    Handle<GlobalMapCore> Core;
};

// The screen over the map. On a visit it waits for the player to go back; after a finished city it directs the ride to
// the next one, from which there is no way back.
class GlobalMapUI final : public ui::UiBase {
public:
    ui::ScreenRole Role() const override { return ui::ScreenRole::Backdrop; }

private:
    Task<> InitializeInternal() override;
    void OnDoDestroy() override;
    Task<> InitializeState();
    // Lets go of the train.
    void CleanUpState();
    // An index among the line's points. A city that has none is an error in the log.
    std::optional<int> FindCityPoint(const std::string& cityId) const;
    void OnCityPointClicked(const CityPoint& point);
    void OnMapTrainMoving();

    Task<> PlayChangeCity(int from);
    // Until that very point is tapped; taps on others are ignored.
    Task<> WaitForTap(const CityPoint* point);
    void OnAwaitedPointClicked(const CityPoint& point);
    Task<> ShowComingSoon();

    Handle<ui::UniversalButton> _goToCityBtn;
    float _changeCityStartDelaySec = 1;
    // From one point to the next.
    float _changeCityTrainMoveSec = 5;
    float _changeCityEndDelaySec = 1;
    DESCRIBE(GlobalMapUI, UiBase, _goToCityBtn, _changeCityStartDelaySec, _changeCityTrainMoveSec,
             _changeCityEndDelaySec);

    Handle<GlobalMapCore> _core;
    const CityPoint* _awaitedPoint = nullptr;
    bool _awaitedPointTapped = false;
};

} // namespace ember::globalmap
