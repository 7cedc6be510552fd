#pragma once

#include "adventure/tags/TagSelector.h"
#include "session/ConfigBase.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ember::adventure {

// One step of a map's authored goals. Its id is what the saved state records as done, so objectives that share an id
// complete together.
class Objective {
public:
    virtual ~Objective() = default;

    const std::string& Id() const { return _id; }
    // Tested as soon as it comes up during play, and not only when the adventure starts.
    bool CheckCompleteOnStart() const { return _checkCompleteOnStart; }

private:
    std::string _id;
    bool _checkCompleteOnStart = false;
    DESCRIBE(Objective, void, _id, _checkCompleteOnStart);
};

// Authored beside an objective; both are worked alike.
enum class CheckType : int32_t { Destroy = 0, CreateAndDestroy = 1 };
DESCRIBE_ENUM(CheckType, Destroy, CreateAndDestroy);

// Met once no entity that the selector finds is left. Without a selector it is met at the first destruction.
class TagEntityObjective final : public Objective {
public:
    TagEntityObjective() = default;
    explicit TagEntityObjective(std::optional<adventure::TagSelector> selector) : _tagSelector(std::move(selector)) {}

    const std::optional<adventure::TagSelector>& TagSelector() const { return _tagSelector; }
    CheckType Type() const { return _checkType; }

private:
    std::optional<adventure::TagSelector> _tagSelector;
    CheckType _checkType = CheckType::Destroy;
    DESCRIBE(TagEntityObjective, Objective, _tagSelector, _checkType);
};

// A city's map goals, in the order they are to be met.
class ObjectivesConfig final : public session::ConfigBase {
public:
    const std::vector<std::shared_ptr<const Objective>>& Objectives() const { return _objectives; }

private:
    std::vector<std::shared_ptr<const Objective>> _objectives;
    DESCRIBE(ObjectivesConfig, ConfigBase, _objectives);
};

// The goals as the adventure runs them. Configurations are read-only once loaded, so the authored objectives are
// shared rather than copied.
struct ObjectivesRuntimeConfig {
    ObjectivesRuntimeConfig() = default;
    explicit ObjectivesRuntimeConfig(const ObjectivesConfig& config) : Objectives(config.Objectives()) {}
    explicit ObjectivesRuntimeConfig(std::vector<std::shared_ptr<const Objective>> objectives)
        : Objectives(std::move(objectives)) {}

    std::vector<std::shared_ptr<const Objective>> Objectives;
};

} // namespace ember::adventure
