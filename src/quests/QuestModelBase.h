#pragma once

#include "advisor/AdvisorManager.h"
#include "base/Task.h"
#include "engine/assets/AssetRef.h"
#include "foundation/GlobalEventManager.h"
#include "localization/LocaleData.h"
#include "quests/QuestsState.h"

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace ember::inline engine {
class Sprite;
}

namespace ember::city {
class BuildingConfig;
class CityResourceConfig;
class ISimulationObserver;
enum class BuildingType;
} // namespace ember::city

namespace ember::quests {

class QuestBoardConfig;
class QuestConfig;
class QuestTaskBase;
class QuestTaskTypeConfig;

// An icon that is loading.
using SpriteTask = Task<Sprite*>;

// What stands for "{Name}" in a quest's name: nothing (written "null"), a text to look up, or a text as it is.
using QuestNameValue = std::variant<std::monostate, localization::LocaleData, std::string>;
using QuestNameArgs = std::vector<std::pair<std::string, QuestNameValue>>;

// What a quest's model watches, shared by the quest book and all its models for the life of the city.
struct QuestObserveContext {
    const QuestBoardConfig* QuestBoardConfig = nullptr;
    std::string CityId;
    const city::ISimulationObserver* SimulationObserver = nullptr;

    // Looked up each time: the record moves when cities are added, and leaves when its city is completed, while the
    // city's quests run on until it is unloaded. Empty then.
    const QuestsState& GetQuestsState() const;
};

// How the quest book and its screen use any quest's model.
class IQuestModel {
public:
    virtual ~IQuestModel() = default;

    virtual const std::string& Id() const = 0;
    virtual const QuestConfig& Config() const = 0;
    virtual QuestStage Stage() const = 0;
    // The share of the task done, for the bar; may pass 1.
    virtual float Progress() const = 0;
    // Takes the reward of a completed quest.
    virtual void ClaimCompleted() = 0;
    virtual QuestNameArgs GetNameArgs() const = 0;
    // The hints behind the Go button, made as they run.
    virtual advisor::AdvisorSequence GetAdvisorActions() const = 0;
    // May end with null.
    virtual SpriteTask LoadIconSprite(CancellationToken token) const = 0;
};

// The quest book drives a model through these.
class IQuestChainItem {
public:
    virtual ~IQuestChainItem() = default;

    virtual void CheckComplete() = 0;
    virtual void OnSlotAssigned() = 0;
    virtual void OnSlotUnassigned() = 0;
};

// A model that must look every frame while its quest is in a slot.
class IUpdatableQuest {
public:
    virtual ~IUpdatableQuest() = default;

    virtual void Update(float deltaTime) = 0;
};

// A progress shown as "First/Second".
class IQuestDoubleValueProgress {
public:
    virtual ~IQuestDoubleValueProgress() = default;

    virtual std::string First() const = 0;
    virtual std::string Second() const = 0;
};

// What every kind's model shares. A model listens to the game only while its quest is in a slot, keeps its progress
// only in the city's record, through the quest commands, and so can be made again at any time without loss.
class QuestModelBase : public IQuestModel, public IQuestChainItem, public GlobalEventSubscriber {
public:
    QuestModelBase(std::string id, const QuestObserveContext& context, const QuestTaskBase& task);
    ~QuestModelBase() override;

    const std::string& Id() const final { return _id; }
    const QuestConfig& Config() const final { return *_config; }
    QuestStage Stage() const final;
    void ClaimCompleted() override;
    QuestNameArgs GetNameArgs() const override { return {}; }
    advisor::AdvisorSequence GetAdvisorActions() const override { return {}; }
    SpriteTask LoadIconSprite(CancellationToken token) const override;

    void OnSlotAssigned() override { SubscribeToEvents(); }
    void OnSlotUnassigned() override { UnsubscribeFromEvents(); }

protected:
    const QuestObserveContext& Context() const { return _context; }
    const QuestTaskTypeConfig* TaskTypeConfig() const { return _taskTypeConfig; }

    virtual void SubscribeToEvents();
    virtual void UnsubscribeFromEvents();

    // Completes the quest (and finishes a hidden one), and stops listening whatever comes of it.
    void ExecuteComplete();

    template <class T>
    T GetData(const std::string& dataId) const {
        return Context().GetQuestsState().GetData<T>(_id, dataId);
    }
    template <class T>
    std::optional<T> TryGetData(const std::string& dataId) const {
        return Context().GetQuestsState().TryGetData<T>(_id, dataId);
    }

    // Value over goal, as the bar shows it. A goal of zero gives 1 once the quest is done and 0 before.
    float Ratio(double value, double goal) const;

private:
    void UnsubscribeFromEventBus();

    std::string _id;
    const QuestObserveContext& _context;
    const QuestTaskBase& _taskBase;
    const QuestConfig* _config;
    const QuestTaskTypeConfig* _taskTypeConfig;
    bool _subscribed = false;
};

// The base with the task of its kind.
template <class TTask>
class QuestModelOf : public QuestModelBase {
public:
    QuestModelOf(std::string id, const QuestObserveContext& context, const TTask& task)
        : QuestModelBase(std::move(id), context, task), _task(task) {}

protected:
    const TTask& Task() const { return _task; }

private:
    const TTask& _task;
};

// The model of the kinds that measure nothing yet (battles, chests, adverts): the quest completes by itself five
// seconds of real time after it entered a slot, whatever the game's speed or pause. Until a slot, it counts from the
// program's start.
class MockQuestModel final : public QuestModelOf<QuestTaskBase>,
                             public IUpdatableQuest,
                             public IQuestDoubleValueProgress {
public:
    static constexpr double Duration = 5.0;

    using QuestModelOf::QuestModelOf;

    void OnSlotAssigned() override;
    void CheckComplete() override;
    void Update(float deltaTime) override;
    std::string First() const override;
    std::string Second() const override { return "5"; }
    float Progress() const override;
    QuestNameArgs GetNameArgs() const override;
    advisor::AdvisorSequence GetAdvisorActions() const override;

private:
    double SinceAssigned() const;

    double _assignTime = 0;
};

// The hints that the kinds share.
namespace QuestHints {

// Looks at the building and opens its window.
advisor::AdvisorSequence FocusOnBuilding(const std::string& cityId, const city::BuildingConfig* building);
// Looks at the first building of the type, without opening it.
advisor::AdvisorSequence FocusOnBuildingType(const std::string& cityId, city::BuildingType type);
advisor::AdvisorSequence FindResource(const std::string& cityId, const city::CityResourceConfig* resource);

} // namespace QuestHints

namespace QuestModelFactory {

// The model for a quest, by the class of its task. Throws for a kind that has none.
std::unique_ptr<QuestModelBase> Create(const QuestObserveContext& context, const QuestConfig& config);

} // namespace QuestModelFactory

} // namespace ember::quests
