/*
 * Connects systems to their filters and guards their runs: cancellation skips an update, and a
 * reactive run goes through the dirty set.
 */
#include "adventure/ecs/runtime/Systems.h"

namespace ember::adventure {

// OnDispose comes first, while the filter still holds its entities.
void BaseSystem::Dispose() {
    OnDispose();
    if (_filter)
        _filter->Dispose();
}

void BaseSystem::InitializeFilter(World& world) {
    _world = &world;
    _filter = GetFilter(world);
}

CancellationToken BaseSystem::GetCancellationToken() const {
    return _cancellationSource ? _cancellationSource->Token() : CancellationToken();
}

EntityList& BaseSystem::GetEntities() {
    // Without a filter the buffer is returned as it stands.
    if (_filter)
        _filter->GetEntities(_buffer);
    return _buffer;
}

void UpdateSystem::Update(World& world) {
    if (!GetCancellationToken().IsCancellationRequested())
        Execute(world);
}

void ReactiveSystem::Execute(World&) {
    ExecuteDirty([this](Entity& entity) { Execute(entity); });
}

} // namespace ember::adventure
