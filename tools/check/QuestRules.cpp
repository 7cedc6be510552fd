/*
 * Checks a city's quest board against the city that it belongs to. CheckQuests builds one
 * QuestRules for the board, which first works out what the city's land offers and then gathers the
 * quests of all lists with their ids and fields. After that each quest is checked by itself: its
 * task, reward, name, requirements and actions. Two rules need the whole board and come last: a
 * storm that is started must be stopped somewhere, and a hero that is hidden must be shown
 * somewhere. Problems are filed under the board's key, with the path to the faulty field.
 */
#include "check/ContentCheck.h"

#include "adventure/ecs/EntityComponents.h"
#include "adventure/entities/EntityConfig.h"
#include "adventure/map/AdventureMap.h"
#include "adventure/map/grid/MapGrid.h"
#include "adventure/requirements/EntityRequirements.h"
#include "adventure/systems/mobs/MobComponents.h"
#include "adventure/systems/survivors/SurvivorComponents.h"
#include "city/config/BuildingConfig.h"
#include "city/config/BuildingProcessConfig.h"
#include "city/config/BuildingStructure.h"
#include "city/config/BuildingUpgradeConfig.h"
#include "city/config/CityConfig.h"
#include "city/config/CityWeatherConfig.h"
#include "city/config/HeroCollectionConfig.h"
#include "city/economy/CityRequirements.h"
#include "cutscenes/CutsceneConfig.h"
#include "cutscenes/CutsceneController.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "quests/QuestActions.h"
#include "quests/QuestBoardConfig.h"
#include "quests/QuestTasks.h"
#include "session/requirements/LogicRequirements.h"
#include "tutorial/GameTutorials.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>

// The traps of a quest board that the game would meet only late, or quietly.
namespace ember::check {
namespace {

using namespace quests;

// A quest and its place on the board, such as "side[2]" or "hidden[0].chain[1]". The pointer leads
// into the board's own lists, so an entry is good for as long as the board is.
struct BoardEntry {
    const QuestConfig* Quest;
    std::string Field;
};

// What the city's land offers its quests: the tags of each entity that it places and of those that play can take
// away (an upgrade's next stage is one more), its high fogs, and the low-fog zones under a high fog that something
// lifts: an entity that goes, or a quest's action.
struct Land {
    // One list of tags for each stage of each placement, not for each placement: an entity with
    // two further stages adds three lists. Equal lists are kept, because the removable ones are
    // counted.
    std::vector<std::vector<std::string>> Tags;
    std::vector<std::vector<std::string>> RemovableTags;
    std::vector<std::vector<std::string>> CreatureTags;
    std::vector<std::vector<std::string>> SurvivorTags;
    // All the high fogs of the grid, whether or not something lifts them.
    std::set<uint8_t> HighFogs;
    std::set<uint8_t> LiftableZones;
};

// The high fogs that the board's actions lift, at once or at a cutscene's moment.
std::set<uint8_t> HighFogLiftedBy(const QuestBoardConfig& board) {
    std::set<uint8_t> lifted;
    const auto collect = [&](const std::vector<QuestConfig>& quests) {
        for (const QuestConfig& quest : quests)
            for (const auto& action : quest.Actions()) {
                // Both kinds count alike, since the question is whether the fog can lift at all,
                // not when.
                if (const auto* now = dynamic_cast<const QuestActionUnlockHighFog*>(action.get()))
                    lifted.insert(now->ZoneId());
                else if (const auto* later = dynamic_cast<const QuestActionDeferredUnlockHighFog*>(action.get()))
                    lifted.insert(later->ZoneId());
            }
    };
    collect(board.Main());
    collect(board.Side());
    for (const auto& hidden : board.Hidden())
        collect(hidden.Chain());
    return lifted;
}

std::optional<Land> LandOf(const city::CityConfig& city, const QuestBoardConfig& board) {
    // A city without a scene, a scene without a map and a map without a grid all end the same way,
    // with no land. The rules that need land test for that before they look into it.
    const adventure::AdventureMap* map =
        city.Scene()
            ? city.Scene().Load().Root().GetComponentInChildren<adventure::AdventureMap>(Inactive::Include).Get()
            : nullptr;
    const adventure::MapGrid* grid = map ? map->EditorGrid() : nullptr;
    if (!grid)
        return std::nullopt;
    Land land;
    // Starts with what the board lifts, and the loop below adds what the placements lift. The
    // zones can be worked out only after that loop, when the set is complete.
    std::set<uint8_t> liftedHighFog = HighFogLiftedBy(board);
    for (const adventure::TextMapEntity& placement : grid->Placements()) {
        // The test is whether a fog is named, not what its number is, so fog 0 counts as well.
        if (placement.LiftsHighFog)
            liftedHighFog.insert(*placement.LiftsHighFog);
        // Remembers the configs of this placement's upgrade chain. If A leads to B and B back to
        // A, the walk ends after two stages instead of going round for ever. The set is new for
        // each placement, so a config that is placed twice is counted twice.
        std::set<const adventure::EntityConfig*> seen;
        for (const adventure::EntityConfig* config = &grid->PlacedConfig(placement);
             config && seen.insert(config).second;) {
            std::vector<std::string> tags = config->Tags();
            // The placement's own tags are added at each stage, so a selector that asks for one of
            // them matches the upgraded entity as well.
            tags.insert(tags.end(), placement.Tags.begin(), placement.Tags.end());
            const auto* upgrade = config->Find<adventure::Upgradable>();
            land.Tags.push_back(tags);
            if (config->Find<adventure::AdventureMob>())
                land.CreatureTags.push_back(tags);
            if (config->Find<adventure::AdventureSurvivor>())
                land.SurvivorTags.push_back(tags);
            // Play can take an entity away if it has an interaction cost or can be upgraded, and
            // is not decor. The tags are moved here because this is their last use, so another
            // list that needs them has to be filled above this line.
            if (!config->Find<adventure::IsDecor>() && (config->Find<adventure::InteractionCost>() || upgrade))
                land.RemovableTags.push_back(std::move(tags));
            if (const auto* unlocker = config->Find<adventure::HighFogUnlocker>())
                liftedHighFog.insert(unlocker->ZoneId);
            // Goes on to the next stage, or to null, which ends the loop. An upgradable entity
            // with no next stage is the last of its chain.
            config = upgrade && upgrade->NextEntity ? &upgrade->NextEntity.Load() : nullptr;
        }
    }
    // Sorts the fogs by what was gathered above. If high fog 1 covers zones 4 and 5, high fog 2
    // covers zone 6 and just fog 1 is lifted, then both fogs are known but only zones 4 and 5 are
    // liftable.
    for (const auto& [highFog, data] : grid->HighFog()) {
        land.HighFogs.insert(highFog);
        if (liftedHighFog.contains(highFog))
            land.LiftableZones.insert(data.FogZoneIds.begin(), data.FogZoneIds.end());
    }
    return land;
}

// Calls `visit` with each requirement under the logic of AND, OR and NOT, and its field.
void ForEachLeaf(const session::IRequirement* requirement, const std::string& field,
                 const std::function<void(const session::IRequirement*, const std::string&)>& visit) {
    // The field grows on the way down: from "main[3].requirements[0]", the second part of an AND
    // that is a NOT gives "main[3].requirements[0].and[1].not". An empty AND or OR visits nothing,
    // and a null requirement fails each cast and is passed to `visit` as it is.
    if (const auto* all = dynamic_cast<const session::RequirementAND*>(requirement)) {
        for (size_t index = 0; index < all->AND().size(); ++index)
            ForEachLeaf(all->AND()[index].get(), fmt::format("{}.and[{}]", field, index), visit);
    } else if (const auto* any = dynamic_cast<const session::RequirementOR*>(requirement)) {
        for (size_t index = 0; index < any->OR().size(); ++index)
            ForEachLeaf(any->OR()[index].get(), fmt::format("{}.or[{}]", field, index), visit);
    } else if (const auto* no = dynamic_cast<const session::RequirementNOT*>(requirement)) {
        ForEachLeaf(no->NOT(), field + ".not", visit);
    } else {
        visit(requirement, field);
    }
}

// The rules for one board in one city. It holds references to the city, the board and the report,
// so they must outlive it, and it works out the land once, when it is made.
class QuestRules {
public:
    QuestRules(const city::CityConfig& city, const QuestBoardConfig& board, Report& report)
        : _city(city), _board(board), _report(report), _land(LandOf(city, board)) {}

    void Run() {
        // This must come first: the requirements are looked up among the ids gathered here, and a
        // quest may name one that stands later on the board or in another list.
        CollectEntries();
        for (const BoardEntry& entry : _entries)
            CheckQuest(entry);
        CheckDisasters();
        CheckHiddenHeroes();
    }

private:
    template <class... Args>
    void Fail(const std::string& field, fmt::format_string<const Args&...> reason, const Args&... arguments) const {
        _report.Add(_board.Key(), field, fmt::format(reason, arguments...));
    }

    void CollectEntries() {
        const auto add = [&](const std::vector<QuestConfig>& quests, const std::string& list) {
            for (size_t index = 0; index < quests.size(); ++index) {
                const std::string field = fmt::format("{}[{}]", list, index);
                // Ids are unique over the whole board, not just within a list. The first quest
                // keeps the id, and a later one with the same id is reported against it but still
                // added below, so the rest of its rules are checked too.
                if (const auto [first, isNew] = _fields.emplace(quests[index].Id(), field); !isNew)
                    Fail(field + ".id", "\"{}\" is the id of {} too", quests[index].Id(), first->second);
                _entries.push_back({&quests[index], field});
            }
        };
        add(_board.Main(), "main");
        add(_board.Side(), "side");
        for (size_t chain = 0; chain < _board.Hidden().size(); ++chain)
            add(_board.Hidden()[chain].Chain(), fmt::format("hidden[{}].chain", chain));
    }

    void CheckQuest(const BoardEntry& entry) const {
        const QuestConfig& quest = *entry.Quest;
        const QuestTaskBase* task = quest.Task();
        // Without a task the rules that read it are skipped, while the reward, the name, the
        // requirements and the actions are still checked.
        if (!task) {
            Fail(entry.Field + ".task", "a quest needs a task");
        } else {
            if (!_board.TaskTypesConfig() || !_board.TaskTypesConfig()->Get(task))
                Fail(entry.Field + ".task", "the kind {} has no entry in the task types", task->KindName());
            if (IsSelfCompleting(*task))
                Fail(entry.Field + ".task", "{} measures nothing and completes by itself", task->KindName());
            if (const auto* timed = dynamic_cast<const QuestTaskCollectResourceTimed*>(task))
                CheckProduced(entry, *timed);
            if (const auto* tutorial = dynamic_cast<const QuestTaskCompleteTutorial*>(task))
                CheckTutorial(entry, *tutorial);
            // Both of these look at the kind of the task themselves and return at once for kinds
            // that are not theirs, so they can be called for any task.
            CheckLand(entry, *task);
            CheckBuilding(entry, *task);
        }
        if (!quest.ValidateReward(quest.Reward()))
            Fail(entry.Field + ".reward", "a main or side quest needs a reward");
        if (!QuestConfig::ValidateHumanReadableId(quest.HumanReadableId()))
            Fail(entry.Field + ".humanReadableId", "a quest's name for analytics holds no space");
        for (size_t index = 0; index < quest.Requirements().size(); ++index)
            CheckRequirement(quest.Requirements()[index].get(), fmt::format("{}.requirements[{}]", entry.Field, index));
        // The book runs a slot's actions again whenever it is built, at every load, so a cutscene there would replay.
        for (size_t index = 0; index < quest.Actions().size(); ++index) {
            const QuestActionBase* action = quest.Actions()[index].get();
            const std::string field = fmt::format("{}.actions[{}]", entry.Field, index);
            const auto* cutscene = dynamic_cast<const QuestActionCutscene*>(action);
            // The cutscene itself is allowed. Only the trigger on taking the slot is refused,
            // because it would fire at each load.
            if (cutscene && action->Trigger() == QuestActionBase::Triggers::OnSlotAssigned)
                Fail(field, "a cutscene on taking the slot plays again at every load");
            if (cutscene && cutscene->Cutscene())
                CheckFraming(field + ".cutscene", *cutscene->Cutscene());
            CheckAction(field, *action);
        }
    }

    // A tutorial that the game does not have is never completed.
    void CheckTutorial(const BoardEntry& entry, const QuestTaskCompleteTutorial& task) const {
        const std::vector<tutorial::ListedTutorial> tutorials = tutorial::GameTutorials();
        // The ids are compared with the game's own list of tutorials, so a tutorial that is
        // removed there shows up here without a change to this rule.
        if (std::ranges::none_of(tutorials, [&](const auto& listed) { return listed.tutorial->ID() == task.Id(); }))
            Fail(entry.Field + ".task.id", "the game has no tutorial \"{}\", so the quest never completes", task.Id());
    }

    // What an action works on is this city's, and is on its land: the game would throw for a city that is not
    // running, and quietly do nothing for an entity, a fog or a hero that is not there.
    void CheckAction(const std::string& field, const QuestActionBase& action) const {
        // These three kinds are exempt from the comparison of city ids. For the other kinds a
        // wrong id is reported, and the checks below go on all the same.
        const bool ownCity = dynamic_cast<const QuestActionCutscene*>(&action) ||
                             dynamic_cast<const QuestActionDebugLog*>(&action) ||
                             dynamic_cast<const QuestActionShowGoalTooltip*>(&action);
        if (!ownCity && action.CityId() != _city.Id())
            Fail(field + ".cityId", "\"{}\" is not this city, whose id is \"{}\"", action.CityId(), _city.Id());
        // Stays null for actions that select no entity. The two arrow actions share just the last
        // test of the selector, while the action that destroys has two more of its own.
        const adventure::TagSelector* selector = nullptr;
        if (const auto* destroy = dynamic_cast<const QuestActionDestroyEntity*>(&action)) {
            selector = &destroy->TagSelector();
            // The two reports exclude each other: a selector that includes no tag is named for
            // that alone, and the creatures are not searched.
            if (selector->Include().empty())
                Fail(field + ".tagSelector", "a selector that includes no tag takes every entity of the land");
            // The action carries an interaction out from its verification on: a creature's is its fight, which would
            // start for every creature picked at once.
            else if (_land &&
                     std::ranges::any_of(_land->CreatureTags, [&](const auto& tags) { return selector->Match(tags); }))
                Fail(field + ".tagSelector", "its selector picks a creature, whose fight the action would start");
        } else if (const auto* show = dynamic_cast<const QuestActionShowEntityPermanentArrowEntity*>(&action)) {
            selector = &show->TagSelector();
        } else if (const auto* hide = dynamic_cast<const QuestActionHideEntityPermanentArrowEntity*>(&action)) {
            selector = &hide->TagSelector();
        }
        const auto* high = dynamic_cast<const QuestActionUnlockHighFog*>(&action);
        const auto* low = dynamic_cast<const QuestActionUnlockLowFog*>(&action);
        if (!selector && !high && !low)
            return;
        // One report stands for the missing land, and the return keeps the tests below from
        // reading it.
        if (!_land) {
            Fail(field, "the action works on the land round the city, which this city does not have");
            return;
        }
        // Looks among all the entities, not just the removable ones, since an arrow may point at
        // something that play cannot take away.
        if (selector && std::ranges::none_of(_land->Tags, [&](const auto& tags) { return selector->Match(tags); }))
            Fail(field + ".tagSelector", "its selector picks no entity of the land");
        // The two kinds of fog need different proof. This action lifts its high fog itself, so the
        // fog only has to exist, while a low-fog zone also needs something that lifts the high fog
        // above it.
        if (high && !_land->HighFogs.contains(high->ZoneId()))
            Fail(field + ".zoneId", "the land has no high fog {}", int(high->ZoneId()));
        if (low && !_land->LiftableZones.contains(low->ZoneId()))
            Fail(field + ".zoneId", "no high fog that the land lifts covers low-fog zone {}, so it would never show",
                 int(low->ZoneId()));
    }

    // A hero that the board hides is one of the city's, and some action of the board shows the hero again: else the
    // player loses that hero for good.
    void CheckHiddenHeroes() const {
        // Both collections are filled from the whole board before they are compared, so the order
        // of the quests does not matter: a hero may be shown by a quest that stands before the one
        // that hides.
        std::map<const city::HeroConfig*, std::string> hidden;
        std::set<const city::HeroConfig*> shown;
        for (const BoardEntry& entry : _entries)
            for (size_t index = 0; index < entry.Quest->Actions().size(); ++index) {
                const auto* change =
                    dynamic_cast<const QuestActionChangeHeroHidden*>(entry.Quest->Actions()[index].get());
                if (!change)
                    continue;
                const std::string field = fmt::format("{}.actions[{}].hero", entry.Field, index);
                const city::HeroCollectionConfig* heroes = _city.HeroCollection();
                // A null hero, a city without heroes and a hero of another city are all reported
                // here, and such an action counts neither as hiding nor as showing.
                if (!change->Hero() || !heroes ||
                    std::ranges::find(heroes->Heroes(), change->Hero()) == heroes->Heroes().end())
                    Fail(field, "{} is no hero of this city", change->Hero() ? change->Hero()->Key() : "null");
                else if (change->Hidden())
                    hidden.emplace(change->Hero(), field);
                else
                    shown.insert(change->Hero());
            }
        for (const auto& [hero, field] : hidden)
            if (!shown.contains(hero))
                Fail(field, "no action of the board shows {} again once this one hides the hero", hero->Key());
    }

    // A quest's cutscene plays over the city, whose camera goes quietly nowhere for a building of another city or a
    // marker that the city's scene lacks.
    void CheckFraming(const std::string& field, const cutscenes::CutsceneConfig& cutscene) const {
        for (size_t index = 0; index < cutscene.Steps().size(); ++index) {
            const cutscenes::CutsceneStepConfigBase* step = cutscene.Steps()[index].get();
            // A step without a building is reported too, as "null", since a null pointer is not
            // among the city's buildings.
            if (const auto* building = dynamic_cast<const cutscenes::StepConfigFocusOnBuilding*>(step);
                building && std::ranges::find(_city.Buildings(), building->Building()) == _city.Buildings().end())
                Fail(fmt::format("{}.steps[{}].building", field, index), "{} is no building of this city",
                     building->Building() ? building->Building()->Key() : "null");
            // The marker ids are asked for only when such a step turns up, so a board without one
            // does not load the scene for them.
            if (const auto* marker = dynamic_cast<const cutscenes::StepConfigFocusOnMarker*>(step);
                marker && !MarkerIds().contains(marker->MarkerId()))
                Fail(fmt::format("{}.steps[{}].markerId", field, index), "the city's scene has no marker \"{}\"",
                     marker->MarkerId());
            // A step that checks requirements can hold the cutscene's later steps back, so the
            // fogs that it asks for are followed as well.
            if (const auto* gate = dynamic_cast<const cutscenes::StepConfigCheckRequirements*>(step))
                for (size_t requirement = 0; requirement < gate->Requirements().size(); ++requirement)
                    CheckFogAsked(gate->Requirements()[requirement].get(),
                                  fmt::format("{}.steps[{}].requirements[{}]", field, index, requirement));
        }
    }

    // A cutscene that asks after a fog asks after this city's land: for a fog that the land lacks, or a low-fog zone
    // under no high fog that it lifts, the answer is always no, and what the gate holds is never seen.
    void CheckFogAsked(const session::IRequirement* requirement, const std::string& field) const {
        // The search goes down to the leaves, so a fog under an AND, OR or NOT is found and
        // reported with its full path. Leaves of other kinds pass.
        ForEachLeaf(requirement, field, [this](const session::IRequirement* leaf, const std::string& at) {
            const auto* high = dynamic_cast<const adventure::RequirementHighFogZoneUnlocked*>(leaf);
            const auto* low = dynamic_cast<const adventure::RequirementLowFogZoneUnlocked*>(leaf);
            if (!high && !low)
                return;
            if (!_land)
                Fail(at, "it asks after the land round the city, which this city does not have");
            else if (high && !_land->HighFogs.contains(high->ZoneId()))
                Fail(at + ".zoneId", "the land has no high fog {}, so the answer is always no", int(high->ZoneId()));
            else if (low && !_land->LiftableZones.contains(low->ZoneId()))
                Fail(at + ".zoneId",
                     "no high fog that the land lifts covers low-fog zone {}, so the answer is always no",
                     int(low->ZoneId()));
        });
    }

    // The ids of the city scene's look-at markers.
    const std::set<std::string>& MarkerIds() const {
        // Filled at the first call and kept, so the scene is searched once for the whole board.
        // The optional tells "not yet read" from "read, and no marker found", and a city without a
        // scene ends as the second.
        if (!_markerIds) {
            _markerIds.emplace();
            if (_city.Scene())
                for (const Handle<cutscenes::CutsceneLookAtMarker>& marker :
                     _city.Scene().Load().Root().GetComponentsInChildren<cutscenes::CutsceneLookAtMarker>(
                         Inactive::Include))
                    _markerIds->insert(marker->MarkerId());
        }
        return *_markerIds;
    }

    // A storm that a quest starts is one of the city's weather that waits for quests, and some quest stops it: the
    // game would log the one and let the other rage for ever.
    void CheckDisasters() const {
        // The ids of the storms that wait for a trigger. Other kinds of disaster in the weather
        // are left out, so a quest that names one of them is reported, and without a weather
        // config each id is.
        std::set<int> triggered;
        if (const city::CityWeatherConfig* weather = _city.WeatherConfig()) {
            for (const auto& disaster : weather->Disasters())
                if (dynamic_cast<const city::WeatherTriggerIceStormConfig*>(disaster.get()))
                    triggered.insert(disaster->Id());
        }
        // Keeps the field of the first action that starts a storm, so a storm that several quests
        // start and none stops is reported once.
        std::map<int, std::string> started;
        std::set<int> stopped;
        for (const BoardEntry& entry : _entries) {
            for (size_t index = 0; index < entry.Quest->Actions().size(); ++index) {
                const QuestActionBase* action = entry.Quest->Actions()[index].get();
                const auto* start = dynamic_cast<const QuestActionStartDisaster*>(action);
                const auto* stop = dynamic_cast<const QuestActionStopDisaster*>(action);
                if (!start && !stop)
                    continue;
                // Just one of the two pointers is set here, since the case of neither has been
                // passed over above.
                const int id = start ? start->DisasterId() : stop->DisasterId();
                const std::string field = fmt::format("{}.actions[{}].disasterId", entry.Field, index);
                // An unknown id enters neither collection, so it is reported for being unknown and
                // not a second time for lacking a stop.
                if (!triggered.contains(id))
                    Fail(field, "{} is no storm of this city's weather that quests start and stop", id);
                else if (start)
                    started.emplace(id, field);
                else
                    stopped.insert(id);
            }
        }
        // Any quest of the board may hold the stop, also one that stands before the start, for
        // this compares ids and not order.
        for (const auto& [id, field] : started)
            if (!stopped.contains(id))
                Fail(field, "no quest of the board stops the storm {} that this one starts", id);
    }

    // Lists the kinds by hand. A new kind of task that measures nothing has to be added here to be
    // caught.
    static bool IsSelfCompleting(const QuestTaskBase& task) {
        return dynamic_cast<const QuestTaskWinBattleCount*>(&task) ||
               dynamic_cast<const QuestTaskWinBattleId*>(&task) ||
               dynamic_cast<const QuestTaskOpenChestCount*>(&task) ||
               dynamic_cast<const QuestTaskOpenChestId*>(&task) || dynamic_cast<const QuestTaskWatchAds*>(&task);
    }

    // The book reads requirements again only at load and when a quest finishes, so anything else would keep a quest
    // waiting long after it is due.
    void CheckRequirement(const session::IRequirement* requirement, const std::string& field) const {
        // The logic itself is allowed, so a quest may wait for "A or not B", as long as each leaf
        // asks about a quest.
        ForEachLeaf(requirement, field, [this](const session::IRequirement* leaf, const std::string& at) {
            if (const std::string* id = QuestIdOf(leaf)) {
                // The ids come from all the lists, so a main quest may wait for one in a side list
                // or a hidden chain.
                if (!_fields.contains(*id))
                    Fail(at, "no quest of this board has the id \"{}\"", *id);
            } else {
                Fail(at, "a quest may wait only for other quests, since the book looks again only when one finishes");
            }
        });
    }

    // Gives the id that a requirement asks about, whether the quest has to be active or completed,
    // and null for other kinds. The pointer leads into the requirement, so it must not outlive it.
    static const std::string* QuestIdOf(const session::IRequirement* requirement) {
        if (const auto* active = dynamic_cast<const city::RequirementQuestActive*>(requirement))
            return &active->QuestId();
        if (const auto* completed = dynamic_cast<const city::RequirementQuestCompleted*>(requirement))
            return &completed->QuestId();
        return nullptr;
    }

    // The goal is the rate of production when the quest takes its slot: with none, the quest can never be done.
    void CheckProduced(const BoardEntry& entry, const QuestTaskCollectResourceTimed& task) const {
        // The buildings of the city with a process that yields the wanted resource. The rest of
        // the method asks whether one of them is sure to stand when the quest takes its slot.
        std::set<const city::BuildingConfig*> producers;
        for (const city::BuildingConfig* building : _city.Buildings())
            for (const city::BuildingProcessConfig* process : building->Processes())
                for (const auto& result : process->ResultResources())
                    if (result.Resource() == task.Id())
                        producers.insert(building);
        // A quest proves production if its task is to construct or to level up one of the
        // producers. The result of a quest with any other task, or with none, is false.
        const auto producing = [&](const QuestConfig& quest) {
            const QuestTaskBase* built = quest.Task();
            if (const auto* construct = dynamic_cast<const QuestTaskBuildingConstruct*>(built))
                return producers.contains(construct->Id());
            if (const auto* level = dynamic_cast<const QuestTaskBuildingLevelUp*>(built))
                return producers.contains(level->Id());
            return false;
        };
        // A start level above 0 means that the building stands from the beginning, so the order of
        // the quests no longer matters.
        if (std::ranges::any_of(producers, [](const auto* building) { return building->StartLevel() > 0; }))
            return;
        // What the quest waits for, and for a main quest what comes before it in the chain.
        for (const auto& requirement : entry.Quest->Requirements())
            if (const std::string* id = QuestIdOf(requirement.get());
                id && _board.Get(*id) && producing(*_board.Get(*id)))
                return;
        // The main quests come one after another, so those before this one are done by then. If
        // main[0] constructs the producer, a timed task in main[2] passes, but in a side quest it
        // needs a requirement that names main[0].
        if (entry.Quest->Type() == QuestType::Main)
            for (const QuestConfig& earlier : _board.Main()) {
                // Stops at the quest itself by address, so neither it nor a later one can serve as
                // its own proof.
                if (&earlier == entry.Quest)
                    break;
                if (producing(earlier))
                    return;
            }
        Fail(entry.Field + ".task", "nothing makes {} by the time the quest takes its slot, so it would have no goal",
             task.Id() ? task.Id()->Key() : std::string("its resource"));
    }

    // A quest of the land asks for what the city's land can give: enough entities that play can take away for each
    // item, a fog zone that can lift.
    void CheckLand(const BoardEntry& entry, const QuestTaskBase& task) const {
        const auto* destroy = dynamic_cast<const QuestTaskAdventureDestroyByTag*>(&task);
        const auto* fog = dynamic_cast<const QuestTaskAdventureUnlockFogByZoneId*>(&task);
        // Spending energy has no target to check, but it needs the land as much as the other two,
        // so it goes on to the test below.
        if (!destroy && !fog && !dynamic_cast<const QuestTaskAdventureEnergySpent*>(&task))
            return;
        if (!_land) {
            Fail(entry.Field + ".task", "{} asks for the land round the city, which this city does not have",
                 task.KindName());
            return;
        }
        if (fog && !_land->LiftableZones.contains(fog->ZoneId()))
            Fail(entry.Field + ".task.zoneId", "no high fog that the land lifts covers low-fog zone {}",
                 int(fog->ZoneId()));
        // The condition starts with `destroy`, so for the other two kinds of task the loop ends
        // before it reads any item.
        for (size_t index = 0; destroy && index < destroy->TaskItems().size(); ++index) {
            const QuestTaskAdventureDestroyByTag::TaskItem& item = destroy->TaskItems()[index];
            // Each stage counts as an entity of its own, because taking one away brings the next.
            // A single placement that can be upgraded twice and then cleared gives 3, so a count
            // of 3 passes and a count of 4 is reported. Each item is counted by itself, so two
            // items may pick the same entities.
            const auto picked = std::ranges::count_if(_land->RemovableTags,
                                                      [&](const auto& tags) { return item.TagSelector().Match(tags); });
            if (picked < item.Count())
                Fail(fmt::format("{}.task.taskItems[{}]", entry.Field, index),
                     "the land has {} entities that its selector picks and play can take away, not {}", picked,
                     item.Count());
            // The city takes survivors in only while it has room, and fills its beds by itself meanwhile: once full
            // before the quest is done, it would refuse them for good.
            if (std::ranges::any_of(_land->SurvivorTags,
                                    [&](const auto& tags) { return item.TagSelector().Match(tags); }))
                Fail(fmt::format("{}.task.taskItems[{}]", entry.Field, index),
                     "it counts survivors taken in, whom a city with its beds full refuses; ask for the city's people "
                     "(QuestTaskCitizensCap, whose Go leads to the survivors) instead");
        }
    }

    // A quest of a building asks for one of this city, and for a level or a stage that it has.
    void CheckBuilding(const BoardEntry& entry, const QuestTaskBase& task) const {
        // Filled by the chain of casts below: the level and the upgrade keep 0 and null for tasks
        // that have none, and later branches use that to tell the cases apart.
        const city::BuildingConfig* building = nullptr;
        int level = 0;
        const city::BuildingUpgradeConfig* upgrade = nullptr;
        if (const auto* construct = dynamic_cast<const QuestTaskBuildingConstruct*>(&task))
            building = construct->Id();
        else if (const auto* assign = dynamic_cast<const QuestTaskAssignWorker*>(&task))
            building = assign->Id();
        else if (const auto* levelUp = dynamic_cast<const QuestTaskBuildingLevelUp*>(&task))
            std::tie(building, level) = std::pair(levelUp->Id(), levelUp->Level());
        else if (const auto* stage = dynamic_cast<const QuestTaskBuildingUpgrade*>(&task))
            std::tie(building, level, upgrade) = std::tuple(stage->Id(), stage->Level(), stage->UpgradeId());
        else
            return;
        // Must come before the other branches, which all read the building. A null building is
        // reported as "null", and nothing else is said about the task.
        if (!building || std::ranges::find(_city.Buildings(), building) == _city.Buildings().end()) {
            Fail(entry.Field + ".task.id", "{} is no building of this city", building ? building->Key() : "null");
        } else if (const auto* assign = dynamic_cast<const QuestTaskAssignWorker*>(&task)) {
            // The number asked for is compared with the most places that the building can ever
            // have, not with those that are open when the quest begins.
            if (const int places = WorkPlaces(*building); assign->Count() > places)
                Fail(entry.Field + ".task.count", "{} has {} work places, not {}", building->Key(), places,
                     assign->Count());
        } else if (upgrade) {
            // Of the two mistakes at most one is reported: the level is measured only once the
            // upgrade is known to be this building's, since the stages of another would say
            // nothing.
            if (std::ranges::find(building->Upgrades(), upgrade) == building->Upgrades().end())
                Fail(entry.Field + ".task.upgradeId", "{} is no upgrade of {}", upgrade->Key(), building->Key());
            else if (const int last = upgrade->Stages().empty() ? 0 : upgrade->Stages().back().MaxUpgradeLevel();
                     level > last)
                Fail(entry.Field + ".task.level", "{} goes up to level {}, not {}", upgrade->Key(), last, level);
        } else if (level > static_cast<int>(building->Levels().size())) {
            Fail(entry.Field + ".task.level", "{} has {} levels, not {}", building->Key(), building->Levels().size(),
                 level);
        }
    }

    // All that its stages can open, or that it has from the start.
    static int WorkPlaces(const city::BuildingConfig& building) {
        // A set of pointers, so a place that is both mapped to a process and there from the start
        // counts once: mappings with places A and B and initial objects A and C give 3.
        std::set<const city::InteractableObjectId*> places;
        const auto add = [&](const city::InteractableObjectId* object) {
            if (object && object->Type() == city::InteractableObjectType::WorkPlace)
                places.insert(object);
        };
        for (const city::InteractableObjectConfig& mapping : building.ObjectToProcessMappings())
            add(mapping.InteractableObjectId);
        for (const city::InteractableObjectId* object : building.InitialObjects())
            add(object);
        return static_cast<int>(places.size());
    }

    // These are references, so the object is meant to be used while the city is at hand, as
    // CheckQuests does.
    const city::CityConfig& _city;
    const QuestBoardConfig& _board;
    Report& _report;
    // Empty when the city has no land, and each rule that needs it tests that first.
    std::optional<Land> _land;
    // Leads from the id of a quest to the field where it first appears. It serves both to find ids
    // that are used twice and to look up the quests that requirements name.
    std::map<std::string, std::string> _fields;
    // The quests of all lists in one row: main, side, then each hidden chain. The rules for the
    // whole board walk this instead of the three lists.
    std::vector<BoardEntry> _entries;
    // Mutable because the const checks fill it when a marker is first asked for.
    mutable std::optional<std::set<std::string>> _markerIds;
};

} // namespace

void CheckQuests(const city::CityConfig& city, Report& report) {
    // A city may do without a quest board, and then there is nothing to check.
    if (const QuestBoardConfig* board = city.QuestBoard())
        QuestRules(city, *board, report).Run();
}

} // namespace ember::check
