#pragma once

#include "city/root/OfflineReport.h"
#include "reactive/Subscriptions.h"
#include "session/ActionQueue.h"
#include "ui/UIPopupBase.h"

#include <optional>

namespace ember::inline engine {
class Image;
class Slider;
class Sprite;
class Text;
} // namespace ember::inline engine

namespace ember::ui {
class SimpleListUI;
}

namespace ember::city {

struct OfflineReportUIModel : ui::UIModel, OfflineReport {
    explicit OfflineReportUIModel(OfflineReport report) : OfflineReport(std::move(report)) {}
};

// The report's turn in the city's queue.
class OfflineReportAction final : public session::BaseQueueAction {
public:
    explicit OfflineReportAction(std::shared_ptr<OfflineReportUIModel> model) : _uiModel(std::move(model)) {}

    session::QueueActionPriority GetPriority() const override { return session::QueueActionPriority::OfflineReport; }

private:
    Task<> DoExecute() override;
    // The player may quit with the report open.
    void HandleCancelWhileExecute() override {}

    std::shared_ptr<OfflineReportUIModel> _uiModel;
};

// How much of one resource was gained or lost.
class OfflineReportResourceUI final : public Component {
public:
    // Gives what shows a share of the change, from 0 to 1.
    Delegate<void(float)> Initialize(const ResourceViewModel& resource, BigDouble count);
    void Cleanup();

private:
    void SetIcon(const Sprite* sprite);
    void SetText(float weight);

    Handle<Image> _icon;
    Handle<Text> _text;
    Color _gainColor;
    Color _lossColor;
    DESCRIBE(OfflineReportResourceUI, Component, _icon, _text, _gainColor, _lossColor);

    BigDouble _count;
    Subscriptions _subscriptions;
};

// Tells the player what happened while they were away. Its numbers count up; the button first skips that, and then
// closes the report. It has no entrance.
class OfflineReportUI final : public ui::UIPopupBase {
    Task<> InitializeInternal() override;
    void OnHide() override;
    void OnClaimClick();

    Task<> AnimateTime(CancellationToken token);
    void UpdateTime(float weight);
    void SetTimeInfo(float weight);
    void SetTimeHint();
    static void SetText(const Handle<Text>& text, int64_t value, float weight);
    const OfflineReport& Report() const { return Model<OfflineReportUIModel>(); }

    Handle<Slider> _timeSlider;
    // The time shown, and the limit.
    std::string _timeFormat = "{0} <alpha=#66>/ {1}";
    Handle<Text> _timeText;
    std::string _timeHintValueFormat = "<style=\"Highlight Good\">{0}</style>";
    // For an absence {0} beyond the limit {1}, and for one within it.
    std::string _timeHintFormatTextId;
    std::string _timeHintFormat2TextId;
    Handle<Text> _timeHintText;
    Handle<ui::SimpleListUI> _resourcesList;
    // Any of the three may be left out.
    Handle<Text> _spawnedText;
    Handle<Text> _deathsText;
    Handle<Text> _healedText;
    Handle<ui::UniversalButton> _claimButton;
    DESCRIBE(OfflineReportUI, UIPopupBase, _timeSlider, _timeFormat, _timeText, _timeHintValueFormat,
             _timeHintFormatTextId, _timeHintFormat2TextId, _timeHintText, _resourcesList, _spawnedText, _deathsText,
             _healedText, _claimButton);

    std::vector<Delegate<void(float)>> _resourceCallbacks;
    std::optional<CancellationSource> _timeAnimation;
    std::string _maxDurationText;
};

} // namespace ember::city
