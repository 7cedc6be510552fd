#pragma once

#include "base/Event.h"
#include "base/Task.h"
#include "city/view/BuildingViewSettings.h"
#include "engine/scene/Component.h"

namespace ember::inline engine {
class Template;
}

namespace ember::rendering {
class SceneLightSettings;
}

namespace ember::city {

class BuildingView;
class BuildingViewModel;
class CitizenAnimationConfigBase;
class CitizenView;
class CitizenViewModel;
class CityCore;
class CityLayout;
class CityViewModel;
class TroddenPaths;
class WeatherVFX;

// The root of what a city's scene shows; each has one. It places the buildings from the city's layout and keeps the
// scene in step with the view models. The simulation's positions are in its object's space.
class CityViewController final : public Component {
public:
    // After the view is listed and on show; and after it is unlisted, before it goes.
    Event<CitizenView&> OnCitizenViewAdded;
    Event<CitizenView&> OnCitizenViewRemoved;

    // Once, by the city's root. Ends when everything is on show.
    Task<> Initialize(Handle<CityCore> core);

    const Handle<CityCore>& Core() const { return _core; }
    const Handle<rendering::SceneLightSettings>& GetSceneLightSettings() const { return _sceneLightSettings; }

    // In the layout's order. One that matches no building of the city has no view model.
    const std::vector<Handle<BuildingView>>& Buildings() const { return _buildings; }
    // Empty for null, and for a building that the scene does not show.
    Handle<BuildingView> GetBuilding(const BuildingViewModel* viewModel) const;
    // In the order in which they finished loading.
    const std::vector<Handle<CitizenView>>& Citizens() const { return _citizenViews; }
    // Empty for null, and while the citizen's view is loading.
    Handle<CitizenView> GetCitizen(const CitizenViewModel* viewModel) const;

private:
    void OnDestroy() override;

    void PlaceBuildings(const CityLayout& layout);
    Task<> InitializeBuildings();
    Task<> InitializeCitizens();
    Task<> AddCitizenView(std::shared_ptr<CitizenViewModel> viewModel);
    void OnCitizenAdded(const std::shared_ptr<CitizenViewModel>& viewModel);
    void OnCitizenRemoved(const std::shared_ptr<CitizenViewModel>& viewModel);
    void InitializeCitizenAnimations();
    int TryAddCitizenAnimation(const CitizenAnimationConfigBase* animationConfig);
    void UpdateSceneLightSettings(const float& normalizedTimeOfDay);

    Handle<rendering::SceneLightSettings> _sceneLightSettings;
    const Template* _citizenTemplate = nullptr;
    Handle<WeatherVFX> _weatherVFX;
    Handle<TroddenPaths> _troddenPaths;
    BuildingViewHighlightSettings _highlightSettings;
    DESCRIBE(CityViewController, Component, _sceneLightSettings, _citizenTemplate, _weatherVFX, _troddenPaths,
             _highlightSettings);

    Handle<CityCore> _core;
    Handle<CityViewModel> _viewModel;
    std::vector<Handle<BuildingView>> _buildings;
    std::vector<Handle<CitizenView>> _citizenViews;
    // Each animation that some object uses, once.
    std::vector<const CitizenAnimationConfigBase*> _citizenProcessAnimationConfigs;
};

} // namespace ember::city
