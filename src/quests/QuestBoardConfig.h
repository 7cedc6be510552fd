#pragma once

#include "engine/assets/AssetRef.h"
#include "session/ConfigBase.h"
#include "session/Reward.h"
#include "session/requirements/IRequirement.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace ember::inline engine {
class Sprite;
}

namespace ember::shop {
class GachaConfig;
}

namespace ember::cutscenes {
class CutsceneConfig;
}

namespace ember::quests {

class QuestActionBase;
class QuestBoardConfig;
class QuestTaskBase;

// `Template` is for authoring only: no rule of the game has a case for it.
enum class QuestType { Template = -1, Main, Side, Hidden };
DESCRIBE_ENUM(QuestType, Template, Main, Side, Hidden);

// One quest of a board. Its progress lives in the city's `QuestsState`, never here.
class QuestConfig {
public:
    // Its key in the save, in events and in commands.
    const std::string& Id() const { return _id; }
    // The quest book shows the lowest first.
    int Priority() const { return _priority; }
    // Its name for analytics and designers.
    const std::string& HumanReadableId() const { return _humanReadableId.empty() ? _id : _humanReadableId; }
    QuestType Type() const { return _type; }
    // Its class picks the quest's model. Null only in broken content.
    const QuestTaskBase* Task() const { return _task.get(); }
    // Null for a quest without one.
    const session::RewardBase* Reward() const { return _reward.get(); }
    // All must hold before the quest can enter a slot or run in its hidden chain.
    const session::Requirements& Requirements() const { return _requirements; }
    const std::vector<std::shared_ptr<QuestActionBase>>& Actions() const { return _actions; }
    // A text key that replaces the one of the task's kind; may be empty.
    const std::string& CustomLocale() const { return _customLocale; }
    // Replaces the icon of the task's kind when set.
    const AssetRef<Sprite>& CustomIcon() const { return _customIcon; }
    // Played when the player presses Go, in place of the advisor's hints; null for most quests.
    const cutscenes::CutsceneConfig* CustomGoCutscene() const { return _customGoCutscene; }

    // For authoring: a new id, 32 hexadecimal digits with no separators.
    static std::string GetUniqueId();
    // For authoring: a name for analytics may be empty, but holds no space.
    static bool ValidateHumanReadableId(std::string_view text);
    // For authoring: a main or side quest needs a reward; hidden and template quests may go without.
    bool ValidateReward(const session::RewardBase* reward) const;
    // For authoring: a list view's search hook, which matches nothing.
    static bool IsMatch(std::string_view) { return false; }

private:
    std::string _id;
    int _priority = 0;
    std::string _humanReadableId;
    QuestType _type = QuestType::Main;
    std::shared_ptr<QuestTaskBase> _task;
    std::shared_ptr<session::RewardBase> _reward;
    session::Requirements _requirements;
    std::vector<std::shared_ptr<QuestActionBase>> _actions;
    std::string _customLocale;
    AssetRef<Sprite> _customIcon;
    const cutscenes::CutsceneConfig* _customGoCutscene = nullptr;
    DESCRIBE(QuestConfig, void, _id, _priority, _humanReadableId, _type, _task, _reward, _requirements, _actions,
             _customLocale, _customIcon, _customGoCutscene);
};

// Quests that run one after another behind the scenes, never shown in the book.
class QuestHiddenChainConfig {
public:
    const std::vector<QuestConfig>& Chain() const { return _chain; }
    bool ContainsId(const std::string& questId) const;

private:
    // A designer's label; the game never reads it.
    std::string _chainTag;
    std::vector<QuestConfig> _chain;
    DESCRIBE(QuestHiddenChainConfig, void, _chainTag, _chain);

    mutable std::optional<std::unordered_set<std::string>> _questIdCache;
};

// How one kind of task is shown: the template of its quests' names, and its icons.
class QuestTaskTypeConfig {
public:
    // The short class name of the kind, such as "QuestTaskCollectResource".
    const std::string& Type() const { return _type; }
    const std::string& LocaleKey() const { return _localeKey; }
    const AssetRef<Sprite>& Icon() const { return _icon; }
    const AssetRef<Sprite>& BigIcon() const { return _bigIcon; }

private:
    std::string _type;
    std::string _localeKey;
    AssetRef<Sprite> _icon;
    AssetRef<Sprite> _bigIcon;
    DESCRIBE(QuestTaskTypeConfig, void, _type, _localeKey, _icon, _bigIcon);
};

class QuestTaskTypesConfig : public session::ConfigBase {
public:
    const std::vector<QuestTaskTypeConfig>& TaskTypes() const { return _taskTypes; }
    // Null for a null task, and for a kind with no entry. Throws when two entries share a kind.
    const QuestTaskTypeConfig* Get(const QuestTaskBase* task) const;

private:
    std::vector<QuestTaskTypeConfig> _taskTypes;
    DESCRIBE(QuestTaskTypesConfig, ConfigBase, _taskTypes);

    mutable std::optional<std::unordered_map<std::string, const QuestTaskTypeConfig*>> _cache;
};

// An authoring aid: quests to copy from. The game never reads it.
class QuestTemplatesConfig : public session::ConfigBase {
public:
    const std::vector<QuestConfig>& Templates() const { return _templates; }
    const QuestBoardConfig* QuestBoardConfigRef() const { return _questBoardConfigRef; }

private:
    std::vector<QuestConfig> _templates;
    const QuestBoardConfig* _questBoardConfigRef = nullptr;
    DESCRIBE(QuestTemplatesConfig, ConfigBase, _templates, _questBoardConfigRef);
};

// A chest on the quest book's progress bar, which opens after that many quests.
class CityProgressRewardConfig {
public:
    // Finished main and side quests.
    int QuestCount() const { return _questCount; }
    // A share of the bar's length.
    float ProgressPosition() const { return _progressPosition; }
    float IconScale() const { return _iconScale; }
    const shop::GachaConfig* Reward() const { return _reward; }
    // A text key.
    const std::string& DescriptionLocalized() const { return _description; }

private:
    int _questCount = 1;
    float _progressPosition = 0;
    float _iconScale = 1;
    const shop::GachaConfig* _reward = nullptr;
    std::string _description;
    DESCRIBE(CityProgressRewardConfig, void, _questCount, _progressPosition, _iconScale, _reward, _description);
};

struct QuestPlace {
    const QuestConfig* Quest;
    // In its own list, from 1.
    int Number;
};

// The quests of one city, each list in the order of its chain. The city is done when the main and side lists are.
class QuestBoardConfig : public session::ConfigBase {
public:
    // Null only in broken content.
    const QuestTaskTypesConfig* TaskTypesConfig() const { return _taskTypesConfig; }
    // The save knows a chest by its place in this list.
    const std::vector<CityProgressRewardConfig>& CityProgressRewards() const { return _cityProgressRewards; }
    const std::vector<QuestConfig>& Main() const { return _main; }
    const std::vector<QuestConfig>& Side() const { return _side; }
    const std::vector<QuestHiddenChainConfig>& Hidden() const { return _hidden; }

    // Of two quests with one id, the later: a hidden chain's over a side quest, a side quest over a main one.
    std::optional<QuestPlace> TryGet(std::string_view questId) const;
    // -1 for a quest that is not on the board.
    int TryGetNumber(std::string_view questId) const;
    const QuestConfig* Get(std::string_view questId) const;

private:
    const QuestTaskTypesConfig* _taskTypesConfig = nullptr;
    std::vector<CityProgressRewardConfig> _cityProgressRewards;
    std::vector<QuestConfig> _main;
    std::vector<QuestConfig> _side;
    std::vector<QuestHiddenChainConfig> _hidden;
    DESCRIBE(QuestBoardConfig, ConfigBase, _taskTypesConfig, _cityProgressRewards, _main, _side, _hidden);

    void FillCache() const;

    // Built on first use and never again: a board does not change.
    mutable std::optional<std::unordered_map<std::string, QuestPlace>> _questConfigCache;
};

} // namespace ember::quests
