/*
 * Flashes a banner when a quest is completed. Initialize hides the object and subscribes it to
 * global events; a completion that matches a slot then starts a fade in, a hold and a fade out,
 * after which the object is inactive again.
 */
#include "quests/screens/QuestNotificationPanel.h"

#include "engine/canvas/Canvas.h"
#include "engine/tween/CanvasTweens.h"
#include "quests/QuestsModel.h"

#include <algorithm>

namespace ember::quests {

void QuestNotificationPanel::Initialize(const QuestsModel& questsModel) {
    _questsModel = &questsModel;
    Owner().SetActive(false);
    GlobalEventManager::Subscribe(*this);
}

void QuestNotificationPanel::OnEvent(const QuestCompletedEvent& event) {
    if (!_questsModel)
        return;
    const auto& slots = _questsModel->SlotModels();
    if (std::ranges::none_of(slots, [&](const IQuestModel* model) { return model->Id() == event.Id; }))
        return;
    Owner().SetActive(true);
    // A completion during a flash stops it and starts over from transparent, so that two sequences
    // never drive the alpha at once.
    _tweener.Kill();
    _canvasGroup->SetAlpha(0);
    const Handle<SceneObject> banner = &Owner();
    _tweener = Sequence(_canvasGroup)
                   .Append(TweenAlpha(_canvasGroup, 1, _appearSec))
                   .AppendInterval(_idleSec)
                   .Append(TweenAlpha(_canvasGroup, 0, _disappearSec))
                   .OnComplete([banner] {
                       if (banner)
                           banner->SetActive(false);
                   });
}

void QuestNotificationPanel::OnDestroy() {
    GlobalEventManager::Unsubscribe(*this);
    _tweener.Kill();
}

} // namespace ember::quests
