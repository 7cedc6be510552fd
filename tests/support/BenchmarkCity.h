#pragma once

#include "base/Clock.h"
#include "support/TemporaryFolder.h"

#include <memory>

namespace ember::inline engine {
class Engine;
}

namespace ember::city {
class CitySimulation;
}

namespace ember::bench {

// An engine with the content of a town for some tens of citizens: a bed and a work place each, and food for all.
class BenchmarkCity {
public:
    explicit BenchmarkCity(int citizens);
    ~BenchmarkCity();

    // A new city in which everybody has a job. It must go before this does.
    std::unique_ptr<city::CitySimulation> CreateStaffed() const;

private:
    ManualClock _clock;
    test::TemporaryFolder _folder;
    std::unique_ptr<Engine> _engine;
};

} // namespace ember::bench
