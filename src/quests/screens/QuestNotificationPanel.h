/*
 * Declares a banner component driven by one event. Initialize must come first: until then there is
 * neither a subscription nor a model to look the quest up in.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "foundation/GlobalEventManager.h"
#include "quests/QuestEvents.h"

namespace ember::inline engine {
class CanvasGroup;
}

namespace ember::quests {

class QuestsModel;

// The main screen's banner that flashes when a quest in a slot is done.
class QuestNotificationPanel final : public Component, public ISubscriber<QuestCompletedEvent> {
public:
    void Initialize(const QuestsModel& questsModel);

private:
    void OnEvent(const QuestCompletedEvent& event) override;
    void OnDestroy() override;

    Handle<CanvasGroup> _canvasGroup;
    // With these defaults a full flash lasts 0.25 + 0.8 + 0.5 = 1.55 seconds.
    float _appearSec = 0.25f;
    float _idleSec = 0.8f;
    float _disappearSec = 0.5f;
    DESCRIBE(QuestNotificationPanel, Component, _canvasGroup, _appearSec, _idleSec, _disappearSec);

    // Null until Initialize. It is not owned, so the model must outlive the subscription.
    const QuestsModel* _questsModel = nullptr;
    Tween _tweener;
};

} // namespace ember::quests
