#pragma once

#include "session/Price.h"
#include "session/Reward.h"
#include "session/commands/BaseCommand.h"

namespace ember::battle {

// Pays the energy of one start of a fight.
class StartBattleCommand final : public session::BaseCommand {
public:
    explicit StartBattleCommand(session::Price price) : _price(price) {}

    const session::Price& GetPrice() const { return _price; }
    std::string ToString() const override;

private:
    session::Preconditions GetPreconditionFuncs() const override;
    void ExecuteInternal() override;

    session::Price _price;
};

// Gives what a won fight pays.
class WinBattleCommand final : public session::BaseCommand {
public:
    explicit WinBattleCommand(session::Rewards rewards) : _rewards(std::move(rewards)) {}

    std::string ToString() const override;

private:
    void ExecuteInternal() override;

    session::Rewards _rewards;
};

} // namespace ember::battle
