#include "tutorial/TutorialHelper.h"

#include "cutscenes/CutsceneManager.h"
#include "foundation/Awaiters.h"
#include "session/GameSession.h"
#include "ui/UIConstants.h"
#include "ui/widgets/HighlightFrameView.h"

namespace ember::tutorial::TutorialHelper {
namespace {

constexpr float HighlightSeconds = 3;
constexpr float HighlightPauseSeconds = 5;

const Template* Frame(HighlightFrameType type) {
    const ui::UIConstants& constants = ui::UIConstants::Instance();
    return type == HighlightFrameType::Dark ? constants.AdvisorHighlightFrameDark : constants.AdvisorHighlightFrame;
}

} // namespace

void HighlightUIElement(const Handle<SceneObject>& uiElement, HighlightFrameType frameType) {
    ui::HighlightFrameView::Initialize(Frame(frameType), uiElement, HighlightSeconds, true, HighlightPauseSeconds);
}

void HighlightUIElements(std::span<const Handle<SceneObject>> uiElements, HighlightFrameType frameType) {
    ui::HighlightFrameView::Initialize(Frame(frameType), uiElements, HighlightSeconds, true, HighlightPauseSeconds);
}

void HideUIElementHighlight() {
    ui::HighlightFrameView::Hide();
}

Task<> TryWaitForCutsceneFinished(CancellationToken token) {
    const auto playing = [] {
        return session::GameSession::HasManager<cutscenes::CutsceneManager>() &&
               session::GameSession::GetManager<cutscenes::CutsceneManager>().IsInProgress();
    };
    while (playing()) {
        EventAwaiter<cutscenes::CutsceneFinishedEvent> finished;
        co_await finished.Wait(token);
        finished.Dispose();
    }
}

} // namespace ember::tutorial::TutorialHelper
