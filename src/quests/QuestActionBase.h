#pragma once

#include "base/Describe.h"

#include <memory>
#include <string>

namespace ember::city {
class CityConfig;
}

namespace ember::quests {

// A small authored effect on the world, run when a quest reaches some point of its life (QuestActions.h has the
// kinds). One that works on a city throws when that city is not loaded.
class QuestActionBase {
public:
    enum class Triggers {
        OnActivate = 1,
        OnComplete,
        OnFinish,
        OnSlotAssigned,
        OnSlotUnAssigned,
        OnSlotAssignedNotComplete
    };

    virtual ~QuestActionBase() = default;

    const std::string& CityId() const { return _cityId; }
    Triggers Trigger() const { return _trigger; }
    virtual void Execute() const = 0;

private:
    std::string _cityId;
    Triggers _trigger = Triggers::OnFinish;
    DESCRIBE(QuestActionBase, void, _cityId, _trigger);
};

DESCRIBE_ENUM(QuestActionBase::Triggers, OnActivate, OnComplete, OnFinish, OnSlotAssigned, OnSlotUnAssigned,
              OnSlotAssignedNotComplete);

// An action that only leaves a record in the save, from inside the command that moves its quest on. The record takes
// effect when a cutscene names its token, or when the quest book next starts. Slot triggers never reach it.
class QuestActionDeferredBase : public QuestActionBase {
public:
    struct StateBase {
        StateBase() = default;
        StateBase(std::string token, std::string cityId)
            : DeferredActionToken(std::move(token)), CityId(std::move(cityId)) {}
        virtual ~StateBase() = default;

        virtual void Execute() const = 0;
        // Whether the record names only what its city, running, has. A save can say anything: one that does not is
        // dropped unrun.
        virtual bool Fits(const city::CityConfig& /*city*/) const { return true; }

        std::string DeferredActionToken;
        std::string CityId;
        DESCRIBE(StateBase, void, DeferredActionToken, CityId);
    };

    const std::string& DeferredActionToken() const { return _deferredActionToken; }
    void Execute() const final {}
    virtual std::shared_ptr<StateBase> CreateDeferredState() const = 0;

private:
    std::string _deferredActionToken;
    DESCRIBE(QuestActionDeferredBase, QuestActionBase, _deferredActionToken);
};

} // namespace ember::quests
