/*
 * Chooses targets, records meals and writes log lines, each within a single Execute call. A choice
 * is handed on through the Target of the shared context, which SetTarget writes only for a node
 * that exists. The result tells the parent node whether there is a target to act on.
 */
#include "city/simulation/behaviour/InstantNodes.h"

#include "base/Log.h"
#include "city/simulation/CitizenNames.h"
#include "city/simulation/City.h"

#include <csignal>

namespace ember::city {
namespace {

NodeResult SetTarget(BehaviourTreeContext& context, const NavGraphNode* node) {
    if (node)
        context.Target = node;
    return NodeResult::Finished(node != nullptr);
}

// A debugger stops at the signal even though the program ignores it.
void BreakIfDebugged() {
    // The default action for SIGTRAP ends the process, so the signal is ignored before it is
    // raised. The earlier handler is put back afterwards.
    const auto handler = std::signal(SIGTRAP, SIG_IGN);
    std::raise(SIGTRAP);
    std::signal(SIGTRAP, handler);
}

} // namespace

NodeResult SetTargetNode::Execute(BehaviourTreeContext& context) {
    if (!_buildingType)
        return SetTarget(context, context.City.GetOutdoorObject(_search));
    // A matching building with no suitable object does not end the search: if the first of two has
    // none, the second is still asked.
    for (const auto& building : context.City.Buildings()) {
        if (building->Type() != *_buildingType || !building->IsBuilt())
            continue;
        if (const NavGraphNode* node = building->Get(_search))
            return SetTarget(context, node);
    }
    return NodeResult::Finished(false);
}

NodeResult SetHomeAsTargetNode::Execute(BehaviourTreeContext& context) {
    return SetTarget(context, context.Citizen.Home());
}

NodeResult SetWorkAsTargetNode::Execute(BehaviourTreeContext& context) {
    return SetTarget(context, context.Citizen.Work());
}

NodeResult SetRestingObjectAsTargetNode::Execute(BehaviourTreeContext& context) {
    // A citizen may have no home, or a home node that belongs to no building. Both give null here,
    // and the node then fails.
    const Building* home = context.Citizen.Home() ? context.Citizen.Home()->GetBuilding() : nullptr;
    constexpr ObjectSearch Search{
        .Type = InteractableObjectType::RestingObject, .RequireProcessAvailable = true, .Randomize = true};
    return SetTarget(context, home ? home->Get(Search) : nullptr);
}

NodeResult CompleteMealNode::Execute(BehaviourTreeContext& context) {
    context.Citizen.SetLastMealIndex(context.City.CurrentMealIndex());
    return NodeResult::Finished(true);
}

NodeResult DebugNode::Execute(BehaviourTreeContext& context) {
    if (_type == Type::Break)
        BreakIfDebugged();
    const Citizen& citizen = context.Citizen;
    // Break has no level of its own: it falls through to Error, and its line is written after the
    // signal.
    const LogLevel level = _type == Type::Log       ? LogLevel::Info
                           : _type == Type::Warning ? LogLevel::Warning
                                                    : LogLevel::Error;
    Log::Write(level, fmt::format("Citizen {} (id: {}): {}", CitizenNames::Get(citizen.Gender(), citizen.Name()),
                                  citizen.Identifier(), _message));
    return NodeResult::Finished(true);
}

} // namespace ember::city
