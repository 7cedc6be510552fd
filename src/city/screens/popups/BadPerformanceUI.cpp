/*
 * Carries an offer of lower graphics quality from its place in the queue to the player's answer.
 * The action waits for cutscenes, checks that the offer still makes sense and shows the popup
 * until it closes. The popup turns the answer into commands, and the action then tells its creator
 * that the offer is over.
 */
#include "city/screens/popups/BadPerformanceUI.h"

#include "cutscenes/CutsceneManager.h"
#include "foundation/Awaiters.h"
#include "session/commands/SettingsCommands.h"
#include "session/progress/PlayerProgress.h"
#include "ui/ShowUntilClosed.h"
#include "ui/widgets/ToggleComponent.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::city {
namespace {

using namespace session;

GraphicsQuality CurrentQuality() {
    return GameSession::GetPlayerProgress().SettingsState.GraphicsQuality;
}

} // namespace

BadPerformanceAction::BadPerformanceAction(GraphicsQuality targetQuality, Action disposeCallback,
                                           Delegate<bool()> rejectCallback)
    : _initialQuality(CurrentQuality()),
      _targetQuality(targetQuality),
      _disposeCallback(std::move(disposeCallback)),
      _rejectCallback(std::move(rejectCallback)) {}

Task<> BadPerformanceAction::DoExecute() {
    // The offer waits for cutscenes to end rather than break into one; another may follow the one that ended.
    while (GameSession::GetManager<cutscenes::CutsceneManager>().IsInProgress())
        co_await EventUtils::WaitAsync<cutscenes::CutsceneFinishedEvent>({}, Cancellation());
    // Both conditions are read after the waiting. If the quality has changed since, the target
    // chosen earlier is out of date and the popup is left out.
    if (!_rejectCallback() && CurrentQuality() == _initialQuality)
        co_await ui::ShowUntilClosed<BadPerformanceUI>(std::make_shared<BadPerformanceUIModel>(_targetQuality),
                                                       Cancellation());
    // Also reached when no popup was shown. Cancel and Dispose may call it as well, so the
    // callback is emptied as it is taken.
    RunDisposeCallback();
}

void BadPerformanceAction::Cancel() {
    BaseQueueAction::Cancel();
    RunDisposeCallback();
}

void BadPerformanceAction::Dispose() {
    BaseQueueAction::Dispose();
    RunDisposeCallback();
}

Task<> BadPerformanceUI::InitializeInternal() {
    _okButton->SetCallback(Bind<&BadPerformanceUI::OnClickOk>(this));
    _cancelButton->SetCallback(Bind<&BadPerformanceUI::OnClickCancel>(this));
    _dontShowAgainToggle->Initialize(_dontShowAgain, {this, [this](bool isOn) { _dontShowAgain = isOn; }});
    return {};
}

void BadPerformanceUI::OnHide() {
    UIPopupBase::OnHide();
    // Covers a popup that is hidden without either button being pressed.
    Cleanup();
}

void BadPerformanceUI::OnClickOk() {
    // Comes first so that a second press during the closing does not run the commands again.
    Cleanup();
    TweenOutAndClose();
    SetGraphicsQualityCommand(Model<BadPerformanceUIModel>().TargetQuality, /*isUserAction=*/false).Execute();
    DisableBadPerformancePopupCommand(_dontShowAgain).Execute();
}

void BadPerformanceUI::OnClickCancel() {
    Cleanup();
    TweenOutAndClose();
    // Only a refusal is counted; accepting leaves the counter alone. The toggle's state is passed
    // on with either answer.
    IncreaseBadPerformancePopupCounterCommand().Execute();
    DisableBadPerformancePopupCommand(_dontShowAgain).Execute();
}

void BadPerformanceUI::Cleanup() {
    _okButton->SetCallback({});
    _cancelButton->SetCallback({});
}

} // namespace ember::city
