#pragma once

#include "base/Handle.h"
#include "localization/LocaleData.h"
#include "session/IManager.h"
#include "session/requirements/IRequirement.h"

#include <any>
#include <optional>
#include <typeindex>
#include <unordered_map>

namespace ember::session {

// What the player is told about a requirement.
struct RequirementDescription {
    std::string Name;
    localization::LocaleData Text;
};

// Judges the requirement kinds that it is installed for. It may throw: the registry logs that and answers "not met".
class IRequirementChecker : public Object {
public:
    virtual bool Check(const IRequirement& requirement) const = 0;

    // The present value of the fact that a requirement tests, and the value that it asks for.
    virtual std::any EvalCurrent(const IRequirement&) const { return {}; }
    virtual std::any EvalTarget(const IRequirement&) const { return {}; }
    virtual std::optional<RequirementDescription> GetDescription(const IRequirement&) const { return {}; }
};

// Knows which checker judges each exact kind of requirement. A subsystem installs its checker while the state that it
// reads exists, and keeps owning it. A kind with no checker is never met, and is logged each time it is asked about.
class RequirementCheckerManager : public IManager {
public:
    // The newest checker of a kind wins.
    template <class... Kinds>
    void Install(const IRequirementChecker& checker) {
        (_checkers.insert_or_assign(typeid(Kinds), &checker), ...);
    }
    // Kinds that another checker has taken over stay.
    void Uninstall(const IRequirementChecker& checker);
    // From now on AND, OR, NOT, DISABLED and Success are judged. Their checker is the one that the registry owns.
    void InstallLogicChecker();

    // No requirement is met.
    bool Check(const IRequirement* requirement) const;
    bool Check(const Requirements& requirements) const { return !Test(requirements); }
    // The first one that is not met, or null.
    const IRequirement* Test(const Requirements& requirements) const;

    std::any EvalCurrent(const IRequirement* requirement) const;
    std::any EvalTarget(const IRequirement* requirement) const;
    std::optional<RequirementDescription> GetDescription(const IRequirement* requirement) const;

    // A value of another type reads as zero.
    template <class T>
    T EvalCurrent(const IRequirement* requirement) const {
        return As<T>(EvalCurrent(requirement));
    }
    template <class T>
    T EvalTarget(const IRequirement* requirement) const {
        return As<T>(EvalTarget(requirement));
    }

private:
    template <class T>
    static T As(const std::any& value) {
        const T* typed = std::any_cast<T>(&value);
        return typed ? *typed : T{};
    }

    template <class Result>
    Result Ask(Result (IRequirementChecker::*question)(const IRequirement&) const, const IRequirement* requirement,
               std::string_view action) const;

    std::unordered_map<std::type_index, Handle<const IRequirementChecker>> _checkers;
    std::unique_ptr<IRequirementChecker> _logicChecker;
};

} // namespace ember::session
