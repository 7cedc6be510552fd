/*
 * Ties a system's subscriptions and cancellation to its life, and passes reactive systems their
 * dirty entities one by one.
 */
#include "adventure/ecs/AdventureSystems.h"

#include "adventure/AdventureContext.h"

namespace ember::adventure {

void BaseAdventureSystem::Initialize(IAdventureContext& context) {
    _context = &context;
    _cancellationSource = CancellationSource::Linked({context.CancellationToken()});
    Subscribe();
}

void BaseAdventureSystem::OnDispose() {
    // The source is null if `Initialize` never ran.
    if (_cancellationSource)
        _cancellationSource->Cancel();
    Unsubscribe();
    BaseSystem::OnDispose();
}

void BaseReactiveSystem::Execute(World&) {
    ExecuteDirty([this](Entity& entity) { Execute(entity); });
}

} // namespace ember::adventure
