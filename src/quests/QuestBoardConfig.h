#pragma once

#include "session/ConfigBase.h"
#include "session/Reward.h"
#include "session/requirements/IRequirement.h"

#include <optional>

namespace ember::shop {
class GachaConfig;
}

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

// A chest on the quest book's progress bar, which opens after that many quests.
class CityProgressRewardConfig {
public:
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

// The quests of one city, each list in the order of its chain. The city is done when both lists are.
class QuestBoardConfig : public session::ConfigBase {
public:
    const std::vector<QuestConfig>& Main() const { return _main; }
    const std::vector<QuestConfig>& Side() const { return _side; }
    // The save knows a chest by its place in this list.
    const std::vector<CityProgressRewardConfig>& CityProgressRewards() const { return _cityProgressRewards; }
    // Of two quests with one id, the later.
    std::optional<QuestPlace> TryGet(std::string_view questId) const;

private:
    std::vector<QuestConfig> _main;
    std::vector<QuestConfig> _side;
    std::vector<CityProgressRewardConfig> _cityProgressRewards;
    DESCRIBE(QuestBoardConfig, ConfigBase, _main, _side, _cityProgressRewards);
};

} // namespace ember::quests
