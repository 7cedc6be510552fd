/*
 * Measures what one game event costs when many quests listen for it, together with writing the
 * player's progress afterwards. The fixture writes a city's content to a temporary folder, starts
 * an engine and a session on it, and builds the quest model from the loaded city. The benchmark
 * then publishes events globally, and the quests' progress is read back from the session rather
 * than from the fixture.
 */
#include "base/Clock.h"
#include "city/FixtureCity.h"
#include "city/config/CityConfig.h"
#include "city/economy/CityState.h"
#include "city/viewmodels/SimulationEvents.h"
#include "engine/Engine.h"
#include "engine/assets/AssetCatalogue.h"
#include "foundation/GlobalEventManager.h"
#include "quests/QuestsModel.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"
#include "session/progress/ProgressFile.h"
#include "support/SessionTest.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

namespace ember::bench {
namespace {

using session::GameSession;

// The fixture city with a quest book whose quests all listen at once: each is the current quest of a hidden chain
// of its own, and counts the meals that citizens eat.
class QuestBook {
public:
    explicit QuestBook(int quests) {
        std::string chains;
        // Two quests give two chains, with ids q0 and q1, parted by a comma that the first one
        // lacks. The huge count keeps the quests from finishing, so that every pass meets the same
        // listeners.
        for (int i = 0; i < quests; ++i)
            chains += fmt::format(R"({}{{"chain": [{{"id": "q{}", "type": "Hidden",
                "task": {{"$type": "QuestTaskCitizenEat", "count": 1000000000}}}}]}})",
                                  i ? ", " : "", i);
        _content.Write("Fixture/City.json", test::FixtureCityWithQuestBoard(
                                                fmt::format(R"("main": [], "side": [], "hidden": [{}])", chains)));
        // Lists the fixture city under the id "city1", the same id that the context below carries
        // and that `QuestEvent` looks up in the progress.
        _content.Write("Configs/AllCityConfigs.json",
                       R"({"$type": "AllCityConfigs", "cities": [["city1", "Fixture/City"]]})");
        // The content must be on disk before this, and the engine must exist before the session
        // starts and the city is loaded.
        _engine = std::make_unique<Engine>(EngineSetup{.contentFolders = {_content.Path(), "tests/content", "content"},
                                                       .dataFolder = _data.Path(),
                                                       .clock = &_clock});
        test::SessionTest::StartSession();
        const city::CityConfig& city = Assets().Load<city::CityConfig>("Fixture/City");
        _context = {city.QuestBoard(), "city1", nullptr};
        _book = std::make_unique<quests::QuestsModel>(_context);
        _book->Initialize();
    }

    const quests::QuestsModel& Book() const { return *_book; }

private:
    // Members are destroyed from the last to the first, so the quests go before the engine, and
    // the engine before the clock and folders that it was given.
    ManualClock _clock;
    test::TemporaryFolder _content;
    test::TemporaryFolder _data;
    std::unique_ptr<Engine> _engine;
    quests::QuestObserveContext _context;
    std::unique_ptr<quests::QuestsModel> _book;
};

// One meal that every listening quest counts, and the one save that follows the frame.
void QuestEvent(benchmark::State& state) {
    const QuestBook book(static_cast<int>(state.range(0)));
    // If even one quest of the 100 were not active, the time would be that of fewer listeners, so
    // the run is reported as an error instead.
    if (book.Book()
            .GetModels([](const quests::IQuestModel& model) { return model.Stage() == quests::QuestStage::Activated; })
            .size() != static_cast<size_t>(state.range(0)))
        state.SkipWithError("The quests are not all running.");
    for (auto _ : state) {
        GlobalEventManager::Publish(city::CitizenEatEvent{nullptr, 1});
        benchmark::DoNotOptimize(session::SerializePlayerProgress(GameSession::GetPlayerProgress()));
    }
    const auto& data = GameSession::GetPlayerProgress().CitiesState.GetCityState("city1")->GetQuestsState().Data;
    state.counters["counted"] = static_cast<double>(data.size());
}
BENCHMARK(QuestEvent)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace ember::bench
