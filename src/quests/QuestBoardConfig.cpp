/*
 * Finds quests by id, tells their place in their list, matches tasks to their display entry and
 * checks authored values. Each lookup builds its index on first use and keeps it in a mutable
 * field. The board and task kind indexes point into the config's own vectors, so those must not
 * change afterwards.
 */
#include "quests/QuestBoardConfig.h"

#include "base/Error.h"
#include "foundation/StringUtils.h"
#include "quests/QuestTasks.h"

namespace ember::quests {

std::string QuestConfig::GetUniqueId() {
    std::string id = StringExtensions::NewGuid();
    std::erase(id, '-');
    return id;
}

bool QuestConfig::ValidateHumanReadableId(std::string_view text) {
    return text.find(' ') == text.npos;
}

bool QuestConfig::ValidateReward(const session::RewardBase* reward) const {
    return reward || (_type != QuestType::Main && _type != QuestType::Side);
}

bool QuestHiddenChainConfig::ContainsId(const std::string& questId) const {
    // The optional tells an index not yet built from an empty one, so an empty chain is not
    // scanned again.
    if (!_questIdCache) {
        _questIdCache.emplace();
        for (const QuestConfig& quest : _chain)
            _questIdCache->insert(quest.Id());
    }
    return _questIdCache->contains(questId);
}

const QuestTaskTypeConfig* QuestTaskTypesConfig::Get(const QuestTaskBase* task) const {
    if (!_cache) {
        // Filled locally and stored only when every entry has passed: after a throw the cache
        // stays unset, and the next call throws again.
        std::unordered_map<std::string, const QuestTaskTypeConfig*> cache;
        for (const QuestTaskTypeConfig& entry : _taskTypes)
            if (!cache.emplace(entry.Type(), &entry).second)
                throw InvalidDataError(fmt::format("The task kind {} is listed twice in {}.", entry.Type(), Key()));
        _cache = std::move(cache);
    }
    // Tested after the index is built, so a kind listed twice is reported even for a null task.
    if (!task)
        return nullptr;
    const auto entry = _cache->find(std::string(task->KindName()));
    return entry == _cache->end() ? nullptr : entry->second;
}

void QuestBoardConfig::FillCache() const {
    std::unordered_map<std::string, QuestPlace> cache(256);
    const auto add = [&](const std::vector<QuestConfig>& chain) {
        // Numbers restart with each list: after five main quests, the first side quest is 1, not
        // 6.
        for (int number = 1; const QuestConfig& quest : chain)
            cache.insert_or_assign(quest.Id(), QuestPlace{&quest, number++});
    };
    // The order of these calls decides which quest wins a shared id, as each insert replaces the
    // earlier one.
    add(_main);
    add(_side);
    for (const QuestHiddenChainConfig& hidden : _hidden)
        add(hidden.Chain());
    _questConfigCache = std::move(cache);
}

std::optional<QuestPlace> QuestBoardConfig::TryGet(std::string_view questId) const {
    if (!_questConfigCache)
        FillCache();
    const auto place = _questConfigCache->find(std::string(questId));
    return place == _questConfigCache->end() ? std::nullopt : std::optional(place->second);
}

int QuestBoardConfig::TryGetNumber(std::string_view questId) const {
    const std::optional<QuestPlace> place = TryGet(questId);
    return place ? place->Number : -1;
}

const QuestConfig* QuestBoardConfig::Get(std::string_view questId) const {
    const std::optional<QuestPlace> place = TryGet(questId);
    return place ? place->Quest : nullptr;
}

} // namespace ember::quests
