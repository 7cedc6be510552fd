/*
 * Runs a tutorial from its triggers to its recorded completion. An event leads to an attempt to
 * start, which checks the record and the required tutorial and then puts the script on the
 * tutorial queue. While the script runs, it holds at most one restriction, camera, screen and
 * window, each in its own field, and the end of the run gives back what is still held. Completion
 * is recorded by a command and then announced, which lets the tutorials that wait for it try to
 * start.
 */
#include "tutorial/TutorialBase.h"

#include "base/Checked.h"
#include "city/root/CityCore.h"
#include "city/screens/main/CityMainUI.h"
#include "city/view/CameraController.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"
#include "tutorial/Restrictions.h"
#include "tutorial/TutorCommands.h"
#include "tutorial/TutorialActionQueueManager.h"
#include "ui/UiManager.h"

namespace ember::tutorial {
namespace {

using session::GameSession;

ITutorState& Record() {
    return GameSession::GetPlayerProgress().TutorialState;
}

void SetNotificationsVisible(bool visible) {
    if (const Handle<city::CityMainUI> main = GameSession::GetUiManager().TryGetUi<city::CityMainUI>())
        main->SetNotificationsVisible(visible);
}

} // namespace

TutorialBase& TutorialActionBase::Tutorial() const {
    const std::shared_ptr<TutorialBase> owner = _tutorial.lock();
    return Required(owner.get());
}

bool TutorialActionBase::CheckPrecondition() {
    const TutorialBase& owner = Tutorial();
    if (Record().IsTutorComplete(owner.ID()))
        return false;
    return !owner.RequiredTutorial() || owner.RequiredTutorial()->IsComplete();
}

void TutorialActionBase::CompleteTutor() {
    Tutorial().Complete();
}

// The previous restriction must be lifted while the field still points to it, since it is found by
// identity; overwritten first, it would stay in force after the run.
void TutorialActionBase::Restrict(std::shared_ptr<IRestriction> restriction) {
    Unrestrict();
    _restriction = std::move(restriction);
    RestrictUtils::Manager().Register(_restriction);
}

// The field is emptied before the manager is called, so a second call, such as the one at the end
// of the run, does nothing.
void TutorialActionBase::Unrestrict() {
    if (const auto restriction = std::exchange(_restriction, nullptr))
        RestrictUtils::Manager().Unregister(restriction);
}

void TutorialActionBase::LockCamera(city::CameraController& camera) {
    UnlockCamera();
    camera.SetInputEnabled(false);
    _lockedCamera = &camera;
}

void TutorialActionBase::UnlockCamera() {
    if (city::CameraController* camera = std::exchange(_lockedCamera, nullptr).Get())
        camera->SetInputEnabled(true);
}

void TutorialActionBase::LockScreen(ui::UiBase& screen) {
    UnlockScreen();
    screen.SetInteractable(false);
    _lockedScreen = &screen;
}

void TutorialActionBase::UnlockScreen() {
    if (ui::UiBase* screen = std::exchange(_lockedScreen, nullptr).Get())
        screen->SetInteractable(true);
}

void TutorialActionBase::HoldWindow(ui::UiBase& window) {
    _window = &window;
}

void TutorialActionBase::CloseWindow() {
    if (ui::UiBase* window = std::exchange(_window, nullptr).Get())
        window->CloseUI();
}

// The camera is taken before the wait for the main screen, so the player can't move it meanwhile.
// If the run ends during that wait, the camera is already noted and is given back.
Task<> TutorialActionBase::LockCity(Handle<city::CityCore> city) {
    LockCamera(Required(Required(city.Get()).GetCamera().Get()));
    LockScreen(Required((co_await GameSession::GetUiManager().GetUi<city::CityMainUI>()).Get()));
}

void TutorialActionBase::UnlockCity() {
    UnlockCamera();
    UnlockScreen();
}

void TutorialActionBase::BeforeExecute() {
    SetNotificationsVisible(false);
}

// Each of these does nothing when its field is empty, so a script may give things back earlier by
// itself.
void TutorialActionBase::AfterExecute() {
    Unrestrict();
    UnlockCamera();
    UnlockScreen();
    CloseWindow();
    SetNotificationsVisible(true);
}

void TutorialBase::OnEvent(const session::OnGameStateEnterFinishedEvent& event) {
    if (TryStartOnGameEnter() && event.GameState && event.GameState->IsCity())
        TryStart();
}

// For a tutorial that requires A, the completion of B is ignored and that of A leads to an
// attempt. With no required tutorial, every completion does.
void TutorialBase::OnEvent(const TutorialCompleteEvent& event) {
    if (!TryStartOnTutorialComplete())
        return;
    if (_requiredTutorial && event.TutorialId != _requiredTutorial->ID())
        return;
    TryStart();
}

bool TutorialBase::IsComplete() const {
    return Record().IsTutorComplete(ID());
}

bool TutorialBase::CanStart() const {
    return _tutorialAction && _tutorialAction->CheckPrecondition();
}

// The required tutorial and the script are set before subscribing, because the event handlers use
// both. A tutorial that is already complete gets no script, and so can never start.
void TutorialBase::Initialize(TutorialBase* requiredTutorial) {
    if (IsComplete())
        return;
    _requiredTutorial = requiredTutorial;
    _tutorialAction = CreateTutorialAction();
    Subscribe();
    InitializeInternal();
}

void TutorialBase::Dispose() {
    Unsubscribe();
    DisposeInternal();
}

void TutorialBase::TryStart() {
    if (TryAddTutorialAction())
        GlobalEventManager::Publish(TutorialStartedEvent{std::string(ID())});
}

// The command fails when the completion is already recorded; the event goes out all the same, so
// that listeners still react.
void TutorialBase::Complete() {
    CompleteTutorCommand(std::string(ID())).TryExecute();
    GlobalEventManager::Publish(TutorialCompleteEvent{std::string(ID())});
}

// True means that the script is on the queue, whether added now or before. Without the check for
// it, two triggers in a row, such as entering the city and another tutorial's completion, would
// queue one script twice.
bool TutorialBase::TryAddTutorialAction() {
    if (!CanStart())
        return false;
    auto& queue = GameSession::GetManager<TutorialActionQueueManager>();
    if (!queue.Contains(*_tutorialAction))
        queue.AddAction(_tutorialAction);
    return true;
}

} // namespace ember::tutorial
