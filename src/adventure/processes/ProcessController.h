#pragma once

#include "adventure/AdventureContext.h"
#include "adventure/EntityStates.h"
#include "base/Log.h"
#include "foundation/GlobalEventManager.h"
#include "foundation/TimeHelper.h"

#include <map>

namespace ember::adventure {

class IProcessController {
public:
    virtual ~IProcessController() = default;
    virtual void Clear() = 0;
    virtual void Update() = 0;
};

template <class TKey>
class IKeyedProcessController : public IProcessController {
public:
    // Silently: without its finish, as if it had never run.
    virtual void RemoveProcess(const TKey& key, bool silent) = 0;
};

// A running process as its listeners see it.
class IProcessModel {
public:
    virtual ~IProcessModel() = default;
    // Seconds; negative once overdue.
    virtual int64_t Remaining() const = 0;
    bool IsCompleted() const { return Remaining() < 1; }
    // Thirty seconds or less are left.
    bool IsFreeSpeedup() const { return Remaining() < 31; }
    // Ends it now, with its finish.
    virtual void Finish() = 0;
    virtual const IProcessItem& Item() const = 0;
};

template <class TKey, class TItem>
class ProcessModel final : public IProcessModel {
public:
    ProcessModel(const IAdventureContext& context, IKeyedProcessController<TKey>& controller, TItem state)
        : _context(&context), _controller(&controller), _state(std::move(state)) {}

    const TItem& State() const { return _state; }
    const IProcessItem& Item() const override { return _state; }
    int64_t Remaining() const override { return _state.Timestamp - _context->Timestamp(); }
    // Does nothing once its controller has let it go.
    void Finish() override {
        if (_controller)
            _controller->RemoveProcess(_state.Key, false);
    }
    void Dispose() { _controller = nullptr; }

private:
    const IAdventureContext* _context;
    IKeyedProcessController<TKey>* _controller;
    TItem _state;
};

struct ProcessEvent {
    enum class EventType { Add = 1, Remove = 2 };
    EventType Type;
    std::shared_ptr<IProcessModel> Process;
};

// Ticks every process controller of the adventure once a frame, in the order they registered.
class ProcessManager {
public:
    ProcessManager() = default;
    ProcessManager(const ProcessManager&) = delete;
    ProcessManager& operator=(const ProcessManager&) = delete;

    void Register(IProcessController& controller) { _controllers.push_back(&controller); }
    void Update() {
        for (IProcessController* controller : _controllers)
            controller->Update();
    }
    // Clears each controller, then forgets them all.
    void Clear() {
        for (IProcessController* controller : _controllers)
            controller->Clear();
        _controllers.clear();
    }
    void Dispose() { Clear(); }

private:
    std::vector<IProcessController*> _controllers;
};

// Timed processes of one kind, saved in `TState` with their end in whole seconds, and finished in the order of their
// ends: at most one a frame, so that a long absence finishes them one after another. Processes that end in one
// second finish in the order they began.
template <class TKey, class TItem, class TState>
class ProcessControllerBase : public IKeyedProcessController<TKey> {
public:
    using Model = ProcessModel<TKey, TItem>;

    // The context outlives the controller.
    explicit ProcessControllerBase(IAdventureContext& context) : _context(&context) {}
    ProcessControllerBase(const ProcessControllerBase&) = delete;
    ProcessControllerBase& operator=(const ProcessControllerBase&) = delete;

    IAdventureContext& Context() const { return *_context; }
    virtual TState& State() = 0;
    const OrderedMap<TKey, std::shared_ptr<Model>>& Processes() const { return _processes; }
    bool IsListenerActive() const { return !_disposed && _enabled; }
    bool IsListenerKilled() const { return _disposed; }

    // Once the entities exist: registers with the context's process manager, takes up the saved processes and
    // finishes one that is due.
    void Initialize() {
        _processManager = _context->ProcessManager();
        _enabled = true;
        _initialized = true;
        _processManager->Register(*this);
        for (const auto& [key, item] : State().Processes())
            TryAddProcess(key, item);
        UpdateProcesses();
    }

    void Update() override {
        if (_enabled && !_disposed)
            UpdateProcesses();
    }

    // The key must have no process.
    std::shared_ptr<Model> StartProcess(const TKey& key, std::string guid, std::string name, int64_t duration) {
        TItem item;
        item.Key = key;
        item.Guid = std::move(guid);
        item.Name = std::move(name);
        item.Timestamp = Context().Timestamp() + duration;
        State().AddProcess(item);
        auto model = TryAddProcess(key, item);
        OnProcessStart(model->State());
        GlobalEventManager::Publish(ProcessEvent{ProcessEvent::EventType::Add, model});
        return model;
    }

    // Whether it has time left. A due process that has not finished yet has none, but its model is still given.
    bool TryGetProcessItem(const TKey& key, std::shared_ptr<Model>* model = nullptr) {
        std::shared_ptr<Model> found;
        if (const auto live = _processes.find(key); live != _processes.end()) {
            found = live->second;
        } else if (!_initialized) {
            const auto saved = State().Processes().find(key);
            if (saved == State().Processes().end())
                return false;
            found = TryAddProcess(key, saved->second);
        } else {
            return false;
        }
        if (model)
            *model = found;
        return found->Remaining() > 0;
    }
    bool HasProcess(const TKey& key) { return TryGetProcessItem(key); }
    int64_t GetProcessRemaining(const TKey& key) {
        std::shared_ptr<Model> model;
        return TryGetProcessItem(key, &model) ? model->State().Timestamp - Context().Timestamp() : 0;
    }

    void RemoveProcess(const TKey& key, bool silent) override {
        std::shared_ptr<Model> model;
        if (const auto live = _processes.find(key); live != _processes.end()) {
            model = live->second;
        } else {
            const auto saved = State().Processes().find(key);
            if (saved == State().Processes().end())
                return;
            model = TryAddProcess(key, saved->second);
        }
        RemoveProcess(model, silent);
    }
    void RemoveProcess(const std::shared_ptr<Model>& model, bool silent) {
        const TKey key = model->State().Key;
        RemoveProcessInternal(model, silent);
        for (auto entry = _sortedProcesses.begin(); entry != _sortedProcesses.end(); ++entry) {
            if (entry->second == key) {
                _sortedProcesses.erase(entry);
                break;
            }
        }
    }

    // Forgets the live processes and stops; the saved ones stay.
    void Clear() override {
        _enabled = false;
        for (const auto& [key, model] : _processes)
            model->Dispose();
        _processes.clear();
        _sortedProcesses.clear();
    }

    void Dispose() {
        _disposed = true;
        OnDispose();
    }

protected:
    virtual void OnProcessStart(const TItem& item) = 0;
    virtual void OnProcessFinish(const TItem& item, bool onStart) = 0;
    virtual void OnDispose() {}

private:
    std::shared_ptr<Model> TryAddProcess(const TKey& key, const TItem& item) {
        if (const auto live = _processes.find(key); live != _processes.end())
            return live->second;
        auto model = std::make_shared<Model>(Context(), *this, item);
        _processes.emplace(key, model);
        // A multimap puts an end that it holds already after the others.
        _sortedProcesses.emplace(item.Timestamp, key);
        return model;
    }

    void UpdateProcesses() {
        if (!_sortedProcesses.empty()) {
            const auto first = _sortedProcesses.begin();
            const auto live = _processes.find(first->second);
            if (live == _processes.end()) {
                _sortedProcesses.erase(first);
            } else if (live->second->Remaining() <= 0) {
                _removeCache.push_back(live->second);
                _sortedProcesses.erase(first);
            }
        }
        for (const auto& model : _removeCache)
            RemoveProcessInternal(model, false);
        _removeCache.clear();
    }

    void RemoveProcessInternal(const std::shared_ptr<Model>& model, bool silent) {
        const TKey key = model->State().Key;
        State().RemoveProcess(key);
        model->Dispose();
        _processes.erase(key);
        if (!silent) {
            OnProcessFinish(model->State(), false);
            GlobalEventManager::Publish(ProcessEvent{ProcessEvent::EventType::Remove, model});
        }
    }

    IAdventureContext* _context;
    ProcessManager* _processManager = nullptr;
    bool _enabled = false;
    bool _initialized = false;
    std::vector<std::shared_ptr<Model>> _removeCache;
    OrderedMap<TKey, std::shared_ptr<Model>> _processes;
    std::multimap<int64_t, TKey> _sortedProcesses;
    bool _disposed = false;
};

} // namespace ember::adventure
