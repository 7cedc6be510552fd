#pragma once

#include "adventure/AdventureEvents.h"
#include "foundation/GlobalEventManager.h"

namespace ember::city {
struct BuildingConstructEvent;
struct BuildingUpgradeEvent;
struct ResourceCountChangedEvent;
} // namespace ember::city

namespace ember::quests {
struct QuestCompletedEvent;
}

namespace ember::session {
struct ItemCountChangedLogicEvent;
}

namespace ember::adventure {

// The news after which a requirement on the land may answer otherwise: items or the city's stock counted again, a
// building built or upgraded, an entity come within reach, a quest done. A system that keeps requirements' answers
// current derives from it and looks again at all of them, whichever it was.
class RequirementChangesSubscriber
    : public ISubscriber<session::ItemCountChangedLogicEvent, city::ResourceCountChangedEvent,
                         city::BuildingConstructEvent, city::BuildingUpgradeEvent, EntityBecomeReachableEvent,
                         quests::QuestCompletedEvent> {
protected:
    // Made where the events are known.
    RequirementChangesSubscriber();
    ~RequirementChangesSubscriber() override;

    virtual void OnRequirementsMayChange() = 0;

private:
    void OnEvent(const session::ItemCountChangedLogicEvent& event) final;
    void OnEvent(const city::ResourceCountChangedEvent& event) final;
    void OnEvent(const city::BuildingConstructEvent& event) final;
    void OnEvent(const city::BuildingUpgradeEvent& event) final;
    void OnEvent(const EntityBecomeReachableEvent& event) final;
    void OnEvent(const quests::QuestCompletedEvent& event) final;
};

} // namespace ember::adventure
