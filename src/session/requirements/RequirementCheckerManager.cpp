/*
 * Sends each question about a requirement to the checker installed for its type, and turns a
 * failure into a log line and an empty answer. The single-requirement questions all pass through
 * Ask, which finds the checker by the node's run-time type. LogicChecker handles the nodes that
 * combine others by calling back into the registry for their children, so an answer is worked out
 * recursively down the tree.
 */
#include "session/requirements/RequirementCheckerManager.h"

#include "base/Checked.h"
#include "base/Log.h"
#include "session/requirements/LogicRequirements.h"

#include <algorithm>

namespace ember::session {
namespace {

// Asks the registry about each child, so a failure deep in a tree is logged once, where it happened.
class LogicChecker final : public IRequirementChecker {
public:
    explicit LogicChecker(const RequirementCheckerManager& registry) : _registry(registry) {}

    bool Check(const IRequirement& requirement) const override {
        // The list overload stops at the first child that is not met.
        if (const auto* all = dynamic_cast<const RequirementAND*>(&requirement))
            return _registry.Check(all->AND());
        // Stops at the first child that is met.
        if (const auto* any = dynamic_cast<const RequirementOR*>(&requirement))
            return std::ranges::any_of(any->OR(), [&](const auto& child) { return _registry.Check(child.get()); });
        // A child whose checker is missing or throws answers false, so its negation is met.
        if (const auto* negation = dynamic_cast<const RequirementNOT*>(&requirement))
            return !_registry.Check(negation->NOT());
        // Success passes here, and DISABLED falls through to false.
        return typeid(requirement) == typeid(RequirementSuccess);
    }

    std::any EvalCurrent(const IRequirement& requirement) const override {
        if (const auto* all = dynamic_cast<const RequirementAND*>(&requirement)) {
            // Counts every child and does not stop early as Check does. With three children of
            // which two are met, the current value is 2 and the target 3.
            const auto isMet = [&](const auto& child) { return _registry.Check(child.get()); };
            return static_cast<int>(std::ranges::count_if(all->AND(), isMet));
        }
        // These kinds answer with a bool, so EvalCurrent<int> reads 0 even for Success: the stored
        // type must match exactly.
        if (IsConstant(requirement))
            return Check(requirement);
        return Check(requirement) ? 1 : 0;
    }

    std::any EvalTarget(const IRequirement& requirement) const override {
        // The cast matters, since a size stored as size_t would read as zero when asked for as an
        // int.
        if (const auto* all = dynamic_cast<const RequirementAND*>(&requirement))
            return static_cast<int>(all->AND().size());
        if (IsConstant(requirement))
            return Check(requirement);
        return 1;
    }

private:
    static bool IsConstant(const IRequirement& requirement) {
        return typeid(requirement) == typeid(RequirementSuccess) || typeid(requirement) == typeid(RequirementDISABLED);
    }

    const RequirementCheckerManager& _registry;
};

} // namespace

void RequirementCheckerManager::Uninstall(const IRequirementChecker& checker) {
    // Empty handles are dropped as well, and are tested first because the second test dereferences
    // the handle.
    std::erase_if(_checkers, [&](const auto& entry) { return !entry.second || &*entry.second == &checker; });
}

void RequirementCheckerManager::InstallLogicChecker() {
    // A second call destroys the earlier checker, so Install must follow at once to point all five
    // kinds at the new one.
    _logicChecker = std::make_unique<LogicChecker>(*this);
    Install<RequirementAND, RequirementOR, RequirementDISABLED, RequirementNOT, RequirementSuccess>(*_logicChecker);
}

template <class Result>
Result RequirementCheckerManager::Ask(Result (IRequirementChecker::*question)(const IRequirement&) const,
                                      const IRequirement* requirement, std::string_view action) const {
    // Asked every tick of a city: no text is made until something fails.
    std::string failure;
    try {
        const IRequirement& node = Required(requirement);
        // The match is exact: a class derived from an installed kind needs its own entry. An entry
        // whose handle is empty counts as having no checker.
        if (const auto found = _checkers.find(typeid(node)); found != _checkers.end() && found->second)
            return (*found->second.*question)(node);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // The requirement may be null here, because the Eval methods and GetDescription pass it on
    // untested. An empty failure text is taken to mean that no checker was found.
    Log::Error("[RequirementChecker] {} {} failed: {}", requirement ? requirement->ToString() : "", action,
               failure.empty() ? "Checker not found!" : failure);
    // The empty answer is false, an empty any or an empty optional, depending on the question.
    return {};
}

bool RequirementCheckerManager::Check(const IRequirement* requirement) const {
    // Null is settled before Ask, so it is met without a log line.
    return !requirement || Ask(&IRequirementChecker::Check, requirement, "check");
}

const IRequirement* RequirementCheckerManager::Test(const Requirements& requirements) const {
    for (const auto& requirement : requirements) {
        // A null entry passes Check and is never returned, so a null result can only mean that all
        // are met.
        if (!Check(requirement.get()))
            return requirement.get();
    }
    return nullptr;
}

std::any RequirementCheckerManager::EvalCurrent(const IRequirement* requirement) const {
    return Ask(&IRequirementChecker::EvalCurrent, requirement, "eval current");
}

std::any RequirementCheckerManager::EvalTarget(const IRequirement* requirement) const {
    return Ask(&IRequirementChecker::EvalTarget, requirement, "eval target");
}

std::optional<RequirementDescription> RequirementCheckerManager::GetDescription(const IRequirement* requirement) const {
    return Ask(&IRequirementChecker::GetDescription, requirement, "eval target");
}

} // namespace ember::session
