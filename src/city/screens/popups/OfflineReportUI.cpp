/*
 * Shows the offline report with numbers that count up from zero to their final values. Opening
 * fills the resource list, collects from each line a callback that draws a share of its change,
 * and starts the animation. AnimateTime then drives everything through UpdateTime with one weight
 * from 0 to 1. The optional holding the animation's cancellation source also tells the claim
 * button what to do: while it is set a click skips to the end, and once it is empty a click closes
 * the popup.
 */
#include "city/screens/popups/OfflineReportUI.h"

#include "base/Format.h"
#include "base/Numeric.h"
#include "city/viewmodels/ResourceViewModel.h"
#include "engine/FrameTime.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Slider.h"
#include "engine/text/Text.h"
#include "foundation/AsyncTaskExtensions.h"
#include "foundation/MathUtils.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizedDuration.h"
#include "ui/ShowUntilClosed.h"
#include "ui/widgets/SimpleListUI.h"
#include "ui/widgets/UniversalButton.h"

namespace ember::city {
namespace {

constexpr float PauseSeconds = 0.5f;
// For a city that ran its whole limit; less takes proportionally less.
constexpr float CountingSeconds = 3;

// Part seconds are dropped: 59999 milliseconds read as 59 seconds.
std::string DurationText(int64_t milliseconds) {
    return localization::SecondsToLocalizedDurationShort_24Hour(milliseconds / 1000).GetLocalizedText();
}

// A limit of zero gives an empty share instead of a division by zero, and a part beyond the whole
// gives 1.
float ShareOf(int64_t part, int64_t whole) {
    return whole > 0 ? static_cast<float>(std::clamp(static_cast<double>(part) / static_cast<double>(whole), 0.0, 1.0))
                     : 0;
}

} // namespace

Task<> OfflineReportAction::DoExecute() {
    return ui::ShowUntilClosed<OfflineReportUI>(_uiModel, Cancellation());
}

Delegate<void(float)> OfflineReportResourceUI::Initialize(const ResourceViewModel& resource, BigDouble count) {
    // Drops an earlier resource's subscription, so that a line set up twice does not follow two
    // icons.
    Cleanup();
    _count = count;
    Owner().SetName(resource.Name());
    _subscriptions.Follow(resource.Icon(), Bind<&OfflineReportResourceUI::SetIcon>(this));
    _text->SetColor(count < 0 ? _lossColor : _gainColor);
    SetText(0);
    // Bound to this line, so whoever keeps it must let go of it before the line goes.
    return Bind<&OfflineReportResourceUI::SetText>(this);
}

void OfflineReportResourceUI::Cleanup() {
    _subscriptions.Clear();
    if (_icon)
        SetIcon(nullptr);
}

void OfflineReportResourceUI::SetIcon(const Sprite* sprite) {
    _icon->SetSprite(sprite);
}

void OfflineReportResourceUI::SetText(float weight) {
    _text->SetText((_count * weight).ToString());
}

Task<> OfflineReportUI::InitializeInternal() {
    using Change = OfflineReport::ResourceChange;
    _resourcesList->SetElements<OfflineReportResourceUI>(
        Report().Resources,
        [this](const Change& change, OfflineReportResourceUI& line) {
            _resourceCallbacks.push_back(line.Initialize(Required(change.Resource), change.Change));
        },
        [](const Change&, OfflineReportResourceUI& line) { line.Cleanup(); });
    _resourcesList->Owner().SetActive(!Report().Resources.empty());

    _maxDurationText =
        localization::SecondsToLocalizedDurationShort_OneWord(Report().MaxDuration / 1000).GetLocalizedText();
    SetTimeHint();
    _claimButton->SetCallback(Bind<&OfflineReportUI::OnClaimClick>(this));
    _timeAnimation = CancellationSource::Linked({DestroyToken()});
    // Started last, because its first step draws weight 0 and needs the callbacks and the limit's
    // text.
    SafeForget(AnimateTime(_timeAnimation->Token()));
    return {};
}

void OfflineReportUI::OnHide() {
    UIPopupBase::OnHide();
    // The callbacks point into the list's lines and so go first; a count still running then finds
    // none to call.
    _resourceCallbacks.clear();
    _resourcesList->Clear();
    _claimButton->SetCallback({});
}

void OfflineReportUI::OnClaimClick() {
    // Emptied in the same step as it is tested, so the next click takes the other branch.
    // Cancelling before the final draw keeps a later frame from putting smaller numbers back.
    if (const auto animation = std::exchange(_timeAnimation, std::nullopt)) {
        animation->Cancel();
        UpdateTime(1);
    } else {
        _claimButton->SetCallback({});
        TweenOutAndClose();
    }
}

Task<> OfflineReportUI::AnimateTime(CancellationToken token) {
    UpdateTime(0);
    co_await Delay(PauseSeconds, token);
    // Two hours away under a limit of eight give 0.25 of 3 seconds, so 0.75; at or beyond the
    // limit it is the full 3. With no duration the loop is skipped and the final values follow the
    // pause.
    const float duration = ShareOf(Report().Duration, Report().MaxDuration) * CountingSeconds;
    for (float elapsed = 0; elapsed < duration; elapsed += Time().DeltaTime()) {
        UpdateTime(MathUtils::SmoothStep(0, duration, elapsed));
        co_await NextFrame(token);
    }
    UpdateTime(1);
    // From here on the button closes the report.
    _timeAnimation.reset();
}

void OfflineReportUI::UpdateTime(float weight) {
    SetTimeInfo(weight);
    SetText(_spawnedText, Report().Spawned, weight);
    SetText(_deathsText, Report().Deaths, weight);
    SetText(_healedText, Report().Healed, weight);
    for (const auto& callback : _resourceCallbacks)
        callback(weight);
}

void OfflineReportUI::SetTimeInfo(float weight) {
    const int64_t simulated = std::min(Report().Duration, Report().MaxDuration);
    // The end value bypasses floating point and is exact. For ten hours away under a limit of
    // eight, a weight of 0.5 shows four hours and a half-full slider.
    const int64_t shown = weight >= 1 ? simulated : SaturatingCast<int64_t>(weight * static_cast<double>(simulated));
    _timeText->SetText(Format(_timeFormat, DurationText(shown), _maxDurationText));
    _timeSlider->SetValue(ShareOf(shown, Report().MaxDuration));
}

// Unlike the counter, the hint gives the whole absence, even past the limit. An absence of exactly
// the limit counts as within it.
void OfflineReportUI::SetTimeHint() {
    const std::string& key = Report().Duration > Report().MaxDuration ? _timeHintFormatTextId : _timeHintFormat2TextId;
    _timeHintText->SetText(Format(localization::LocalizationManager::Instance().GetText(key),
                                  Format(_timeHintValueFormat, DurationText(Report().Duration)),
                                  Format(_timeHintValueFormat, _maxDurationText)));
}

// Rounds down while counting, so 7 at weight 0.5 shows 3. The last step uses the integer itself,
// as a float cannot hold every large one.
void OfflineReportUI::SetText(const Handle<Text>& text, int64_t value, float weight) {
    if (text)
        text->SetText(
            FormatNumber(weight >= 1 ? value : SaturatingCast(std::floor(static_cast<float>(value) * weight))));
}

} // namespace ember::city
