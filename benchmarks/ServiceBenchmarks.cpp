#include "AllocationCounter.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "engine/Engine.h"
#include "services/analytics/AnalyticsHelper.h"
#include "services/analytics/AnalyticsManager.h"
#include "session/GameSession.h"
#include "support/SessionTest.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

namespace ember::bench {
namespace {

// One change of the player's gems on its way to the event journal: the common parameters, the log line that the game
// filters out, and the entry, with the queue full so that every entry pushes out the oldest.
void JournalEvent(benchmark::State& state) {
    const test::TemporaryFolder data;
    const ManualClock clock;
    const Engine engine({.contentFolders = {"content"}, .dataFolder = data.Path(), .clock = &clock});
    test::SessionTest::StartSession();
    auto& analytics = session::GameSession::AddManager<services::AnalyticsManager>(services::AnalyticsDestinations{
        "", "", services::CreateLocalAttributionService(), services::CreateLocalSocialEventsService()});
    analytics.Initialize().Forget();
    Log::SetFilter(LogLevel::Error);
    const auto send = [] {
        services::AnalyticsHelper::OnItemChanged(session::ItemId::Gem, 5, session::ItemChangeReason::Gacha);
    };
    for (int i = 0; i < 1100; ++i)
        send();

    const AllocationCounter allocations(state);
    for (auto _ : state)
        send();
    Log::SetFilter(LogLevel::Info);
}
BENCHMARK(JournalEvent)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace ember::bench
