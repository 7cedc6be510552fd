#include "check/ContentCheck.h"

#include "city/config/BuildingConfig.h"
#include "city/config/BuildingProcessConfig.h"
#include "city/config/CityConfig.h"
#include "city/economy/CityRequirements.h"
#include "quests/QuestBoardConfig.h"
#include "quests/QuestTasks.h"
#include "session/requirements/LogicRequirements.h"

#include <algorithm>
#include <map>
#include <set>

// The traps of a quest board that the game would meet only late, or quietly.
namespace ember::check {
namespace {

using namespace quests;

struct BoardEntry {
    const QuestConfig* Quest;
    std::string Field;
};

class QuestRules {
public:
    QuestRules(const city::CityConfig& city, const QuestBoardConfig& board, Report& report)
        : _city(city), _board(board), _report(report) {}

    void Run() {
        CollectEntries();
        for (const BoardEntry& entry : _entries)
            CheckQuest(entry);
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
        if (!task) {
            Fail(entry.Field + ".task", "a quest needs a task");
        } else {
            if (!_board.TaskTypesConfig() || !_board.TaskTypesConfig()->Get(task))
                Fail(entry.Field + ".task", "the kind {} has no entry in the task types", task->KindName());
            if (NeedsTheMap(*task))
                Fail(entry.Field + ".task", "{} needs the map round the city, which no city has yet", task->KindName());
            if (IsSelfCompleting(*task))
                Fail(entry.Field + ".task", "{} measures nothing and completes by itself", task->KindName());
            if (const auto* timed = dynamic_cast<const QuestTaskCollectResourceTimed*>(task))
                CheckProduced(entry, *timed);
        }
        if (!quest.ValidateReward(quest.Reward()))
            Fail(entry.Field + ".reward", "a main or side quest needs a reward");
        if (!QuestConfig::ValidateHumanReadableId(quest.HumanReadableId()))
            Fail(entry.Field + ".humanReadableId", "a quest's name for analytics holds no space");
        for (size_t index = 0; index < quest.Requirements().size(); ++index)
            CheckRequirement(quest.Requirements()[index].get(), fmt::format("{}.requirements[{}]", entry.Field, index));
    }

    static bool NeedsTheMap(const QuestTaskBase& task) {
        return dynamic_cast<const QuestTaskAdventureDestroyByTag*>(&task) ||
               dynamic_cast<const QuestTaskAdventureEnergySpent*>(&task) ||
               dynamic_cast<const QuestTaskAdventureUnlockFogByZoneId*>(&task);
    }

    static bool IsSelfCompleting(const QuestTaskBase& task) {
        return dynamic_cast<const QuestTaskWinBattleCount*>(&task) ||
               dynamic_cast<const QuestTaskWinBattleId*>(&task) ||
               dynamic_cast<const QuestTaskOpenChestCount*>(&task) ||
               dynamic_cast<const QuestTaskOpenChestId*>(&task) || dynamic_cast<const QuestTaskWatchAds*>(&task);
    }

    // The book reads requirements again only at load and when a quest finishes, so anything else would keep a quest
    // waiting long after it is due.
    void CheckRequirement(const session::IRequirement* requirement, const std::string& field) const {
        if (const auto* all = dynamic_cast<const session::RequirementAND*>(requirement)) {
            for (size_t index = 0; index < all->AND().size(); ++index)
                CheckRequirement(all->AND()[index].get(), fmt::format("{}.and[{}]", field, index));
        } else if (const auto* any = dynamic_cast<const session::RequirementOR*>(requirement)) {
            for (size_t index = 0; index < any->OR().size(); ++index)
                CheckRequirement(any->OR()[index].get(), fmt::format("{}.or[{}]", field, index));
        } else if (const auto* no = dynamic_cast<const session::RequirementNOT*>(requirement)) {
            CheckRequirement(no->NOT(), field + ".not");
        } else if (const std::string* id = QuestIdOf(requirement)) {
            if (!_fields.contains(*id))
                Fail(field, "no quest of this board has the id \"{}\"", *id);
        } else {
            Fail(field, "a quest may wait only for other quests, since the book looks again only when one finishes");
        }
    }

    static const std::string* QuestIdOf(const session::IRequirement* requirement) {
        if (const auto* active = dynamic_cast<const city::RequirementQuestActive*>(requirement))
            return &active->QuestId();
        if (const auto* completed = dynamic_cast<const city::RequirementQuestCompleted*>(requirement))
            return &completed->QuestId();
        return nullptr;
    }

    // The goal is the rate of production when the quest takes its slot: with none, the quest can never be done.
    void CheckProduced(const BoardEntry& entry, const QuestTaskCollectResourceTimed& task) const {
        std::set<const city::BuildingConfig*> producers;
        for (const city::BuildingConfig* building : _city.Buildings())
            for (const city::BuildingProcessConfig* process : building->Processes())
                for (const auto& result : process->ResultResources())
                    if (result.Resource() == task.Id())
                        producers.insert(building);
        const auto producing = [&](const QuestConfig& quest) {
            const QuestTaskBase* built = quest.Task();
            if (const auto* construct = dynamic_cast<const QuestTaskBuildingConstruct*>(built))
                return producers.contains(construct->Id());
            if (const auto* level = dynamic_cast<const QuestTaskBuildingLevelUp*>(built))
                return producers.contains(level->Id());
            return false;
        };
        if (std::ranges::any_of(producers, [](const auto* building) { return building->StartLevel() > 0; }))
            return;
        // What the quest waits for, and for a main quest what comes before it in the chain.
        for (const auto& requirement : entry.Quest->Requirements())
            if (const std::string* id = QuestIdOf(requirement.get());
                id && _board.Get(*id) && producing(*_board.Get(*id)))
                return;
        if (entry.Quest->Type() == QuestType::Main)
            for (const QuestConfig& earlier : _board.Main()) {
                if (&earlier == entry.Quest)
                    break;
                if (producing(earlier))
                    return;
            }
        Fail(entry.Field + ".task", "nothing makes {} by the time the quest takes its slot, so it would have no goal",
             task.Id() ? task.Id()->Key() : std::string("its resource"));
    }

    const city::CityConfig& _city;
    const QuestBoardConfig& _board;
    Report& _report;
    std::map<std::string, std::string> _fields;
    std::vector<BoardEntry> _entries;
};

} // namespace

void CheckQuests(const city::CityConfig& city, Report& report) {
    if (const QuestBoardConfig* board = city.QuestBoard())
        QuestRules(city, *board, report).Run();
}

} // namespace ember::check
