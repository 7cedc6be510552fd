#pragma once

#include "adventure/ecs/runtime/World.h"
#include "base/Cancellation.h"

#include <optional>

namespace ember::adventure {

// A system of a feature. It may be of several kinds at once; the feature runs each kind as one block.
class ISystem {
public:
    virtual ~ISystem() = default;
    virtual void InitializeFilter(World& world) = 0;
    // May be called more than once.
    virtual void Dispose() = 0;
};

class IInitializeSystem {
public:
    virtual ~IInitializeSystem() = default;
    virtual void Initialize(World& world) = 0;
};

class IUpdateSystem {
public:
    virtual ~IUpdateSystem() = default;
    virtual void Update(World& world) = 0;
};

class IReactiveSystem {
public:
    virtual ~IReactiveSystem() = default;
    virtual void Execute(World& world) = 0;
};

class ICleanupSystem {
public:
    virtual ~ICleanupSystem() = default;
    virtual void Cleanup(World& world) = 0;
};

// A system with one filter, made by `GetFilter`, and one buffer reused every frame.
class BaseSystem : public ISystem {
public:
    void Dispose() override;
    void InitializeFilter(World& world) override;

protected:
    // Null for a system without one.
    virtual Filter* GetFilter(World& world) = 0;
    virtual void OnDispose() {}

    // Never cancelled when the system has no source.
    CancellationToken GetCancellationToken() const;
    // Refills the buffer with the filter's matching set.
    EntityList& GetEntities();
    // Runs `execute` for each entity that became dirty, unless the system is cancelled, when the dirty set waits.
    template <class Execute>
    void ExecuteDirty(Execute&& execute) {
        if (!_filter || !_filter->Dirty() || GetCancellationToken().IsCancellationRequested())
            return;
        _filter->GetDirtyEntities(_buffer);
        // Moved out, so that a system may refill its buffer while it runs.
        EntityList dirty = std::move(_buffer);
        for (const auto& entity : dirty)
            execute(*entity);
        dirty.clear();
        _buffer = std::move(dirty);
    }

    EntityList _buffer;
    Filter* _filter = nullptr;
    World* _world = nullptr;
    // Set by a system whose work can be called off.
    std::optional<CancellationSource> _cancellationSource;
};

class InitializeSystem : public BaseSystem, public IInitializeSystem {};

class UpdateSystem : public BaseSystem, public IUpdateSystem {
public:
    void Update(World& world) final;

protected:
    virtual void Execute(World& world) = 0;
};

// Sees only the entities that entered its filter or changed there since its last run, in the order they did.
class ReactiveSystem : public BaseSystem, public IReactiveSystem {
public:
    void Execute(World& world) final;

protected:
    virtual void Execute(Entity& entity) = 0;
};

class CleanupSystem : public BaseSystem, public ICleanupSystem {};

} // namespace ember::adventure
