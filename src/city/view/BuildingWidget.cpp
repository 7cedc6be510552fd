/*
 * Drives the widget that floats over a building, and finds the point where a marker can float
 * above it. The widget subscribes to the building's state, level and timer, and its handlers write
 * each change straight to the scene objects. The state handler also sets two flags: both feed the
 * visibility test, and one gates the timer handler. PivotOverWidgets compares the shown heights of
 * the building's widgets and picks the one that reaches highest, or falls back to the building's
 * own top pivot.
 */
#include "city/view/BuildingWidget.h"

#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/screens/building/BuildingUI.h"
#include "city/view/BuildingLevelView.h"
#include "city/view/BuildingView.h"
#include "city/view/InputController.h"
#include "city/viewmodels/BuildingViewModel.h"
#include "city/viewmodels/CityViewModel.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Slider.h"
#include "engine/text/Text.h"
#include "foundation/EnumUtils.h"
#include "foundation/TimeHelper.h"
#include "localization/LocalizedText.h"
#include "localization/TextId.h"
#include "session/GameSession.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::city {

namespace {

using FlagsUtils::IsFlagSet;

} // namespace

// Each subscription calls its handler at once, so the view and the view model must be stored
// first. State comes before the timer, because OnLevelUpTimerChanged ignores the timer until the
// state has marked works as running.
void BuildingWidget::Initialize(BuildingView& buildingView) {
    _buildingView = &buildingView;
    _building = buildingView.ViewModel();
    ShowIcons();
    _building->State().SubscribeAndInvoke(Bind<&BuildingWidget::OnStateChanged>(this));
    _building->Level().SubscribeAndInvoke(Bind<&BuildingWidget::OnLevelChanged>(this));
    _building->LevelUpTimer().SubscribeAndInvoke(Bind<&BuildingWidget::OnLevelUpTimerChanged>(this));
    _readyToBuildIcon->SetCallback(Bind<&BuildingWidget::OnReadyToBuildIconClick>(this));
}

// Opening the building's screen takes down the badge for having grown.
void BuildingWidget::OnEvent(const ui::UIShowEvent& event) {
    const auto* screen = dynamic_cast<const BuildingUI*>(event.Ui);
    // Passing one value as both old and new means that nothing has just grown. For a built
    // building with no works running, the badge for completion goes, while the one for a possible
    // level-up stays.
    if (screen && screen->GetBuilding() == _building)
        OnStateChanged(_building->State().Value(), _building->State().Value());
}

Handle<SceneObject> BuildingWidget::WidgetPivot() const {
    return _buildingView ? _buildingView->BuildingWidgetLocator() : nullptr;
}

// Running works and a site that can be built show at any zoom. Otherwise the base class decides.
bool BuildingWidget::IsVisible(bool isNearZoom) const {
    return _isLevelUpInProgress || _isReadyToBuild || BaseCityWidget::IsVisible(isNearZoom);
}

void BuildingWidget::ShowIcons() {
    const BuildingStructureBase& structure = _building->Structure();
    const SpecializationConfig* trade = structure.Specialization();
    ShowIcon(_icon, structure.WidgetIcon());
    ShowIcon(_specIcon, trade ? trade->GlyphLight() : AssetRef<Sprite>());
}

void BuildingWidget::OnStateChanged(const BuildingState& state, const BuildingState& oldState) {
    const bool isBuilt = IsFlagSet(state, BuildingState::Built);
    const bool canLevelUp = IsFlagSet(state, BuildingState::CanLevelUp);
    // Built and LevelUpInProgress are separate flags. A built building under works keeps its built
    // root and shows progress, while a site under works no longer counts as ready to build.
    _isLevelUpInProgress = IsFlagSet(state, BuildingState::LevelUpInProgress);
    const bool isSite = !isBuilt && !_isLevelUpInProgress;
    _isReadyToBuild = isSite && canLevelUp;

    // When works end, going from LevelUpInProgress to Built, this is true and the badge shows the
    // complete sprite. If CanLevelUp is set as well, the level-up sprite takes its place.
    const bool hasJustGrown =
        IsFlagSet(oldState, BuildingState::LevelUpInProgress) || !IsFlagSet(oldState, BuildingState::Built);
    _builtRoot->SetActive(isBuilt);
    _progressContainer->SetActive(_isLevelUpInProgress);
    _statusIconRoot->SetActive(!_isLevelUpInProgress && (canLevelUp || hasJustGrown));
    _statusIcon->SetSprite(canLevelUp ? _statusLevelUpSprite : _statusCompleteSprite);

    _notBuiltRoot->SetActive(!isBuilt);
    _progressContainerNotBuilt->SetActive(_isLevelUpInProgress);
    _readyToBuildIcon->Owner().SetActive(_isReadyToBuild && _buildingView && _buildingView->ShowReadyToBuildTooltip());

    // Comes last, since IsVisible reads the two flags set above.
    UpdateVisibility();
}

void BuildingWidget::OnLevelChanged(const int& level) {
    using namespace localization;
    // A level of 0 is shown as 1.
    const std::string shown = std::to_string(std::max(level, 1));
    _levelText->Initialize(
        LocaleData(TextId::LevelShort, LocalizationHelper::CreateReplaceFunc_Const("{value}", shown)));
}

void BuildingWidget::OnLevelUpTimerChanged(const ProcessTime& timer) {
    if (!_isLevelUpInProgress)
        return;
    // With a quarter of the duration remaining, the bar stands at 0.75. A timer that is not
    // running gives 0 without the division, so its duration may then be zero.
    const float progress = timer.Running ? Clamp01(1 - timer.Remaining / timer.Duration) : 0;
    const std::string timeLeft = TimeHelper::SecondsToDurationTimeShort(SaturatingCast(timer.Remaining));
    _progressBar->SetValue(progress);
    _progressBarNotBuilt->SetValue(progress);
    _progressText->SetText(timeLeft);
    _progressTextNotBuilt->SetText(timeLeft);
}

// Zero means that nothing is showing, and Highest relies on that to skip the widget.
// OnStateChanged turns on just one of the two roots, so the first active one gives the answer.
float BuildingWidget::ShownHeight() const {
    if (!Owner().IsActiveInHierarchy())
        return 0;
    for (const Handle<SceneObject>& stack : {_builtRoot, _notBuiltRoot})
        if (stack && stack->IsActiveInHierarchy())
            return RectTransform::Of(*stack).Size().y;
    return 0;
}

// As if the site had been tapped, by the handlers alone: the hammer is a control of the screen, and answers as it does.
void BuildingWidget::OnReadyToBuildIconClick() {
    // The tap is dropped when the building has no interaction component or there is no city core.
    const auto entity = _buildingView->Owner().GetComponentInChildren<BuildingInteractionComponent>();
    const Handle<CityCore> core = session::GameSession::GetManager<CityCoresManager>().TryGetFirst();
    if (entity && core)
        core->InputManager().TryTapEntity(*entity);
}

// Ranks widgets by their top edge and not by their position: one at 100 with a height of 40
// reaches 140 and beats one at 120 with a height of 10. A tie keeps the earlier one.
const BaseCityWidget* PivotOverWidgets::Highest() const {
    const BaseCityWidget* highest = nullptr;
    float highestTop = 0;
    for (const Handle<BaseCityWidget>& widget :
         _building ? _building->Widgets() : std::vector<Handle<BaseCityWidget>>{}) {
        const float height = widget ? widget->ShownHeight() : 0;
        const float top = height > 0 ? widget->CachedPosition().y + height : 0;
        // A widget with no pinned point cannot win, because TryGetWorldPosition returns that
        // point. Testing for no winner yet lets a negative top beat the starting 0.
        if (height > 0 && widget->PinnedAt() && (!highest || top > highestTop)) {
            highest = widget.Get();
            highestTop = top;
        }
    }
    return highest;
}

std::optional<Vec3> PivotOverWidgets::TryGetWorldPosition() const {
    if (const BaseCityWidget* widget = Highest())
        return widget->PinnedAt();
    const std::shared_ptr<const IPivot> top = _building ? _building->FindPivot(PivotType::Top) : nullptr;
    return top ? top->TryGetWorldPosition() : std::nullopt;
}

// Lifts the marker from the pinned point past the widget, so a height of 40 gives 48. Highest is
// asked anew here, so the result fits TryGetWorldPosition only while the widgets do not change
// between the two calls.
Vec3 PivotOverWidgets::Offset() const {
    const BaseCityWidget* widget = Highest();
    return {0, widget ? widget->ShownHeight() + Gap : 0, 0};
}

} // namespace ember::city
