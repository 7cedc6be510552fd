#pragma once

#include "session/commands/BaseCommand.h"

#include <memory>

namespace ember::session {
class RewardBase;
}

namespace ember::tutorial {

namespace TutorRequirementChecks {

PreconditionResult TutorIsNotComplete(std::string_view id);
PreconditionResult TutorIsComplete(std::string_view id);
PreconditionResult IsFirstBattleNotStarted();
PreconditionResult IsFirstBattleNotFinished();

} // namespace TutorRequirementChecks

class CompleteTutorCommand final : public session::BaseCommand {
public:
    explicit CompleteTutorCommand(std::string id) : _id(std::move(id)) {}

private:
    session::Preconditions GetPreconditionFuncs() const override;
    void ExecuteInternal() override;

    std::string _id;
};

// Only where the record says that a tutorial is done while what it gave is not in the game.
class ReopenTutorCommand final : public session::BaseCommand {
public:
    explicit ReopenTutorCommand(std::string id) : _id(std::move(id)) {}

private:
    session::Preconditions GetPreconditionFuncs() const override;
    void ExecuteInternal() override;

    std::string _id;
};

// Every battle tries these two, and only the first succeeds.
class SetFirstBattleStartedCommand final : public session::BaseCommand {
    session::Preconditions GetPreconditionFuncs() const override;
    void ExecuteInternal() override;
};

class SetFirstBattleFinishedCommand final : public session::BaseCommand {
    session::Preconditions GetPreconditionFuncs() const override;
    void ExecuteInternal() override;
};

// A gift from a tutorial script.
class TutorApplyRewardCommand final : public session::BaseCommand {
public:
    explicit TutorApplyRewardCommand(std::shared_ptr<const session::RewardBase> reward) : _reward(std::move(reward)) {}

private:
    void ExecuteInternal() override;

    std::shared_ptr<const session::RewardBase> _reward;
};

} // namespace ember::tutorial
