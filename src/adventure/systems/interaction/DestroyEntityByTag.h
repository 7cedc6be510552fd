#pragma once

#include "adventure/ecs/EntityComponents.h"
#include "adventure/tags/TagSelector.h"

namespace ember::adventure {

// Destroys every map entity that the selector finds, each as if its interaction had been verified, without its
// timed work: it pays its rewards and plays out. One whose work already runs goes when the work ends.
class DestroyEntityByTag final : public IAction {
public:
    DestroyEntityByTag() = default;
    explicit DestroyEntityByTag(TagSelector selector) : _tagSelector(std::move(selector)) {}

    Task<> ExecuteAsync(int entityId, const IAdventureContext& context, CancellationToken token) override;
    std::vector<int> GetTargets(const IAdventureContext& context) const override;

private:
    TagSelector _tagSelector;
    DESCRIBE(DestroyEntityByTag, IAction, _tagSelector);
};

} // namespace ember::adventure
