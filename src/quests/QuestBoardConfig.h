#pragma once

#include "session/ConfigBase.h"
#include "session/Reward.h"
#include "session/requirements/IRequirement.h"

#include <optional>

namespace ember::quests {

enum class QuestType { Template = -1, Main, Side, Hidden };
DESCRIBE_ENUM(QuestType, Template, Main, Side, Hidden);

class QuestConfig {
public:
    // Its key in the save, in events and in commands.
    const std::string& Id() const { return _id; }
    // Its name for analytics and designers.
    const std::string& HumanReadableId() const { return _humanReadableId.empty() ? _id : _humanReadableId; }
    QuestType Type() const { return _type; }
    // Null for a quest without one.
    const session::RewardBase* Reward() const { return _reward.get(); }
    const session::Requirements& Requirements() const { return _requirements; }

private:
    std::string _id;
    std::string _humanReadableId;
    QuestType _type = QuestType::Main;
    std::shared_ptr<session::RewardBase> _reward;
    session::Requirements _requirements;
    DESCRIBE(QuestConfig, void, _id, _humanReadableId, _type, _reward, _requirements);
};

struct QuestPlace {
    const QuestConfig* Quest;
    // In its own list, from 1.
    int Number;
};

// The quests of one city, each list in the order of its chain. The city is done when both lists are.
class QuestBoardConfig : public session::ConfigBase {
public:
    const std::vector<QuestConfig>& Main() const { return _main; }
    const std::vector<QuestConfig>& Side() const { return _side; }
    // Of two quests with one id, the later.
    std::optional<QuestPlace> TryGet(std::string_view questId) const;

private:
    std::vector<QuestConfig> _main;
    std::vector<QuestConfig> _side;
    DESCRIBE(QuestBoardConfig, ConfigBase, _main, _side);
};

} // namespace ember::quests
