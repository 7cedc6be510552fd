#pragma once

#include "base/Cancellation.h"
#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "quests/QuestEvents.h"
#include "ui/UIPopupBase.h"

namespace ember::inline engine {
class Image;
class RectTransform;
class Slider;
class Sprite;
class Text;
} // namespace ember::inline engine

namespace ember::localization {
class LocalizedText;
}

namespace ember::shop {
class RewardSlot;
}

namespace ember::ui {
class UniversalButton;
}

namespace ember::city {
class CityCore;
class TooltipView;
} // namespace ember::city

namespace ember::quests {

class CityProgressRewardConfig;
class IQuestModel;
class QuestConfig;
class QuestsModel;

// Whoever opens the quest book makes one: the main screen's quest button, a quest notification, the city's goal.
struct QuestBookUIModel : ui::UIModel {
    explicit QuestBookUIModel(city::CityCore& core);

    // Throws when the city has no quests.
    QuestsModel& Quests() const;
    // Opens a reached milestone's chest and shows what was in it. False when it cannot be taken.
    bool ClaimQuestProgressReward(int index) const;
    void RequestGoToQuestTarget(IQuestModel& model);

    Handle<city::CityCore> CityCore;
    Event<IQuestModel&> GoToQuestTargetRequested;
};

// One quest's row. It holds its quest by id: the book may rebuild its rows while one of them flies out.
class QuestBookItem final : public Component,
                            public ISubscriber<QuestCompletedEvent, QuestIncrementEvent, QuestFinishedEvent> {
public:
    void Init(QuestBookUIModel& screenModel, IQuestModel& model, bool old);

    const std::string& QuestId() const { return _questId; }
    const Handle<ui::UniversalButton>& ClaimBtn() const { return _claimBtn; }
    const Handle<ui::UniversalButton>& ShowBtn() const { return _showBtn; }

private:
    void UpdateStatus();
    void OnShowClick();
    void OnClaimClick();
    Task<> LoadIcon(std::string questId, CancellationToken token);
    void TweenIn();
    Tween TweenOut();
    void OnEvent(const QuestCompletedEvent& event) override;
    void OnEvent(const QuestIncrementEvent& event) override;
    void OnEvent(const QuestFinishedEvent& event) override;
    void OnDestroy() override;
    IQuestModel* Model() const;

    Handle<Image> _icon;
    Handle<localization::LocalizedText> _name;
    Handle<shop::RewardSlot> _reward;
    Handle<Text> _progressText;
    Handle<ui::UniversalButton> _showBtn;
    Handle<ui::UniversalButton> _claimBtn;
    // The frame behind the icon and the bar's track, each with a look for a quest under way and one for a done one.
    Handle<Image> _iconBg;
    const Sprite* _iconBgNormal = nullptr;
    const Sprite* _iconBgComplete = nullptr;
    Handle<Image> _sliderBg;
    const Sprite* _sliderBgNormal = nullptr;
    const Sprite* _sliderBgComplete = nullptr;
    Handle<Slider> _progressBar;
    DESCRIBE(QuestBookItem, Component, _icon, _name, _reward, _progressText, _showBtn, _claimBtn, _iconBg,
             _iconBgNormal, _iconBgComplete, _sliderBg, _sliderBgNormal, _sliderBgComplete, _progressBar);

    std::string _questId;
    // The book's, which outlives its rows.
    QuestBookUIModel* _questBookUIModel = nullptr;
    CancellationSource _cancellationToken;
    Tween _tweener;
};

// A chest on the bar. A reached one opens by itself.
class QuestBookLootBox final : public Component {
public:
    void Initialize(QuestBookUIModel& model, int rewardIndex);
    void UpdateState();

private:
    void OnClaimClicked();

    Handle<Image> _icon;
    Handle<Text> _counter;
    // Tells what the chest holds, at a tap before it is reached.
    Handle<city::TooltipView> _tooltip;
    Handle<ui::UniversalButton> _claimBtn;
    DESCRIBE(QuestBookLootBox, Component, _icon, _counter, _tooltip, _claimBtn);

    QuestBookUIModel* _model = nullptr;
    int _rewardIndex = 0;
    const CityProgressRewardConfig* _cityProgressRewardConfig = nullptr;
};

// The bar of finished quests, with the milestones' chests along it.
class QuestBookProgressPanel final : public Component, public ISubscriber<QuestSlotsUpdatedEvent> {
public:
    void Initialize(QuestBookUIModel& model);

private:
    void UpdateProgress();
    void OnEvent(const QuestSlotsUpdatedEvent&) override;
    void OnDestroy() override;

    Handle<Slider> _progress;
    Handle<Text> _currentProgressCounter;
    Handle<QuestBookLootBox> _lootBoxTemplate;
    // The bar's ends, beside the chests: a milestone's chest stands between them at its place on the bar.
    Handle<RectTransform> _progressStartPoint;
    Handle<RectTransform> _progressEndPoint;
    Handle<SceneObject> _allQuestCompleteTextRoot;
    DESCRIBE(QuestBookProgressPanel, Component, _progress, _currentProgressCounter, _lootBoxTemplate,
             _progressStartPoint, _progressEndPoint, _allQuestCompleteTextRoot);

    QuestBookUIModel* _model = nullptr;
    std::vector<Handle<QuestBookLootBox>> _lootBoxes;
    // Ascending by count.
    std::vector<std::pair<int, float>> _progressMilestones;
};

// The city's quests, their progress to the milestones, and once every quest is done the way to the next city.
class QuestBookUI final : public ui::UIPopupBase, public ISubscriber<QuestSlotsUpdatedEvent> {
public:
    // For the tutorials: the first row's buttons that can be pressed, or empty.
    Handle<ui::UniversalButton> GetTakeRewardButton() const;
    Handle<ui::UniversalButton> GetShowButton() const;
    const Handle<ui::UniversalButton>& GetCompleteCityButton() const { return _completeCityBtn; }
    const Handle<ui::UniversalButton>& GetCloseButton() const { return _closeBtn; }

private:
    Task<> InitializeInternal() override;
    void OnBeforeClose() override;
    void UpdateQuestSlots(bool firstBuild);
    void OnEvent(const QuestSlotsUpdatedEvent&) override { UpdateQuestSlots(false); }
    void OnGoToQuestTarget(IQuestModel& model);
    void AnimateCompleteCityPanel(bool firstBuild);
    void SwitchReadMore();
    void SetReadMoreSize(Vec2 size);
    Task<> CloseThen(Action next);
    void OnCompleteCity();
    void OnGlobalMap();

    Handle<QuestBookItem> _itemTemplate;
    Handle<QuestBookProgressPanel> _questBookProgressPanel;
    Handle<localization::LocalizedText> _cityName;
    Handle<SceneObject> _completeCityPanelRoot;
    Handle<localization::LocalizedText> _completeCityText;
    Handle<ui::UniversalButton> _completeCityBtn;
    Handle<ui::UniversalButton> _globalMapBtn;
    Handle<ui::UniversalButton> _readMoreBtn;
    Handle<CanvasGroup> _readMoreRoot;
    Handle<CanvasGroup> _readMoreContent;
    Handle<localization::LocalizedText> _readMoreTitle;
    Handle<localization::LocalizedText> _readMoreDescription;
    Handle<ui::UniversalButton> _readMoreBtnClose;
    Handle<SceneObject> _itemsHintRoot;
    DESCRIBE(QuestBookUI, UIPopupBase, _itemTemplate, _questBookProgressPanel, _cityName, _completeCityPanelRoot,
             _completeCityText, _completeCityBtn, _globalMapBtn, _readMoreBtn, _readMoreRoot, _readMoreContent,
             _readMoreTitle, _readMoreDescription, _readMoreBtnClose, _itemsHintRoot);

    QuestBookUIModel* _questBookUIModel = nullptr;
    std::vector<Handle<QuestBookItem>> _items;
    bool _readMoreVisible = false;
    // The panel unfolds from a strip a tenth as tall as itself.
    Handle<RectTransform> _readMoreRectTransform;
    Vec2 _readMoreShownSize{0};
    Vec2 _readMoreHiddenSize{0};
    Tween _readMoreAnimation;
    Tween _completeCityPanelAnimation;
};

} // namespace ember::quests
