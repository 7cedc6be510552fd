/*
 * Registers the game's types before any benchmark runs; exits with 2 on unknown arguments, 1 on
 * failed allocation checks.
 */
#include "AllocationCounter.h"
#include "app/GameTypes.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    ember::app::RegisterGameTypes();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return ember::bench::AllocationCounter::HasAnyFailed() ? 1 : 0;
}
