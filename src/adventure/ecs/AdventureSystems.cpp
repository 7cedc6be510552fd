#include "adventure/ecs/AdventureSystems.h"

namespace ember::adventure {

void BaseAdventureSystem::Initialize(const CancellationToken& adventureToken) {
    _cancellationSource = CancellationSource::Linked({adventureToken});
    Subscribe();
}

void BaseAdventureSystem::OnDispose() {
    if (_cancellationSource)
        _cancellationSource->Cancel();
    Unsubscribe();
    BaseSystem::OnDispose();
}

void BaseReactiveSystem::Execute(World&) {
    ExecuteDirty([this](Entity& entity) { Execute(entity); });
}

} // namespace ember::adventure
