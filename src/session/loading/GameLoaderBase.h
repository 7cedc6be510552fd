#pragma once

#include "base/Handle.h"
#include "base/Task.h"

namespace ember::session {

// One job of the start-up. The loading state owns them all and starts them together; each waits for its parents.
// One that fails stays unloaded, so those behind it never begin.
class GameLoaderBase : public Object {
public:
    void AddParent(std::initializer_list<const GameLoaderBase*> parents);
    Task<> Load();

    bool IsLoaded() const { return _isLoaded; }
    // The class's name. Analytics knows the step by it.
    std::string_view StepId() const { return _stepId; }
    virtual bool AffectsProgressBar() const { return true; }

protected:
    explicit GameLoaderBase(std::string_view stepId) : _stepId(stepId) {}

private:
    virtual Task<> LoadInternal() = 0;

    bool AreParentsLoaded() const;
    void SetComplete();

    std::string _stepId;
    std::vector<Handle<const GameLoaderBase>> _parentLoaders;
    bool _isLoaded = false;
};

using GameLoaders = std::vector<std::shared_ptr<GameLoaderBase>>;

struct GameLoaderCompletedEvent {
    const GameLoaderBase& GameLoader;
};

// The share, from 0 to 1, of the counting loaders that have finished.
struct GameBaseLoadingProgressChanged {
    float Val = 0;
};

} // namespace ember::session
