/*
 * Shows and hides the steps of a tutorial window by index. Initialization deactivates every
 * assigned step, ShowStep activates one and starts its Enable, and HideStep or the window's
 * destruction calls Disable, so that a masked step can take back the canvases it added to its
 * targets.
 */
#include "tutorial/ui/TutorUIBase.h"

#include "engine/canvas/Canvas.h"
#include "services/analytics/AnalyticsHelper.h"
#include "tutorial/ui/TutorialSteps.h"

namespace ember::tutorial {
namespace {

const std::string NoId;

void IgnoreFailure(std::exception_ptr /*failure*/) {}

} // namespace

const std::string& TutorUIBase::ID() const {
    const auto* model = HasModel() ? dynamic_cast<const TutorialUIModel*>(&Model<ui::UIModel>()) : nullptr;
    return model ? model->TutorialId : NoId;
}

int TutorUIBase::SortingOrder() const {
    const Handle<Canvas> canvas = GetCanvas();
    return canvas ? canvas->SortingOrder() : 0;
}

Task<> TutorUIBase::InitializeInternal() {
    for (const Handle<StepBase>& step : _steps)
        if (step)
            step->Owner().SetActive(false);
    co_return;
}

void TutorUIBase::ShowStep(size_t index) {
    // An index past the end and an unassigned slot both give an empty handle: with two steps,
    // ShowStep(2) does nothing.
    const Handle<StepBase> step = index < _steps.size() ? _steps[index] : Handle<StepBase>();
    if (!step)
        return;
    step->Owner().SetActive(true);
    // Its end is none of the window's business: a step whose target cannot be found shows without its mask.
    step->Enable(this).Forget(Bind<&IgnoreFailure>());
    services::AnalyticsHelper::OnTutorialStepStart(ID() + "." + step->ID());
}

void TutorUIBase::HideStep(size_t index) {
    const Handle<StepBase> step = index < _steps.size() ? _steps[index] : Handle<StepBase>();
    if (!step)
        return;
    step->Owner().SetActive(false);
    step->Disable();
}

void TutorUIBase::OnDoDestroy() {
    UiBase::OnDoDestroy();
    // Every step is disabled, shown or not, because a lifted target may outlive this window.
    for (const Handle<StepBase>& step : _steps)
        if (step)
            step->Disable();
}

} // namespace ember::tutorial
