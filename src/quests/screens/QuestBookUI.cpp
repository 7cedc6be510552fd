/*
 * Shows a city's quest book: a row for each quest in the slots, a progress bar with reward chests,
 * a fold-out description and a panel for the completed city. Rows, chests and the bar keep the
 * screen model and ask the quest book for its present state at each refresh, and global events
 * tell them when to refresh. A tap to go to a quest travels from the row through the screen
 * model's event to the window, which closes itself and starts a cutscene or the advisor. Claims
 * change progress through the quest model or a quest command. Initialization has to set the screen
 * model before the other steps run.
 */
#include "quests/screens/QuestBookUI.h"

#include "quests/screens/QuestNotificationPanel.h"

#include "advisor/AdvisorManager.h"
#include "base/TypeOf.h"
#include "city/config/CityConfig.h"
#include "city/root/CityCore.h"
#include "city/screens/building/TooltipView.h"
#include "cutscenes/CutsceneQueueAction.h"
#include "engine/canvas/Anchors.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Slider.h"
#include "engine/render/Sprite.h"
#include "engine/text/Text.h"
#include "engine/tween/CanvasTweens.h"
#include "foundation/AsyncTaskExtensions.h"
#include "foundation/SceneExtensions.h"
#include "globalmap/GlobalMapGameState.h"
#include "localization/LocalizedText.h"
#include "quests/QuestBoardConfig.h"
#include "quests/QuestCommands.h"
#include "quests/QuestTypes.h"
#include "quests/QuestsModel.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/GameSession.h"
#include "shop/GachaConfig.h"
#include "shop/RewardSlot.h"
#include "shop/screens/RewardPopups.h"
#include "sound/SoundId.h"
#include "ui/UIConstants.h"
#include "ui/UIUtils.h"
#include "ui/UiManager.h"
#include "ui/effects/UIVisualEffects.h"
#include "ui/widgets/TooltipAnimator.h"
#include "ui/widgets/UniversalButton.h"

#include <algorithm>
#include <map>

namespace ember::quests {
namespace {

using session::GameSession;

constexpr float RowTweenSeconds = 0.4f;
// The read-more panel folds into a strip this share of its height.
constexpr float ReadMoreFoldedHeight = 0.1f;

// Priority first; then main before side; then the place in the quest's own list.
bool ShowsBefore(const QuestBoardConfig& board, const IQuestModel* a, const IQuestModel* b) {
    // The lower number shows first, so a quest of priority 1 stands above one of priority 2.
    if (a->Config().Priority() != b->Config().Priority())
        return a->Config().Priority() < b->Config().Priority();
    if (a->Config().Type() != b->Config().Type())
        return a->Config().Type() < b->Config().Type();
    return board.TryGetNumber(a->Id()) < board.TryGetNumber(b->Id());
}

// The row may be destroyed while it flies out; the quest is claimed all the same.
Task<> ClaimAfter(Tween flyOut, Handle<city::CityCore> core, std::string questId) {
    // The parameters are taken by value, so this task has its own copy of the id and does not
    // depend on the row that started it. A cancelled wait ends in the empty handler, and the claim
    // below still goes ahead.
    try {
        if (flyOut.IsActive())
            co_await flyOut.Wait();
    } catch (const CancelledError&) {
    }
    // The city may have gone during the flight, so the handle is tested after the wait and the
    // quest is looked up again by id instead of through a model pointer kept from before.
    if (!core || !core->QuestsModel())
        co_return;
    if (IQuestModel* model = core->QuestsModel()->FindModel(questId))
        model->ClaimCompleted();
}

} // namespace

QuestBookUIModel::QuestBookUIModel(city::CityCore& core) : CityCore(&core) {}

QuestsModel& QuestBookUIModel::Quests() const {
    return Required(CityCore->QuestsModel());
}

// The index is a position in the board's list of milestones. When the command's check refuses,
// nothing is shown or changed and the answer is false, so the chest can call this again on each
// refresh.
bool QuestBookUIModel::ClaimQuestProgressReward(int index) const {
    TakeQuestProgressRewardCommand command(CityCore->CityId(), index);
    if (!command.Check())
        return false;
    const shop::GachaConfig& chest = Required(Quests().Board().CityProgressRewards().at(index).Reward());
    shop::Receipt receipt;
    for (const auto& reward : chest.CalculateSumRewards())
        receipt.push_back(reward->GetDescription(session::RewardDescriptionType::Common));
    // The window is not awaited: the command below executes without waiting for the player to
    // close it. The receipt is built beforehand and moved into the window's model.
    SafeForget(GameSession::GetUiManager().GetOrCreateUiAsync<shop::GachaClaimRewardUI>(
        std::make_shared<shop::UIModelGachaClaimRewardModel>(std::move(receipt), chest.Icon(), chest.Icon())));
    command.Execute();
    return true;
}

// Only raises the event. The window listens from the end of its opening animation until the first
// such request or its closing, so a request at another time does not make it act.
void QuestBookUIModel::RequestGoToQuestTarget(IQuestModel& model) {
    GoToQuestTargetRequested(model);
}

void QuestBookItem::Init(QuestBookUIModel& screenModel, IQuestModel& model, bool old) {
    // The id and the screen model are set first because the icon loading and UpdateStatus below
    // find the quest through them. The row keeps the id, not the model, and looks the model up
    // each time it needs it.
    _questId = model.Id();
    _questBookUIModel = &screenModel;
    Owner().SetName(_questId);
    SafeForget(LoadIcon(_questId, _cancellationToken.Token()));
    _name->Initialize(screenModel.Quests().GetQuestLocalizedName(_questId));
    const session::RewardBase* reward = model.Config().Reward();
    _reward->Owner().SetActive(reward != nullptr);
    if (reward)
        _reward->Initialize(reward->GetDescription(session::RewardDescriptionType::Common));
    UpdateStatus();
    GlobalEventManager::Subscribe(*this);
    _showBtn->SetCallback({this, [this] { OnShowClick(); }});
    _claimBtn->SetCallback({this, [this] { OnClaimClick(); }});
    // A quest that already had a row before the list was rebuilt appears at once; only a newly
    // shown one fades in.
    if (!old)
        TweenIn();
}

// Null before Init has run, and also when the quest book has no model for this id, so callers test
// the result.
IQuestModel* QuestBookItem::Model() const {
    return _questBookUIModel ? _questBookUIModel->Quests().FindModel(_questId) : nullptr;
}

Task<> QuestBookItem::LoadIcon(std::string questId, CancellationToken token) {
    const IQuestModel* model = _questBookUIModel->Quests().FindModel(questId);
    if (!model)
        co_return;
    // A custom icon from the quest's config takes precedence over the one that the model loads for
    // itself.
    const Sprite* sprite = model->Config().CustomIcon() ? co_await model->Config().CustomIcon().LoadAsync(token)
                                                        : co_await model->LoadIconSprite(token);
    // The row may have been destroyed during the load. The token belongs to this task and is
    // tested first, so that the icon field is not read once OnDestroy has cancelled it.
    if (!token.IsCancellationRequested() && sprite && _icon)
        _icon->SetSprite(sprite);
}

void QuestBookItem::UpdateStatus() {
    const IQuestModel* model = Model();
    if (!model)
        return;
    // Only the stage between a done task and a taken reward counts here. It picks the sprites and
    // the text color, and makes exactly one of the two buttons active.
    const bool completed = model->Stage() == QuestStage::Completed;
    _progressBar->SetValue(std::clamp(model->Progress(), 0.f, 1.f));
    if (_iconBg)
        _iconBg->SetSprite(completed ? _iconBgComplete : _iconBgNormal);
    if (_sliderBg)
        _sliderBg->SetSprite(completed ? _sliderBgComplete : _sliderBgNormal);
    std::string progress;
    // A quest with two values shows them as they are, such as 3/10, and once completed repeats the
    // target, 10/10, whatever its first value then says. A quest without them has a single step,
    // 0/1 or 1/1.
    if (const auto* values = dynamic_cast<const IQuestDoubleValueProgress*>(model))
        progress = (completed ? values->Second() : values->First()) + "/" + values->Second();
    else
        progress = completed ? "1/1" : "0/1";
    _progressText->SetText(progress);
    const ui::UIConstants& constants = ui::UIConstants::Instance();
    _progressText->SetColor(completed ? constants.TextCompleteWhite : constants.TextIncompleteGrey);
    _claimBtn->Owner().SetActive(completed);
    _showBtn->Owner().SetActive(!completed);
}

void QuestBookItem::OnShowClick() {
    GlobalEventManager::Publish(QuestGoButtonEvent{});
    if (IQuestModel* model = Model())
        _questBookUIModel->RequestGoToQuestTarget(*model);
}

// The reward sets out for its counter as the row leaves; the quest pays when the row has gone.
void QuestBookItem::OnClaimClick() {
    // The quest is claimed only after the flight, so the button is disabled at once to keep a
    // second tap from starting another claim.
    _claimBtn->SetEnabled(false);
    ui::UIUtils::PlaySound(sound::SoundId::SimpleReward);
    // The flying icon gets its own clone of the reward. A quest without a reward skips the effect
    // but is claimed in the same way.
    if (const IQuestModel* model = Model())
        if (const session::RewardBase* reward = model->Config().Reward())
            SafeForget(ui::UIVisualEffects::StartFlyItemUIEffect(reward->Clone(), _reward->IconPosition()));
    SafeForget(ClaimAfter(TweenOut(), _questBookUIModel->CityCore, _questId));
}

void QuestBookItem::TweenIn() {
    // Ends a fade that still runs, so that two tweens do not drive the same alpha. A row without a
    // canvas group simply appears.
    _tweener.Kill();
    if (const Handle<CanvasGroup> group = Owner().GetComponent<CanvasGroup>()) {
        group->SetAlpha(0);
        _tweener = TweenAlpha(group, 1, RowTweenSeconds).SetEase(Ease::Linear).SetUnscaled();
    }
}

// The row swings back a little and slides off to the right while it fades.
Tween QuestBookItem::TweenOut() {
    _tweener.Kill();
    // The slide moves the pivot and leaves the anchored position alone: for a row 600 wide, going
    // from pivot 0.5 to 0 shifts it 300 to the right.
    const Handle<RectTransform> rect = &RectTransform::Of(Owner());
    const Sequence out(&Owner());
    out.Append(TweenValue<float>(rect, rect->Pivot().x, 0, RowTweenSeconds,
                                 {this, [rect](float x) { rect->SetPivot(Vec2(x, rect->Pivot().y)); }})
                   .SetEase(Ease::InBack));
    if (const Handle<CanvasGroup> group = Owner().GetComponent<CanvasGroup>())
        out.Join(TweenAlpha(group, 0, RowTweenSeconds).SetEase(Ease::Linear));
    // The row keeps the tween so that OnDestroy can kill it, and returns the same one for
    // ClaimAfter to wait on.
    _tweener = out.SetUnscaled();
    return _tweener;
}

void QuestBookItem::OnEvent(const QuestCompletedEvent& event) {
    // The event reaches every row that has subscribed, so each one picks out its own quest by id.
    if (event.Id == _questId)
        UpdateStatus();
}

void QuestBookItem::OnEvent(const QuestIncrementEvent& event) {
    if (event.Id == _questId)
        UpdateStatus();
}

void QuestBookItem::OnEvent(const QuestFinishedEvent& event) {
    if (event.Id == _questId)
        UpdateStatus();
}

void QuestBookItem::OnDestroy() {
    // Undoes what Init began: the subscription, the icon loading and the running tween, each of
    // which would otherwise go on with a row that is gone.
    GlobalEventManager::Unsubscribe(*this);
    _cancellationToken.Cancel();
    _tweener.Kill();
}

void QuestBookLootBox::Initialize(QuestBookUIModel& model, int rewardIndex) {
    _model = &model;
    _rewardIndex = rewardIndex;
    _cityProgressRewardConfig = &_model->Quests().Board().CityProgressRewards().at(rewardIndex);
    const QuestsState& state = _model->Quests().ObserveContext().GetQuestsState();
    // A chest taken earlier hides and stops here, with no callback set. UpdateState later passes
    // over it because it is inactive.
    if (std::ranges::find(state.TakenProgressRewards, rewardIndex) != state.TakenProgressRewards.end()) {
        Owner().SetActive(false);
        return;
    }
    // The chest is cloned from a template that the panel has switched off, so it has to be made
    // active here. UpdateState depends on this too, as it ignores an inactive chest.
    Owner().SetActive(true);
    if (_icon && _cityProgressRewardConfig->Reward()) {
        SafeForget(ui::UIUtils::SetSprite(_icon, _cityProgressRewardConfig->Reward()->Icon()));
        const float scale = _cityProgressRewardConfig->IconScale();
        _icon->Owner().SetLocalScale(Vec3(scale, scale, 1));
    }
    _counter->SetText(std::to_string(_cityProgressRewardConfig->QuestCount()));
    if (_cityProgressRewardConfig->Reward()) {
        _tooltip->InitializeAsQuestLootBox(*_cityProgressRewardConfig);
        // The note leans the way the chest lies along the bar, so that the last one's stays on the screen.
        if (const auto note = _tooltip->Owner().GetComponentInChildren<ui::TooltipAnimator>(Inactive::Include)) {
            RectTransform& placed = RectTransform::Of(note->Owner());
            placed.SetPivot(
                Vec2(std::clamp(_cityProgressRewardConfig->ProgressPosition(), 0.f, 1.f), placed.Pivot().y));
        }
    }
    _claimBtn->SetCallback({this, [this] { OnClaimClicked(); }});
    // Comes last because it can claim the chest at once, which needs the model, the index and the
    // milestone's config to be in place.
    UpdateState();
}

// A reached milestone opens as soon as it is seen, without a tap.
void QuestBookLootBox::UpdateState() {
    if (!_model || !Owner().IsActiveSelf())
        return;
    // The count itself is enough: a milestone of 5 is reached with the fifth finished quest. If
    // the claim is refused, the chest stays visible and is tried again at the next refresh.
    const bool reached = _model->Quests().FinishedQuestCount() >= _cityProgressRewardConfig->QuestCount();
    _claimBtn->SetEnabled(reached);
    if (reached)
        OnClaimClicked();
}

void QuestBookLootBox::OnClaimClicked() {
    if (_model->ClaimQuestProgressReward(_rewardIndex))
        Owner().SetActive(false);
}

void QuestBookProgressPanel::Initialize(QuestBookUIModel& model) {
    _model = &model;
    _lootBoxTemplate->Owner().SetActive(false);
    const QuestsModel& quests = _model->Quests();
    const int total = quests.TotalQuestCount();
    // Maps a number of finished quests to a place on the bar, sorted and with no count twice. With
    // a total of 0 both entries share a key and the first is kept, which leaves one milestone and
    // makes UpdateProgress show the full bar.
    std::map<int, float> milestones{{0, 0.f}, {total, 1.f}};
    const auto& rewards = quests.Board().CityProgressRewards();
    for (int index = 0; index < static_cast<int>(rewards.size()); ++index) {
        const auto box = GameObjectExtensions::Clone(*_lootBoxTemplate);
        // Between the ends in their own terms, so that the chest keeps its place on the bar when the window resizes.
        const float position = std::clamp(rewards[index].ProgressPosition(), 0.f, 1.f);
        // Anchors and anchored position are blended by the same share. At position 0.25 the chest
        // lies a quarter of the way from the start point to the end point.
        const Anchors& start = _progressStartPoint->GetAnchors();
        const Anchors& end = _progressEndPoint->GetAnchors();
        RectTransform& placed = RectTransform::Of(box->Owner());
        placed.SetAnchors({Lerp(start.min, end.min, position), Lerp(start.max, end.max, position)});
        placed.SetAnchoredPosition(
            Lerp(_progressStartPoint->AnchoredPosition(), _progressEndPoint->AnchoredPosition(), position));
        box->Initialize(*_model, index);
        _lootBoxes.push_back(box);
        // A milestone beyond the total still gets its chest but no point on the bar; with 20
        // quests, a point at 25 would keep the bar from ever counting as full. One exactly at the
        // total replaces the end's position of 1.
        if (rewards[index].QuestCount() <= total)
            milestones[rewards[index].QuestCount()] = rewards[index].ProgressPosition();
    }
    // UpdateProgress relies on the ascending order that the map gives here.
    _progressMilestones.assign(milestones.begin(), milestones.end());
    UpdateProgress();
    // Subscribing last means that a slot update finds the chests and the milestones complete.
    GlobalEventManager::Subscribe(*this);
}

void QuestBookProgressPanel::UpdateProgress() {
    const QuestsModel& quests = _model->Quests();
    const int finished = quests.FinishedQuestCount();
    _currentProgressCounter->SetText(fmt::format("{0}/{1}", finished, quests.TotalQuestCount()));
    _allQuestCompleteTextRoot->SetActive(false);
    // Finds the last milestone already reached; later matches overwrite earlier ones because the
    // counts ascend.
    size_t found = 0;
    for (size_t index = 0; index < _progressMilestones.size(); ++index)
        if (_progressMilestones[index].first <= finished)
            found = index;
    if (found + 1 < _progressMilestones.size()) {
        const auto [count, position] = _progressMilestones[found];
        const auto [nextCount, nextPosition] = _progressMilestones[found + 1];
        // Fills the bar evenly between two neighboring milestones. With (5, 0.3) and (10, 1) and 7
        // quests finished, the share is 2/5 and the bar stands at 0.3 + 0.7 * 0.4 = 0.58.
        // Neighbors never have equal counts, so the divisor is not zero.
        const float share =
            std::clamp(static_cast<float>(finished - count) / static_cast<float>(nextCount - count), 0.f, 1.f);
        _progress->SetValue(position + (nextPosition - position) * share);
    } else {
        // No milestone lies ahead, so the bar is full whatever position the last one has.
        _allQuestCompleteTextRoot->SetActive(true);
        _progress->SetValue(1);
    }
}

// The bar is redrawn first; then each chest looks again at whether its milestone has been reached,
// and may claim itself on the spot.
void QuestBookProgressPanel::OnEvent(const QuestSlotsUpdatedEvent&) {
    UpdateProgress();
    for (const auto& box : _lootBoxes)
        if (box)
            box->UpdateState();
}

void QuestBookProgressPanel::OnDestroy() {
    GlobalEventManager::Unsubscribe(*this);
}

Task<> QuestBookUI::InitializeInternal() {
    _questBookUIModel = &Model<QuestBookUIModel>();
    SetCloseCallback();
    _completeCityBtn->SetCallback({this, [this] { OnCompleteCity(); }});
    _globalMapBtn->SetCallback({this, [this] { OnGlobalMap(); }});
    _itemTemplate->Owner().SetActive(false);
    const city::CityConfig& city = _questBookUIModel->CityCore->GetCityConfig();
    _cityName->Initialize(city.LocaleName());
    _completeCityText->Initialize(city.CompleteLocaleName());
    _readMoreTitle->Initialize(city.LocaleName());
    _readMoreDescription->Initialize(city.DescriptionLocaleName());
    _readMoreRectTransform = &RectTransform::Of(_readMoreRoot->Owner());
    // The panel is switched on just long enough to resolve its layout and read its full size. It
    // is then folded, made transparent and switched off: a panel 800 high starts from a strip of
    // 80.
    _readMoreRoot->Owner().SetActive(true);
    _readMoreRectTransform->ResolveLayout();
    _readMoreShownSize = _readMoreRectTransform->Size();
    _readMoreHiddenSize = Vec2(_readMoreShownSize.x, _readMoreShownSize.y * ReadMoreFoldedHeight);
    _readMoreRoot->SetAlpha(0);
    _readMoreContent->SetAlpha(0);
    SetReadMoreSize(_readMoreHiddenSize);
    _readMoreRoot->Owner().SetActive(false);
    _readMoreBtn->SetCallback({this, [this] { SwitchReadMore(); }});
    _readMoreBtnClose->SetCallback({this, [this] { SwitchReadMore(); }});
    _questBookProgressPanel->Initialize(*_questBookUIModel);
    // No rows exist yet, so none counts as old and all of them fade in. The flag keeps the panel
    // of a completed city from adding a fade of its own to the opening.
    UpdateQuestSlots(true);
    co_await TweenInAsync();
    _questBookUIModel->GoToQuestTargetRequested += Bind<&QuestBookUI::OnGoToQuestTarget>(this);
}

void QuestBookUI::OnBeforeClose() {
    UIPopupBase::OnBeforeClose();
    if (_questBookUIModel)
        _questBookUIModel->GoToQuestTargetRequested -= Bind<&QuestBookUI::OnGoToQuestTarget>(this);
    // The nodding of the completed city's panel loops forever and would not end by itself, so it
    // is killed here together with the description's animation.
    _readMoreAnimation.Kill();
    _completeCityPanelAnimation.Kill();
}

// The city is complete only when every quest is finished, not merely when the slots are empty: a quest can wait for
// one that is done but not yet claimed.
void QuestBookUI::UpdateQuestSlots(bool firstBuild) {
    // The ids are gathered before the rows are destroyed, so that Init can tell a quest that stays
    // from one that has just come.
    std::vector<std::string> oldIds;
    for (const auto& item : _items) {
        if (!item)
            continue;
        oldIds.push_back(item->QuestId());
        item->Owner().Destroy();
    }
    _items.clear();
    QuestsModel& quests = _questBookUIModel->Quests();
    // This is a copy, because the sort is for display only and the quest book keeps its own list
    // in slot order.
    std::vector<IQuestModel*> models = quests.SlotModels();
    std::ranges::stable_sort(
        models, [&](const IQuestModel* a, const IQuestModel* b) { return ShowsBefore(quests.Board(), a, b); });
    for (IQuestModel* model : models) {
        const auto item = GameObjectExtensions::Clone(*_itemTemplate);
        item->Owner().SetActive(true);
        item->Init(*_questBookUIModel, *model, std::ranges::find(oldIds, model->Id()) != oldIds.end());
        _items.push_back(item);
    }
    const bool complete = _items.empty() && quests.IsAllQuestsFinished();
    _completeCityPanelRoot->SetActive(complete);
    _globalMapBtn->Owner().SetActive(!complete);
    // The hint shows beside a single row unless that row is the last quest left. With 20 quests,
    // one row and 15 finished, it shows; with 19 finished, it does not.
    _itemsHintRoot->SetActive(_items.size() == 1 && quests.TotalQuestCount() != quests.FinishedQuestCount() + 1);
    if (complete)
        AnimateCompleteCityPanel(firstBuild);
}

// After a second the panel starts to nod, and goes on nodding every two seconds until the book closes. One that comes
// while the book is open fades in too.
void QuestBookUI::AnimateCompleteCityPanel(bool firstBuild) {
    _completeCityPanelAnimation.Kill(KillMode::Complete);
    const Handle<SceneObject> panel = _completeCityPanelRoot;
    _completeCityPanelAnimation = Sequence(panel)
                                      .Append(TweenShakeLocalPosition(panel, Vec3(0, 32, 0), 2, 3))
                                      .SetDelay(1)
                                      .SetLoops(Tween::Forever)
                                      .SetUnscaled();
    // On the first build the panel opens together with the window, so only the nodding is set up.
    if (firstBuild)
        return;
    if (const Handle<CanvasGroup> group = _completeCityPanelRoot->GetComponent<CanvasGroup>()) {
        group->SetAlpha(0);
        TweenAlpha(group, 1, 0.4f).SetEase(Ease::Linear).SetUnscaled();
    }
}

// Returns the button of the topmost row whose quest waits to be claimed, and an empty handle when
// there is none. Rows that have been destroyed are skipped.
Handle<ui::UniversalButton> QuestBookUI::GetTakeRewardButton() const {
    for (const auto& item : _items)
        if (item && item->ClaimBtn()->Owner().IsActiveSelf())
            return item->ClaimBtn();
    return {};
}

// The counterpart for quests still in progress: UpdateStatus hides this button as soon as the task
// is done.
Handle<ui::UniversalButton> QuestBookUI::GetShowButton() const {
    for (const auto& item : _items)
        if (item && item->ShowBtn()->Owner().IsActiveSelf())
            return item->ShowBtn();
    return {};
}

void QuestBookUI::OnGoToQuestTarget(IQuestModel& model) {
    // Dropped before the closing animation starts, so that another tap during it does not send the
    // player off a second time.
    _questBookUIModel->GoToQuestTargetRequested -= Bind<&QuestBookUI::OnGoToQuestTarget>(this);
    TweenOutAndClose();
    // A quest with its own cutscene queues that in place of the advisor's steps. Neither waits for
    // the window to finish closing.
    if (const cutscenes::CutsceneConfig* cutscene = model.Config().CustomGoCutscene())
        GameSession::GetManager<session::CityActionQueueManager>().AddAction(
            std::make_shared<cutscenes::QuestGoCutsceneQueueAction>(cutscene));
    else
        SafeForget(GameSession::GetManager<advisor::AdvisorManager>().Execute(model.GetAdvisorActions()));
    services::AnalyticsHelper::QuestClickGo(model.Id(), _questBookUIModel->CityCore->CityId());
}

void QuestBookUI::SwitchReadMore() {
    // Stopping a fold halfway also drops its final callback, which would otherwise switch off the
    // panel that is being opened again.
    _readMoreAnimation.Kill();
    _readMoreVisible = !_readMoreVisible;
    // Starts from the present size, so a tap in the middle of an animation turns it around without
    // a jump.
    const Vec2 from = _readMoreRectTransform->Size();
    const auto resize = [this](Vec2 size) { SetReadMoreSize(size); };
    if (_readMoreVisible) {
        // It covers the book's body, which has grown or shrunk with the rows since the book opened.
        if (const Handle<SceneObject> body = _readMoreRoot->Owner().Parent())
            _readMoreShownSize = RectTransform::Of(*body).Size();
        _readMoreHiddenSize = Vec2(_readMoreShownSize.x, _readMoreShownSize.y * ReadMoreFoldedHeight);
        _readMoreRoot->Owner().SetActive(true);
        // The panel fades in during the first 0.125 seconds while it grows for 0.25; the text
        // follows from 0.125 to 0.325, when there is room for it.
        _readMoreAnimation =
            Sequence(_readMoreRoot)
                .Append(TweenAlpha(_readMoreRoot, 1, 0.125f))
                .Join(TweenValue<Vec2>(_readMoreRectTransform, from, _readMoreShownSize, 0.25f, {this, resize}))
                .Insert(0.125f, TweenAlpha(_readMoreContent, 1, 0.2f))
                .SetUnscaled();
    } else {
        const Handle<SceneObject> panel = &_readMoreRoot->Owner();
        // The text goes first; the panel's fade and fold start at 0.05 and the fold ends at 0.3,
        // which is when the callback switches the panel off. The callback holds a handle and tests
        // it, as the panel may be gone by then.
        _readMoreAnimation = Sequence(_readMoreRoot)
                                 .Append(TweenAlpha(_readMoreContent, 0, 0.125f))
                                 .Insert(0.05f, TweenAlpha(_readMoreRoot, 0, 0.125f))
                                 .Insert(0.05f, TweenValue<Vec2>(_readMoreRectTransform, from, _readMoreHiddenSize,
                                                                 0.25f, {this, resize}))
                                 .AppendCallback([panel] {
                                     if (panel)
                                         panel->SetActive(false);
                                 })
                                 .SetUnscaled();
    }
}

void QuestBookUI::SetReadMoreSize(Vec2 size) {
    _readMoreRectTransform->SetSize(Horizontal, size.x);
    _readMoreRectTransform->SetSize(Vertical, size.y);
}

// The next step runs only after the window has closed. It must not use the window, so the callers
// below capture the city's handle or a copy of its id instead.
Task<> QuestBookUI::CloseThen(Action next) {
    co_await TweenOutAndCloseAsync();
    next();
}

void QuestBookUI::OnCompleteCity() {
    const Handle<city::CityCore> core = _questBookUIModel->CityCore;
    SafeForget(CloseThen([core] {
        // The city may be gone by the time the window has closed; then nothing is finished.
        if (core)
            core->FinishCity();
    }));
}

void QuestBookUI::OnGlobalMap() {
    // Copied before the closing starts, so the state change needs neither the window nor the city
    // to be there.
    const std::string cityId = _questBookUIModel->CityCore->CityId();
    SafeForget(CloseThen([cityId] { GameSession::SetState(std::make_shared<globalmap::GlobalMapGameState>(cityId)); }));
}

void RegisterQuestScreenTypes() {
    RegisterTypes<QuestBookUI, QuestBookItem, QuestBookProgressPanel, QuestBookLootBox, QuestNotificationPanel>();
}

} // namespace ember::quests
