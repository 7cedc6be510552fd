#pragma once

#include "session/commands/BaseCommand.h"

#include <cstdint>

namespace ember::city {

// Allowed while fewer than `freeEnergyAttempts` claims have been confirmed.
class ClaimFreeEnergyCommand final : public session::BaseCommand {
public:
    ClaimFreeEnergyCommand(int energyCount, int freeEnergyAttempts)
        : _energyCount(energyCount), _freeEnergyAttempts(freeEnergyAttempts) {}

private:
    session::Preconditions GetPreconditionFuncs() const override;
    void ExecuteInternal() override;

    int _energyCount;
    int _freeEnergyAttempts;
};

// Restarts the wait for the next unit at `time`, or stops generation with 0.
class LastEnergyGenerationCommand final : public session::BaseCommand {
public:
    explicit LastEnergyGenerationCommand(int64_t time) : _time(time) {}

private:
    void ExecuteInternal() override;

    int64_t _time;
};

} // namespace ember::city
