#pragma once

#include "session/requirements/IRequirement.h"

// The conditions that `CityChecker` judges. A quest is looked for in the checker's own city.
namespace ember::city {

class RequirementCityUnlocked final : public session::IRequirement {
public:
    RequirementCityUnlocked() = default;
    explicit RequirementCityUnlocked(std::string cityId) : _cityId(std::move(cityId)) {}

    const std::string& CityId() const { return _cityId; }

private:
    std::string _cityId;
    DESCRIBE(RequirementCityUnlocked, IRequirement, _cityId);
};

class RequirementCurrentCity final : public session::IRequirement {
public:
    RequirementCurrentCity() = default;
    explicit RequirementCurrentCity(std::string cityId) : _cityId(std::move(cityId)) {}

    const std::string& CityId() const { return _cityId; }

private:
    std::string _cityId;
    DESCRIBE(RequirementCurrentCity, IRequirement, _cityId);
};

// Met while the task is still to be done.
class RequirementQuestActive final : public session::IRequirement {
public:
    RequirementQuestActive() = default;
    explicit RequirementQuestActive(std::string questId) : _questId(std::move(questId)) {}

    const std::string& QuestId() const { return _questId; }

private:
    std::string _questId;
    DESCRIBE(RequirementQuestActive, IRequirement, _questId);
};

// Met once the task is done, whether or not the reward has been taken.
class RequirementQuestCompleted final : public session::IRequirement {
public:
    RequirementQuestCompleted() = default;
    explicit RequirementQuestCompleted(std::string questId) : _questId(std::move(questId)) {}

    const std::string& QuestId() const { return _questId; }

private:
    std::string _questId;
    DESCRIBE(RequirementQuestCompleted, IRequirement, _questId);
};

} // namespace ember::city
