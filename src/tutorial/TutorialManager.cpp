/*
 * Builds the session's tutorials, keeps the list of those not yet complete and takes each off it
 * when its completion is announced. Before the tutorials are set up, it compares the record of the
 * opening's fetching tutorials with what is really gone from the first city's land, and corrects
 * the record where the two disagree. The correction comes first because completed tutorials are
 * never initialized. It also listens for destroyed map entities, to report a bridge to analytics.
 */
#include "tutorial/TutorialManager.h"

#include "adventure/AdventureState.h"
#include "adventure/entities/IEntity.h"
#include "adventure/map/grid/MapGrid.h"
#include "base/Log.h"
#include "city/config/AllCityConfigs.h"
#include "city/config/CityConfig.h"
#include "city/economy/CityState.h"
#include "session/Configs.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"
#include "tutorial/GameTutorials.h"
#include "tutorial/OpeningLoot.h"
#include "tutorial/TutorCommands.h"
#include "tutorial/TutorialActionQueueManager.h"
#include "tutorial/TutorialsAnalyticsHelper.h"
#include "tutorial/scripts/MapTutorials.h"

#include <algorithm>

namespace ember::tutorial {

// Decides without changing anything, so it can be run on any record and any answer about the loot.
// For a fetch that is recorded as done, loot still on the land means that it must run again,
// unless the spending tutorial is done too and no longer needs it. For one not recorded, taken
// loot means that it counts as done, provided that the tutorial before it is complete or there is
// none.
OpeningMend MendOpening(std::span<const OpeningFetch> fetches, const TutorState& record,
                        const std::function<bool(std::string_view tag)>& lootTaken) {
    OpeningMend mend;
    for (const OpeningFetch& fetch : fetches) {
        const bool fetched = record.IsTutorComplete(fetch.Fetch);
        // The loot is asked about last, since the answer may require loading the land.
        if (fetched && !record.IsTutorComplete(fetch.Spend) && !lootTaken(fetch.Tag))
            mend.Reopened.push_back(fetch.Fetch);
        else if (!fetched && (fetch.Before.empty() || record.IsTutorComplete(fetch.Before)) && lootTaken(fetch.Tag))
            mend.Completed.push_back(fetch.Fetch);
    }
    return mend;
}

// Derives each fetch from the tutorial list itself: the fetching tutorial is found by its class,
// and the spending one is the first entry that requires it. A fetch that lacks either is left out,
// and so is never mended.
std::vector<OpeningFetch> OpeningFetches(const std::vector<ListedTutorial>& listed) {
    std::vector<OpeningFetch> fetches;
    const auto add = [&]<class Fetch>(std::string_view tag) {
        const auto fetch = std::ranges::find_if(
            listed, [](const ListedTutorial& entry) { return dynamic_cast<Fetch*>(entry.tutorial.get()); });
        const auto spend = std::ranges::find_if(listed, [&](const ListedTutorial& entry) {
            // The search runs even when the fetching tutorial was not found, so the end iterator
            // must be ruled out before it is dereferenced.
            return fetch != listed.end() && entry.required == fetch->tutorial.get();
        });
        if (fetch != listed.end() && spend != listed.end())
            fetches.push_back({std::string(fetch->tutorial->ID()),
                               fetch->required ? std::string(fetch->required->ID()) : std::string(),
                               std::string(spend->tutorial->ID()), std::string(tag)});
    };
    // The class appears in no argument and can't be deduced, hence the explicit call of the
    // operator.
    add.operator()<Tutorial01CollectIron>(OpeningLoot::IronTag);
    add.operator()<Tutorial4Collect>(OpeningLoot::BoardsTag);
    return fetches;
}

namespace {

// Whether the first city's record has the entity of the tag gone from its land. The land is read only when the record
// has anything gone at all, which a new game has not.
class OpeningLand {
public:
    // Anything unknown counts as not taken: no city, no record of it, no land or no entity with
    // the tag. An entity whose removal is still pending counts as taken, like one already removed.
    bool LootTaken(std::string_view tag) {
        const auto& progress = session::GameSession::GetPlayerProgress();
        const auto& cities = session::GameSession::GetConfigs().AllCitiesConfig().Cities();
        const city::CityState* record = cities.empty() ? nullptr : progress.CitiesState.GetCityState(cities.front().Id);
        if (!record)
            return false;
        const adventure::AdventureState& state = record->GetAdventureState();
        if (state.RemovedEntities().empty() && state.PendingRemovedEntities().empty())
            return false;
        // Kept for the next tag, so that iron and boards together load the land once.
        if (!_land)
            _land = OpeningLoot::LandOf(cities.front().AssetReference.Load());
        const adventure::TextMapEntity* placed = _land ? OpeningLoot::FirstTagged(*_land, tag) : nullptr;
        return placed && (state.RemovedEntities().contains(placed->InstanceId) ||
                          state.PendingRemovedEntities().contains(placed->InstanceId));
    }

private:
    const adventure::MapGrid* _land = nullptr;
};

void MendOpeningRecord(std::span<const OpeningFetch> fetches) {
    OpeningLand land;
    // Both lists are complete before the first command runs, so one correction can't influence the
    // decision about another fetch.
    const OpeningMend mend = MendOpening(fetches, session::GameSession::GetPlayerProgress().TutorialState,
                                         [&](std::string_view tag) { return land.LootTaken(tag); });
    for (const std::string& id : mend.Reopened) {
        Log::Warning("The tutorial {} is recorded as done, but its loot is still on the land: it runs again", id);
        ReopenTutorCommand(id).Execute();
    }
    for (const std::string& id : mend.Completed) {
        Log::Warning("The loot that the tutorial {} fetches has been taken: it counts as done", id);
        CompleteTutorCommand(id).Execute();
    }
}

} // namespace

void TutorialManager::Initialize() {
    // Before any tutorial, so that a completion is unlisted before the followers hear of it.
    Subscribe();
    _tutorials.clear();
    std::vector<ListedTutorial> listed = GameTutorials();
    // Has to precede the loop below, which skips completed tutorials: one reopened later would
    // have neither a script nor subscriptions in this session.
    MendOpeningRecord(OpeningFetches(listed));
    for (ListedTutorial& entry : listed)
        AddTutorial(std::move(entry.tutorial), entry.required);
}

void TutorialManager::Dispose() {
    Unsubscribe();
    // The list is emptied before the first disposal, so nothing that runs meanwhile finds a
    // tutorial that is being disposed.
    for (TutorialBase* tutorial : std::exchange(_tutorials, {}))
        tutorial->Dispose();
}

void TutorialManager::AddTutorial(std::shared_ptr<TutorialBase> tutorial, TutorialBase* requiredTutorial) {
    TutorialBase& added = Required(tutorial.get());
    // Completed tutorials are kept as well: others point to them as their required tutorial
    // through a raw pointer, and a script reaches its owner through a weak one.
    _kept.push_back(std::move(tutorial));
    if (added.IsComplete())
        return;
    added.Initialize(requiredTutorial);
    _tutorials.push_back(&added);
}

// Completed tutorials leave the list, so it is usually empty once all are done, and an empty list
// gives true.
bool TutorialManager::IsAllTutorialsComplete() const {
    return std::ranges::all_of(_tutorials, &TutorialBase::IsComplete);
}

// Whatever runs on the shared queue counts, an offer included.
bool TutorialManager::IsAnyTutorialStarted() const {
    return session::GameSession::GetManager<TutorialActionQueueManager>().HasCurrentAction();
}

bool TutorialManager::CanAnyTutorialStart() const {
    return std::ranges::any_of(_tutorials, &TutorialBase::CanStart);
}

// The completed tutorial is usually still inside its own script here, so it is only unlisted and
// unsubscribed, not destroyed. A repeated announcement finds no entry and ends at once.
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
    // The event's handle may be empty, so the entity is tested before its tags are read.
    if (entity && std::ranges::count(entity->Tags(), "TAG_BRIDGE") > 0)
        TutorialsAnalyticsHelper::OnTutorialBridgeBuilt();
}

} // namespace ember::tutorial
