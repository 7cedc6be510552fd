/*
 * Builds the scene of a city from its layout and view models, then adds and removes citizens'
 * views as citizens come and go. The steps of Initialize depend on their order: buildings are
 * placed, then joined to their view models, and citizens come last, because the animations they
 * are given are gathered from the objects in the buildings. A citizen's view loads over time, and
 * is listed and announced only once it is ready. The lookups by view model search those same
 * lists.
 */
#include "city/view/CityViewController.h"

#include "base/Log.h"
#include "city/config/CityConfig.h"
#include "city/root/CityCore.h"
#include "city/simulation/CityLayout.h"
#include "city/simulation/CityTime.h"
#include "city/view/BuildingView.h"
#include "city/view/CitizenView.h"
#include "city/view/ObjectViews.h"
#include "city/view/TroddenPaths.h"
#include "city/view/WeatherVFX.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CitizenViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "engine/scene/Template.h"
#include "rendering/SceneLightSettings.h"

namespace ember::city {
namespace {

// Objects are matched to their owner by the address of its config. One whose spot is not in the
// layout is left out.
std::vector<const LayoutSpot*> OutdoorSpots(const CityConfig& city, const BuildingConfig* owner) {
    std::vector<const LayoutSpot*> spots;
    for (const OutdoorInteractableObjectConfig& object : city.OutdoorObjects()) {
        if (const LayoutSpot* spot = city.Layout().FindSpot(object.InteractableObjectId);
            spot && object.BuildingConfig == owner)
            spots.push_back(spot);
    }
    return spots;
}

} // namespace

Task<> CityViewController::Initialize(Handle<CityCore> core) {
    _core = core;
    _viewModel = &core->ViewModel();
    // Invoked at once, so the scene has the light of the current hour before anything loads.
    _viewModel->NormalizedTimeOfDay().SubscribeAndInvoke(Bind<&CityViewController::UpdateSceneLightSettings>(this));

    const CityConfig& config = core->GetCityConfig();
    PlaceBuildings(config.Layout());
    if (_troddenPaths)
        _troddenPaths->Draw(config.NavigationGraph());
    co_await InitializeBuildings();
    co_await InitializeCitizens();
    if (_weatherVFX)
        _weatherVFX->Initialize(*_viewModel);
}

Handle<BuildingView> CityViewController::GetBuilding(const BuildingViewModel* viewModel) const {
    for (const Handle<BuildingView>& view : _buildings) {
        // Compared by id, because InitializeBuildings searches here before the views have been
        // given their view models.
        if (viewModel && view && view->GetBuildingConfig()->Guid() == viewModel->Id())
            return view;
    }
    return nullptr;
}

Handle<CitizenView> CityViewController::GetCitizen(const CitizenViewModel* viewModel) const {
    for (const Handle<CitizenView>& view : _citizenViews) {
        // Compared by identity, so another view model with the same id does not find this view.
        if (view && view->ViewModel().get() == viewModel)
            return view;
    }
    return nullptr;
}

void CityViewController::OnDestroy() {
    // Without a view model, as when Initialize has not run, there is nothing to unsubscribe from.
    if (!_viewModel)
        return;
    _viewModel->NormalizedTimeOfDay().Unsubscribe(Bind<&CityViewController::UpdateSceneLightSettings>(this));
    _viewModel->OnCitizenAdded -= Bind<&CityViewController::OnCitizenAdded>(this);
    _viewModel->OnCitizenRemoved -= Bind<&CityViewController::OnCitizenRemoved>(this);
}

void CityViewController::PlaceBuildings(const CityLayout& layout) {
    for (const auto& [name, placement] : layout.Buildings()) {
        // A placement without a view puts nothing in the scene. If the city has a building for it,
        // InitializeBuildings logs that as not found.
        if (!placement.View)
            continue;
        const Handle<SceneObject> object = placement.View.Load().Instantiate(&Owner());
        object->SetName(name);
        // The layout's positions are relative to this object, under which the building was just
        // made.
        object->SetLocalPosition(placement.Position);
        object->SetLocalRotation(placement.Rotation());
        if (const auto view = object->GetComponent<BuildingView>()) {
            // The config is assigned before the view is listed, since GetBuilding reads it from
            // the views in the list.
            view->Assign(*placement.Config, *placement.Layout, OutdoorSpots(_core->GetCityConfig(), placement.Config));
            _buildings.push_back(view);
        } else {
            Log::Error("CityViewController has null BuildingView");
        }
    }
}

Task<> CityViewController::InitializeBuildings() {
    std::vector<Task<>> loads;
    for (const std::shared_ptr<BuildingViewModel>& building : _viewModel->Buildings()) {
        if (const Handle<BuildingView> view = GetBuilding(building.get()))
            loads.push_back(view->Initialize(building, _highlightSettings));
        else
            Log::Error("BuildingView for {} ({}) not found", building->Name(), building->Id());
    }
    // The loads are not awaited yet, so this check relies on a view taking its view model before
    // the first wait in its Initialize.
    for (const Handle<BuildingView>& view : _buildings) {
        if (const BuildingConfig& config = *view->GetBuildingConfig(); !view->ViewModel())
            Log::Error("BuildingViewModel for {} ({}) not found", config.Name(), config.Guid());
    }
    return WhenAll(std::move(loads));
}

// Those who arrived while the buildings were loading are in the list, so listening starts only here.
Task<> CityViewController::InitializeCitizens() {
    // The list of animations must be complete before the first citizen's view is made, as
    // AddCitizenView hands it over.
    InitializeCitizenAnimations();
    _viewModel->OnCitizenAdded += Bind<&CityViewController::OnCitizenAdded>(this);
    _viewModel->OnCitizenRemoved += Bind<&CityViewController::OnCitizenRemoved>(this);

    std::vector<Task<>> loads;
    for (const std::shared_ptr<CitizenViewModel>& citizen : _viewModel->Citizens())
        loads.push_back(AddCitizenView(citizen));
    return WhenAll(std::move(loads));
}

// The view model is taken by value, so the coroutine keeps it alive across the wait even if the
// city lets go of it.
Task<> CityViewController::AddCitizenView(std::shared_ptr<CitizenViewModel> viewModel) {
    const auto view = Required(_citizenTemplate).Instantiate<CitizenView>();
    co_await view->Initialize(this, viewModel, Owner().LocalToWorld(), _citizenProcessAnimationConfigs);
    // The citizen may have left while its skin was loading. OnCitizenRemoved found no listed view
    // then, so the new one has to be destroyed here, without being announced.
    if (!_viewModel || _viewModel->GetCitizen(viewModel->Id()) != viewModel) {
        view->Owner().Destroy();
        co_return;
    }
    _citizenViews.push_back(view);
    Log::Guarded([&] { OnCitizenViewAdded(*view); });
}

void CityViewController::OnCitizenAdded(const std::shared_ptr<CitizenViewModel>& viewModel) {
    AddCitizenView(viewModel).Forget();
}

void CityViewController::OnCitizenRemoved(const std::shared_ptr<CitizenViewModel>& viewModel) {
    const Handle<CitizenView> view = GetCitizen(viewModel.get());
    if (!view)
        return;
    std::erase(_citizenViews, view);
    Log::Guarded([&] { OnCitizenViewRemoved(*view); });
    view->Owner().Destroy();
}

// An object keeps the indices of its animations in the shared list. The list only grows, so an
// index given out stays right.
void CityViewController::InitializeCitizenAnimations() {
    for (const Handle<BuildingView>& building : _buildings) {
        for (const Handle<InteractableObjectView>& object : building->InteractableObjectViews()) {
            object->SetCitizenProcessAnimationIndex(TryAddCitizenAnimation(object->CitizenProcessAnimation()));
            object->SetCitizenPreProcessAnimationIndex(TryAddCitizenAnimation(object->CitizenPreProcessAnimation()));
        }
    }
}

// Gives -1 for no animation. An unknown config is found at the end, and that offset is its index
// once appended: with two listed, a new one gets 2, while the first one again gets 0.
int CityViewController::TryAddCitizenAnimation(const CitizenAnimationConfigBase* animationConfig) {
    if (!animationConfig)
        return -1;
    auto& configs = _citizenProcessAnimationConfigs;
    const auto index = std::ranges::find(configs, animationConfig) - configs.begin();
    if (index == std::ssize(configs))
        configs.push_back(animationConfig);
    return static_cast<int>(index);
}

void CityViewController::UpdateSceneLightSettings(const float& normalizedTimeOfDay) {
    // Turns a fraction of the day into hours: 0.25 becomes a quarter of HoursInDay.
    if (_sceneLightSettings)
        _sceneLightSettings->SetTimeOfDay(normalizedTimeOfDay * CityTime::HoursInDay);
}

} // namespace ember::city
