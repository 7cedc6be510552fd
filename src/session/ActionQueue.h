#pragma once

#include "session/GameStateBase.h"
#include "session/IManager.h"

// Things that want the whole screen for a while (a tutorial, a cutscene, a report) take turns in a queue.
namespace ember::session {

// The higher runs first.
enum class QueueActionPriority {
    Default = 0,
    Tutorial = 100,
    Cutscene = 150,
    QuestGoCutscene = 151,
    OfflineReport = 300
};

// One turn in a queue. It is on the bus while it runs. The queue disposes it afterwards, and it may be added again.
class BaseQueueAction : public Object, public GlobalEventSubscriber {
public:
    // Failures and cancellation of the work itself are dealt with inside. It can also be awaited outside any queue.
    Task<> Execute();
    // Cancels the action if it is running.
    virtual void Dispose();

    bool Completed() const { return _completed; }
    bool Disposed() const { return _disposed; }

    virtual QueueActionPriority GetPriority() const { return QueueActionPriority::Default; }
    // Asked when the action's turn has come. False drops it silently.
    virtual bool CheckPrecondition() { return true; }
    // The queue was cleared while the action waited.
    virtual void Cancel() {}

protected:
    virtual Task<> DoExecute() = 0;
    virtual void BeforeExecute() {}
    virtual void AfterExecute() {}
    // Throws, unless the action expects to be cancelled and overrides it.
    virtual void HandleCancelWhileExecute();

    // Of the current run. The queue moves on when it is cancelled, whether or not `DoExecute` heeds it.
    CancellationToken Cancellation() const { return _cancellation.Token(); }

private:
    CancellationSource _cancellation;
    bool _completed = false;
    bool _disposed = false;
};

// Runs its actions one at a time: the highest priority first, and among equals the oldest.
// Nothing starts inside `AddAction`; the queue looks for work after the frame.
class BaseActionQueueManager : public IManager, public GlobalEventSubscriber {
public:
    void Dispose() override;

    void AddAction(std::shared_ptr<BaseQueueAction> action);
    void AddActions(const std::vector<std::shared_ptr<BaseQueueAction>>& actions);

    bool HasCurrentAction() const { return _currentAction != nullptr; }
    // Running or waiting.
    bool Contains(const BaseQueueAction& action) const;
    // The predicate is asked about the running action first, and with null when there is none.
    bool Contains(const Delegate<bool(const BaseQueueAction*)>& predicate) const;

    // Disposes the running action and cancels the waiting ones.
    void ClearActions();

    // Whether a debug display should list this queue.
    virtual bool ShowOnGUI() const { return false; }

protected:
    // A queue that handles events calls `Subscribe` in its own constructor.
    BaseActionQueueManager();

    virtual bool CanBeTriggeredNow() const = 0;

    BaseQueueAction* CurrentAction() const { return _currentAction.get(); }
    void RequestUpdate() { _isUpdateNeeded = true; }

private:
    void OnLateUpdate();
    std::shared_ptr<BaseQueueAction> PickNextAction();
    Task<> Run(std::shared_ptr<BaseQueueAction> action);

    std::vector<std::shared_ptr<BaseQueueAction>> _actionsQueue;
    std::shared_ptr<BaseQueueAction> _currentAction;
    bool _isUpdateNeeded = true;
};

// Runs only while the player is in a city, and is cleared when they leave it.
class CityActionQueueManager final : public BaseActionQueueManager,
                                     public ISubscriber<OnGameStateEnterFinishedEvent, OnGameStateExitStartedEvent> {
public:
    CityActionQueueManager() { Subscribe(); }

private:
    bool CanBeTriggeredNow() const override { return _isInTown; }
    void OnEvent(const OnGameStateEnterFinishedEvent& event) override;
    void OnEvent(const OnGameStateExitStartedEvent& event) override;

    bool _isInTown = false;
};

} // namespace ember::session
