#pragma once

#include "city/simulation/InteractableObject.h"
#include "city/simulation/behaviour/BehaviourTreeNode.h"

// The leaves that finish at once. Those that choose a target fail, and keep the old one, when they find no object.
namespace ember::city {

class SetTargetNode final : public BehaviourTreeNode {
public:
    // Among the outdoor objects.
    explicit SetTargetNode(ObjectSearch search) : _search(search) {}
    // In the first built building of the type that has a suitable object.
    SetTargetNode(BuildingType buildingType, ObjectSearch search) : _buildingType(buildingType), _search(search) {}

    NodeResult Execute(BehaviourTreeContext& context) override;

private:
    std::optional<BuildingType> _buildingType;
    ObjectSearch _search;
};

class SetHomeAsTargetNode final : public BehaviourTreeNode {
public:
    NodeResult Execute(BehaviourTreeContext& context) override;
};

class SetWorkAsTargetNode final : public BehaviourTreeNode {
public:
    NodeResult Execute(BehaviourTreeContext& context) override;
};

// A free one in the citizen's own dwelling.
class SetRestingObjectAsTargetNode final : public BehaviourTreeNode {
public:
    NodeResult Execute(BehaviourTreeContext& context) override;
};

class CompleteMealNode final : public BehaviourTreeNode {
public:
    NodeResult Execute(BehaviourTreeContext& context) override;
};

// Logs a line when reached. For finding one's way in a tree; the citizens' tree has none.
class DebugNode final : public BehaviourTreeNode {
public:
    enum class Type { Log, Warning, Error, Break };

    DebugNode(std::string message, Type type) : _message(std::move(message)), _type(type) {}

    NodeResult Execute(BehaviourTreeContext& context) override;

private:
    std::string _message;
    Type _type;
};

} // namespace ember::city
