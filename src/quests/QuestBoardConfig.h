#pragma once

#include "session/ConfigBase.h"
#include "session/Reward.h"
#include "session/requirements/IRequirement.h"

namespace ember::quests {

class QuestConfig {
public:
    // Its key in the save, in events and in commands.
    const std::string& Id() const { return _id; }
    // Null for a quest without one.
    const session::RewardBase* Reward() const { return _reward.get(); }
    const session::Requirements& Requirements() const { return _requirements; }

private:
    std::string _id;
    std::shared_ptr<session::RewardBase> _reward;
    session::Requirements _requirements;
    DESCRIBE(QuestConfig, void, _id, _reward, _requirements);
};

// The quests of one city, each list in the order of its chain. The city is done when both lists are.
class QuestBoardConfig : public session::ConfigBase {
public:
    const std::vector<QuestConfig>& Main() const { return _main; }
    const std::vector<QuestConfig>& Side() const { return _side; }

private:
    std::vector<QuestConfig> _main;
    std::vector<QuestConfig> _side;
    DESCRIBE(QuestBoardConfig, ConfigBase, _main, _side);
};

} // namespace ember::quests
