/*
 * Shows a value as a fill and an optional percentage, at once or by easing. SetProgress stores the
 * target, and OnUpdate closes part of the gap each frame. The value shown is read back from the
 * fill widget, which the subclasses choose.
 */
#include "ui/widgets/ProgressBar.h"

#include "base/Numeric.h"
#include "engine/FrameTime.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Slider.h"
#include "engine/text/Text.h"

namespace ember::ui {
namespace {

constexpr float ArrivalDistance = 0.05f;
// The share of the remaining distance covered in a second, for an empty and for a full target.
constexpr float SlowRate = 5;
constexpr float FastRate = 10;

} // namespace

void ProgressBar::SetProgress(float value) {
    _targetValue = value;
    if (!_doLerp)
        Show(value);
}

bool ProgressBar::LerpComplete() const {
    return !_doLerp || std::abs(_targetValue - Shown()) < ArrivalDistance;
}

void ProgressBar::OnUpdate() {
    if (!_doLerp)
        return;
    // A target of 0.5 gives a rate of 7.5, so a frame of 0.02 seconds covers 0.15 of the gap.
    // After 0.2 seconds the share would be 1.5, and the clamp below lands on the target instead of
    // overshooting.
    const float share = std::lerp(SlowRate, FastRate, Clamp01(_targetValue)) * Time().DeltaTime();
    Show(Shown() + (_targetValue - Shown()) * Clamp01(share));
}

void ProgressBar::Show(float value) {
    SetShown(value);
    if (_progressText)
        _progressText->SetText(std::to_string(SaturatingCast(RoundHalfToEven(value * 100))) + "%");
}

float ProgressBarSliced::Shown() const {
    return _progressFill->Value();
}

void ProgressBarSliced::SetShown(float value) {
    _progressFill->SetValue(value);
}

float ProgressBarFilled::Shown() const {
    return _progressFill->FillAmount();
}

void ProgressBarFilled::SetShown(float value) {
    _progressFill->SetFillAmount(value);
}

} // namespace ember::ui
