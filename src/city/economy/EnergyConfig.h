#pragma once

#include "base/Error.h"
#include "base/Numeric.h"
#include "session/ConfigBase.h"

namespace ember::city {

class EnergyConfig final : public session::ConfigBase {
public:
    // Always positive.
    int64_t GenerationIntervalMs() const { return SaturatingCast<int64_t>(_generationInterval * 1000); }
    // Nothing is generated at or above this count, though rewards may exceed it.
    int GenerationInitialCapacity() const { return _generationInitialCapacity; }
    int InitialEnergyCount() const { return _initialEnergyCount; }
    // What a free claim gives, and how many of them a player ever has.
    int FreeEnergyCount() const { return _freeEnergyCount; }
    int FreeEnergyAttempts() const { return _freeEnergyAttempts; }

    void OnAfterLoad() {
        if (GenerationIntervalMs() < 1)
            throw InvalidDataError("\"generationInterval\" must be positive.");
    }

private:
    double _generationInterval = 80; // seconds
    int _generationInitialCapacity = 30;
    int _initialEnergyCount = 200;
    int _freeEnergyCount = 50;
    int _freeEnergyAttempts = 3;
    DESCRIBE(EnergyConfig, ConfigBase, _generationInterval, _generationInitialCapacity, _initialEnergyCount,
             _freeEnergyCount, _freeEnergyAttempts);
};

} // namespace ember::city
