#pragma once

#include "city/view/BaseCityWidget.h"

namespace ember::inline engine {
class Image;
}

namespace ember::city {

class CitizenViewModel;

// Over a citizen: an icon for each trouble, and a bar for each need that is being met.
// While the citizen is busy, all move aside for the widget of the object.
class CitizenWidget final : public BaseCityWidget {
public:
    void Initialize(CitizenView& view);

    const Handle<CitizenView>& View() const { return _view; }
    const std::shared_ptr<CitizenViewModel>& ViewModel() const { return _viewModel; }

private:
    Handle<SceneObject> WidgetPivot() const override;

    void ShowTroubles();
    void ShowNeeds();
    void OnProcessChanged();
    void Rearrange();

    Handle<SceneObject> _overworkStatus;
    Handle<SceneObject> _hungerStatus;
    Handle<SceneObject> _coldStatus;
    Handle<SceneObject> _diseaseStatus;
    Handle<SceneObject> _homelessStatus;
    Handle<SceneObject> _horizlonatLayout;
    Handle<SceneObject> _verticalLayout;
    Handle<SceneObject> _progressBars;
    Handle<SceneObject> _progressBarsContHor;
    Handle<SceneObject> _progressBarsContVert;
    Handle<SceneObject> _progressBarSatiety;
    Handle<SceneObject> _progressBarStamina;
    Handle<Image> _progressBarFillSatiety;
    Handle<Image> _progressBarFillStamina;
    DESCRIBE(CitizenWidget, BaseCityWidget, _overworkStatus, _hungerStatus, _coldStatus, _diseaseStatus,
             _homelessStatus, _horizlonatLayout, _verticalLayout, _progressBars, _progressBarsContHor,
             _progressBarsContVert, _progressBarSatiety, _progressBarStamina, _progressBarFillSatiety,
             _progressBarFillStamina);

    Handle<CitizenView> _view;
    std::shared_ptr<CitizenViewModel> _viewModel;
    bool _isProcessActive = false;
};

} // namespace ember::city
