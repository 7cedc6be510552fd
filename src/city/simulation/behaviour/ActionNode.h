#pragma once

#include "city/simulation/behaviour/BehaviourTreeNode.h"

namespace ember::city {

// A leaf that takes time. Once started it is the context's current node, and later ticks go straight to its Update.
class ActionNode : public BehaviourTreeNode, public IProcessNode, public IStatefulNode {
public:
    NodeResult Execute(BehaviourTreeContext& context) final {
        const NodeResult result = Start(context);
        if (result.IsRunning())
            context.CurrentNode = this;
        return result;
    }

private:
    virtual NodeResult Start(BehaviourTreeContext& context) = 0;
};

} // namespace ember::city
