/*
 * Runs the sheet of a standing building. Opening fills the content, plays the entrance and only
 * then starts the focus sound; a model that arrives later goes through the same filling again,
 * reusing the content unless the step is between a train and another building. Both arrows lead to
 * Reinitialize, which moves the camera and sets a new model. _building is the one on show and the
 * model's Building the one asked for, and the two may differ while the entrance runs.
 */
#include "city/screens/building/BuildingUI.h"

#include "city/root/CityCore.h"
#include "city/screens/building/BuildingUIContent.h"
#include "city/screens/building/FocusSoundPlayers.h"
#include "city/screens/building/ManagementPanels.h"
#include "city/view/CameraController.h"
#include "city/viewmodels/CityViewModel.h"
#include "city/viewmodels/TrainViewModel.h"
#include "engine/scene/Template.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::city {
namespace {

constexpr float FocusSeconds = 0.5f;
// Asks the camera for the zoom that the building has been given.
constexpr float OwnZoom = 0;

bool IsTrain(const BuildingViewModel& building) {
    return building.Type() == BuildingType::Train;
}

} // namespace

BuildingUI::BuildingUI() = default;
BuildingUI::~BuildingUI() = default;

Handle<ui::UniversalButton> BuildingUI::GetMainUpgradeButton() const {
    return _content->GetMainUpgradeButton();
}

Handle<ui::UniversalButton> BuildingUI::GetAssignWorkerButton() const {
    return _content->GetAssignWorkerButton();
}

Handle<ui::ToggleComponent> BuildingUI::GetOvertimeWorkButton() const {
    const auto content = _content.As<BuildingUIContent>();
    return content ? content->GetOvertimeWorkPanel()->Toggle() : nullptr;
}

Task<> BuildingUI::InitializeInternal() {
    _leftArrowBtn->SetCallback({this, [this] { Reinitialize(-1); }});
    _rightArrowBtn->SetCallback({this, [this] { Reinitialize(+1); }});
    InitLogic();
    co_await TweenInAsync();
    _initialized = true;

    // Another model may have come during the entrance.
    if (Model<BuildingUIModel>().Building != _building)
        InitLogic();
    InitFocusSound();
}

void BuildingUI::OnModelUpdated() {
    // A model set during the entrance is not lost: InitializeInternal compares the buildings
    // afterwards and fills the sheet again.
    if (!_initialized)
        return;
    InitLogic();
    InitFocusSound();
}

void BuildingUI::OnDoDestroy() {
    BuildingSheet::OnDoDestroy();
    CleanUp();
}

void BuildingUI::InitLogic() {
    CleanUp();
    const auto& model = Model<BuildingUIModel>();
    const bool isTrain = IsTrain(Required(model.Building));
    // _building is still the previous one here, so this must run before SetBuilding. The object
    // goes at once, not at the end of the frame, because the emptied handle is what makes the next
    // test create the other content.
    if (_content && isTrain != IsTrain(*_building))
        _content->Owner().DestroyNow();
    if (!_content) {
        const Template& source = Required(isTrain ? _trainContentTemplate : _contentTemplate);
        _content = source.Instantiate<BaseBuildingUIContent>(_contentContainer);
    }

    _cityCore = model.Core;
    SetBuilding(model.Building);
    _content->Initialize(_building);
}

void BuildingUI::InitFocusSound() {
    // Assignment alone would construct the new player before destroying the old one, starting one
    // sound before the other is told to stop.
    _focusSoundPlayer.reset();
    if (auto train = std::dynamic_pointer_cast<TrainViewModel>(_building))
        _focusSoundPlayer = std::make_unique<TrainBuildingFocusSoundPlayer>(std::move(train));
    else
        _focusSoundPlayer = std::make_unique<BuildingFocusSoundPlayer>(_building->SoundOnFocus());
}

void BuildingUI::CleanUp() {
    if (_content)
        _content->CleanUp();
    _subscriptions.Clear();
    _focusSoundPlayer.reset();
}

void BuildingUI::Reinitialize(int offset) {
    auto built = _building->GetCity().Buildings();
    std::erase_if(built, [](const auto& building) { return building->Level().Value() <= 0; });
    const auto index = std::ranges::find(built, _building) - built.begin();
    // Adding the size keeps the left operand from going negative: with 5 built buildings, stepping
    // -1 from index 0 gives (0 - 1 + 5) % 5 = 4, and +1 from index 4 gives 10 % 5 = 0. A lone
    // building steps to itself.
    const auto& next = At(built, (index + offset + std::ssize(built)) % std::ssize(built));

    _cityCore->OnBuildingFocus(next->Id(), /*withUI=*/true, OwnZoom, FocusSeconds);
    SetModel(std::make_shared<BuildingUIModel>(_cityCore, next));
}

void BuildingUI::OnBuildingStateChanged(BuildingState state, BuildingState oldState) {
    BuildingSheet::OnBuildingStateChanged(state, oldState);
    _content->OnBuildingStateChanged(state, oldState);
}

void BuildingUI::OnEvent(const BuildingUpgradingPropsChangedEvent& event) {
    // Once closing has begun, the camera has been told to let go, and focusing again would undo
    // that.
    if (event.Building == _building && !_closingUi) {
        _cityCore->GetCamera()->FocusBuilding(*event.BuildingView, /*withUI=*/true, /*withPropsOffset=*/true, OwnZoom,
                                              FocusSeconds);
    }
}

} // namespace ember::city
