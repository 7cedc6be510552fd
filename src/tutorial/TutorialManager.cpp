#include "tutorial/TutorialManager.h"

#include "adventure/entities/IEntity.h"
#include "session/GameSession.h"
#include "tutorial/GameTutorials.h"
#include "tutorial/TutorialActionQueueManager.h"
#include "tutorial/TutorialsAnalyticsHelper.h"

#include <algorithm>

namespace ember::tutorial {

void TutorialManager::Initialize() {
    // Before any tutorial, so that a completion is unlisted before the followers hear of it.
    Subscribe();
    _tutorials.clear();
    for (ListedTutorial& listed : GameTutorials())
        AddTutorial(std::move(listed.tutorial), listed.required);
}

void TutorialManager::Dispose() {
    Unsubscribe();
    for (TutorialBase* tutorial : std::exchange(_tutorials, {}))
        tutorial->Dispose();
}

void TutorialManager::AddTutorial(std::shared_ptr<TutorialBase> tutorial, TutorialBase* requiredTutorial) {
    TutorialBase& added = Required(tutorial.get());
    _kept.push_back(std::move(tutorial));
    if (added.IsComplete())
        return;
    added.Initialize(requiredTutorial);
    _tutorials.push_back(&added);
}

bool TutorialManager::IsAllTutorialsComplete() const {
    return std::ranges::all_of(_tutorials, &TutorialBase::IsComplete);
}

bool TutorialManager::IsOpeningComplete() const {
    return std::ranges::all_of(_tutorials, [](const TutorialBase* tutorial) {
        return tutorial->WaitsForItsMoment() || tutorial->IsComplete();
    });
}

bool TutorialManager::IsAnyTutorialStarted() const {
    return session::GameSession::GetManager<TutorialActionQueueManager>().HasCurrentAction();
}

bool TutorialManager::CanAnyTutorialStart() const {
    return std::ranges::any_of(_tutorials, &TutorialBase::CanStart);
}

void TutorialManager::OnEvent(const TutorialCompleteEvent& event) {
    const auto found = std::ranges::find_if(
        _tutorials, [&](const TutorialBase* tutorial) { return tutorial->ID() == event.TutorialId; });
    if (found == _tutorials.end())
        return;
    TutorialBase* completed = *found;
    _tutorials.erase(found);
    completed->Dispose();
}

void TutorialManager::OnEvent(const adventure::EntityEvent& event) {
    if (event.Type != adventure::EntityEvent::TypeId::Destroyed)
        return;
    const adventure::IEntity* entity = event.Entity.Get();
    if (entity && std::ranges::count(entity->Tags(), "TAG_BRIDGE") > 0)
        TutorialsAnalyticsHelper::OnTutorialBridgeBuilt();
}

} // namespace ember::tutorial
