/*
 * Funnels six kinds of event into the one hook that a derived system implements. The event itself
 * is dropped, so the hook cannot tell what changed. Nothing is merged or delayed here: three
 * events in a row call the hook three times, and its work should be cheap enough for that.
 */
#include "adventure/systems/RequirementChanges.h"

#include "city/viewmodels/SimulationEvents.h"
#include "quests/QuestEvents.h"
#include "session/SessionEvents.h"

namespace ember::adventure {

RequirementChangesSubscriber::RequirementChangesSubscriber() = default;
RequirementChangesSubscriber::~RequirementChangesSubscriber() = default;

void RequirementChangesSubscriber::OnEvent(const session::ItemCountChangedLogicEvent&) {
    OnRequirementsMayChange();
}
void RequirementChangesSubscriber::OnEvent(const city::ResourceCountChangedEvent&) {
    OnRequirementsMayChange();
}
void RequirementChangesSubscriber::OnEvent(const city::BuildingConstructEvent&) {
    OnRequirementsMayChange();
}
void RequirementChangesSubscriber::OnEvent(const city::BuildingUpgradeEvent&) {
    OnRequirementsMayChange();
}
void RequirementChangesSubscriber::OnEvent(const EntityBecomeReachableEvent&) {
    OnRequirementsMayChange();
}
void RequirementChangesSubscriber::OnEvent(const quests::QuestCompletedEvent&) {
    OnRequirementsMayChange();
}

} // namespace ember::adventure
