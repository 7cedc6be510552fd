#pragma once

#include "adventure/ui/objectives/Objectives.h"
#include "base/Event.h"
#include "foundation/GlobalEventManager.h"

#include <memory>

namespace ember::adventure {

struct EntityEvent;

class IAdventureContext;

// Watches one objective while it is the current one. A listener of its `CompleteEvent` may dispose and free it.
class IObjectiveController : public Object {
public:
    Event<IObjectiveController&> CompleteEvent;

    virtual const adventure::Objective& Objective() const = 0;
    // Starts listening to the map.
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual bool CheckComplete() const = 0;
    // Brings the camera to where it is to be met; false when there is nothing to show.
    virtual bool TryFocus() = 0;
};

// Raises `CompleteEvent` once, the first time it is met. Listens to the bus between `Initialize` and `Dispose`.
template <class T>
class ObjectiveControllerBase : public IObjectiveController, public GlobalEventSubscriber {
public:
    ObjectiveControllerBase(std::shared_ptr<const T> objective, IAdventureContext& context)
        : Context(context), _objective(std::move(objective)) {}
    ~ObjectiveControllerBase() override { Unsubscribe(); }

    const adventure::Objective& Objective() const override { return *_objective; }
    const T& Authored() const { return *_objective; }
    bool Completed() const { return _completed; }

    void Initialize() override {
        OnInitialize();
        Subscribe();
    }

    void Dispose() override {
        CompleteEvent.Clear();
        Unsubscribe();
        OnDispose();
    }

protected:
    virtual void OnInitialize() {}
    virtual void OnDispose() {}

    void Complete() {
        if (_completed || !CheckComplete())
            return;
        _completed = true;
        CompleteEvent(*this);
    }

    IAdventureContext& Context;

private:
    std::shared_ptr<const T> _objective;
    bool _completed = false;
};

// Met when the last entity that its selector finds is destroyed.
class TagEntityObjectiveController final : public ObjectiveControllerBase<TagEntityObjective>,
                                           public ISubscriber<EntityEvent> {
public:
    using ObjectiveControllerBase::ObjectiveControllerBase;

    bool CheckComplete() const override;
    // The matching entity nearest the city, with an arrow and a highlight.
    bool TryFocus() override;

private:
    void OnEvent(const EntityEvent& event) override;
};

// Works through a city's map goals one at a time, records in the saved state those that are met and never starts
// them again, and shows the player where to go next. The adventure's manager makes it with its other services,
// starts it once the map's entities and the heroes' tasks exist, and disposes it before the map lets go of its
// entities, whose destruction would otherwise count as play.
class ObjectivesController final : public Object {
public:
    ObjectivesController(IAdventureContext& context, ObjectivesRuntimeConfig config);
    ObjectivesController(const ObjectivesController&) = delete;
    ObjectivesController& operator=(const ObjectivesController&) = delete;
    ~ObjectivesController() override;

    // Tests every objective not done yet, so that those met while nobody watched are recorded without a word.
    void Initialize();
    // False, with null, when every objective is done or none could be watched.
    bool TryGetCurrentObjective(IObjectiveController*& controller) const;
    // The current objective's nearest entity; else the nearest entity that heroes can reach and work on, from where
    // they last worked; else the city.
    void FocusOnObjective();
    void Dispose();

private:
    void StartNextObjective(bool forceCheck);
    void OnObjectiveComplete(IObjectiveController& controller);
    // Null for a kind of objective that nothing watches.
    std::unique_ptr<IObjectiveController> CreateController(const std::shared_ptr<const Objective>& objective);

    IAdventureContext& _context;
    ObjectivesRuntimeConfig _config;
    std::unique_ptr<IObjectiveController> _objective;
    std::unique_ptr<IObjectiveController> _finished;
};

} // namespace ember::adventure
