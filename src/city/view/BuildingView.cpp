/*
 * Shows a building in the scene as its view model changes. Changes only raise flags, and the late
 * update turns them into at most one refresh a frame. Two looks are handled apart: the main one
 * for the stage or level, and a second that stands beside it while a finished building is being
 * levelled up. Each has its own cancellation source, so asking for a new look ends the load before
 * it. The view model is announced only after the first looks and objects are ready.
 */
#include "city/view/BuildingView.h"

#include "city/config/BuildingConfig.h"
#include "city/root/BuildingEvents.h"
#include "city/view/BuildingLevelView.h"
#include "city/view/CityHeroView.h"
#include "city/view/ObjectViews.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "foundation/AsyncTaskExtensions.h"
#include "foundation/GlobalEventManager.h"
#include "session/AssetHelper.h"

namespace ember::city {
namespace {

using enum BuildingState;

// Settings give offsets on a plane; their second number becomes depth, so (3, 1) turns into (3, 0,
// 1).
Vec3 OnGround(Vec2 offset) {
    return {offset.x, 0, offset.y};
}

// Ends the load that the source served, and gives the token for the next.
CancellationToken Renew(std::optional<CancellationSource>& source) {
    TryCancelAndDispose(source);
    return source.emplace().Token();
}

void Remove(Handle<BuildingLevelView>& view) {
    if (const Handle<BuildingLevelView> old = std::exchange(view, nullptr))
        old->Owner().Destroy();
}

} // namespace

// The subscriptions come before the first wait, so a change during loading is flagged and not
// lost. The event comes last, so its listeners find the object views already made.
Task<> BuildingView::Initialize(std::shared_ptr<BuildingViewModel> viewModel,
                                BuildingViewHighlightSettings highlightSettings) {
    _highlightSettings = highlightSettings;
    _viewModel = viewModel;
    // A level-up can begin and end between two samplings, and then only the level tells of it.
    _viewModel->State().Subscribe(Bind<&BuildingView::OnBuildingStateChanged>(this));
    _viewModel->Level().Subscribe(Bind<&BuildingView::OnBuildingStateChanged>(this));
    co_await WhenAll({TryUpdateView(false), InitializeInteractableObjects(), InitializePropsObjects()});
    InitializeHero();
    OnSetViewModel(_viewModel);
}

void BuildingView::InitializeHero() {
    if (const auto hero = Owner().GetComponentInChildren<CityHeroView>())
        hero->Initialize(_viewModel->HeroBonuses());
}

const BuildingStructureBase* BuildingView::BuildingStructure() const {
    return _buildingConfig ? _buildingConfig->Structure() : nullptr;
}

std::vector<AssetKey> BuildingView::GetAllViews() const {
    std::vector views{_constructionViewAssetRef, _levelUpViewAssetRef};
    views.insert(views.end(), _levelViewAssetRefs.begin(), _levelViewAssetRefs.end());
    return views;
}

PivotList BuildingView::Pivots() const {
    const auto at = [this](PivotType type, const Handle<SceneObject>& anchor) {
        return std::make_shared<FallbackPivot>(type, anchor ? anchor->Position() : WorldPosition());
    };
    return {at(PivotType::Middle, _middlePivot), at(PivotType::Top, _topPivot)};
}

Handle<SceneObject> BuildingView::BuildingWidgetLocator() const {
    return _currentView ? _currentView->WidgetLocator() : nullptr;
}

std::vector<ResourceWidgetInfo> BuildingView::GetResourceWidgets() const {
    std::vector<ResourceWidgetInfo> widgets = _resourceWidgets;
    // Entries without a resource or a pivot are dropped from the copy, so callers can use both
    // without asking.
    std::erase_if(widgets, [](const ResourceWidgetInfo& widget) { return !widget.Resource || !widget.Pivot; });
    return widgets;
}

const CameraFocusConfig& BuildingView::GetCameraFocusConfig() const {
    // Built is asked first, so a standing building keeps this focus during a level-up too. The
    // construction focus is only for a building that is not yet built, and each missing optional
    // setting falls back towards this one.
    if (!_viewModel || _viewModel->Has(Built))
        return _builtCameraConfig;
    if (_viewModel->Has(LevelUpInProgress) && _constructionCameraConfig)
        return *_constructionCameraConfig;
    return _notBuiltCameraConfig ? *_notBuiltCameraConfig : _builtCameraConfig;
}

Vec3 BuildingView::CameraOffsetOnFocusZoom() const {
    return OnGround(GetCameraFocusConfig().CameraOffsetOnFocusZoom());
}

Vec3 BuildingView::CameraOffsetOnFocusWithoutZoom() const {
    return OnGround(GetCameraFocusConfig().CameraOffsetOnFocusNoZoom());
}

void BuildingView::OnLateUpdate() {
    // The flag is cleared before the work starts, so a change that arrives meanwhile stays marked
    // for the next late update.
    if (std::exchange(_isBuildingStateChanged, false))
        TryUpdateView(true).Forget();
    if (std::exchange(_isPropsUpgradingChanged, false))
        ReportUpgradingProps();
}

void BuildingView::OnDestroy() {
    // Both loads are ended because their continuations would put a look into this view.
    TryCancelAndDispose(_viewCancellationTokenSource);
    TryCancelAndDispose(_levelUpViewCancellationTokenSource);
    if (_viewModel) {
        _viewModel->State().Unsubscribe(Bind<&BuildingView::OnBuildingStateChanged>(this));
        _viewModel->Level().Unsubscribe(Bind<&BuildingView::OnBuildingStateChanged>(this));
    }
}

BuildingView::Stage BuildingView::CurrentStage() const {
    if (_viewModel->Has(Built)) {
        const int last = static_cast<int>(_levelViewAssetRefs.size()) - 1;
        // Levels count from 1 and looks from 0. With three looks, level 1 gives index 0 and level
        // 5 is held at index 2; level 0 also gives index 0. With no looks the stage is empty, and
        // TryUpdateView then leaves what is on show.
        return last < 0 ? Stage{} : Stage{_levelViewAssetRefs[std::clamp(_viewModel->Level().Value() - 1, 0, last)]};
    }
    const Handle<SceneObject>& locator = _constructionViewLocator;
    // Reached only when the building is not built, so this is its first construction. A level-up
    // of a standing building keeps its level look and is shown by UpdateLevelUpView.
    if (_viewModel->Has(LevelUpInProgress)) {
        return locator ? Stage{_constructionViewAssetRef, locator->LocalPosition(), locator->LocalRotation()}
                       : Stage{_constructionViewAssetRef};
    }
    // Only the locator's position is used here; its rotation applies to the construction look
    // alone.
    if (_viewModel->Has(LevelUpGlobalRequirementsSatisfied))
        return {_readyToBuildViewAssetRef, locator ? locator->LocalPosition() : Vec3(0)};
    return {_notBuiltViewAssetRef};
}

Task<> BuildingView::TryUpdateView(bool animate) {
    // This runs before the early return, since a level-up can start or end while the main look
    // stays the same. It is not awaited, so Initialize does not wait for the scaffolding.
    UpdateLevelUpView(animate).Forget();
    const Stage stage = CurrentStage();
    if (!stage.Look || stage.Look == _currentViewReference)
        co_return;
    // Stored before the load, so another call for the same look returns early instead of
    // cancelling and restarting it.
    _currentViewReference = stage.Look;
    const Asset* look = co_await session::AssetHelper::LoadShared(stage.Look, Renew(_viewCancellationTokenSource));

    // The new look is put up before the old one is removed, so the building is never without one
    // in between.
    const Handle<BuildingLevelView> view = ShowLook(*look, animate, stage.Position, stage.Rotation);
    Remove(_currentView);
    _currentView = view;
}

Task<> BuildingView::UpdateLevelUpView(bool animate) {
    // Renewed even when there is nothing to load: if the level-up ends while the scaffolding is
    // still loading, that load is ended as well.
    const CancellationToken token = Renew(_levelUpViewCancellationTokenSource);
    if (!_viewModel->Has(Built) || !_viewModel->Has(LevelUpInProgress))
        Remove(_currentLevelUpView);
    else if (!_currentLevelUpView && _levelUpViewAssetRef)
        _currentLevelUpView = ShowLook(*co_await session::AssetHelper::LoadShared(_levelUpViewAssetRef, token), animate,
                                       {}, {}, _levelUpViewTemplate);
}

Handle<BuildingLevelView> BuildingView::ShowLook(const Asset& look, bool animate, Vec3 position, Quat rotation,
                                                 const Template* stage) {
    const auto view = Required(stage ? stage : _levelViewTemplate).Instantiate<BuildingLevelView>(&Owner());
    // In its place first: its shadows are baked where it stands.
    view->Owner().SetLocalPosition(position);
    view->Owner().SetLocalRotation(rotation);
    // The look is measured in here as well, so the stage must already have its final place and
    // rotation.
    view->Initialize(this, look, animate);
    return view;
}

void BuildingView::ReportUpgradingProps() {
    Vec2 sum(0);
    float count = 0;
    const auto add = [&](const auto& views) {
        for (const auto& view : views) {
            if (view->IsUpgradingAtNow()) {
                sum += view->CameraOffsetOnFocus();
                ++count;
            }
        }
    };
    add(_propsObjectViews);
    add(_interactableObjectViews);
    // Dividing by at least 1 gives a zero offset when nothing is upgrading, not 0 / 0. Offsets (2,
    // 0) and (4, 2) give the mean (3, 1).
    _upgradingPropsCameraOffset = OnGround(sum / std::max(count, 1.f));
    // Published after the offset is stored, so a listener that asks this view for it gets the new
    // one.
    GlobalEventManager::Publish(BuildingUpgradingPropsChangedEvent{_viewModel, this});
}

} // namespace ember::city
