#include "FuzzEngine.h"

#include "app/GameTypes.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "engine/Engine.h"
#include "support/TemporaryFolder.h"

namespace ember::fuzz {
namespace {

// Bad input is meant to be logged, and printing every line would cost the run most of its time.
class QuietSink final : public LogSink {
public:
    void Write(LogLevel, std::string_view) override {}
};

QuietSink quiet;

} // namespace

bool Replaying = false;

struct FuzzEngine::Parts {
    ManualClock clock;
    test::TemporaryFolder data;
    std::unique_ptr<Engine> engine;
};

FuzzEngine::FuzzEngine(std::vector<std::string> firstFolders) : _parts(std::make_unique<Parts>()) {
    firstFolders.push_back("tests/content");
    firstFolders.push_back("content");
    _parts->engine = std::make_unique<Engine>(EngineSetup{
        .contentFolders = std::move(firstFolders), .dataFolder = _parts->data.Path(), .clock = &_parts->clock});
}

FuzzEngine::~FuzzEngine() = default;

Engine& FuzzEngine::Get() const {
    return *_parts->engine;
}

} // namespace ember::fuzz

// Every fuzzer's, once before the first input: the game's types are registered, and the log is kept quiet while
// fuzzing.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ember::app::RegisterGameTypes();
    if (!ember::fuzz::Replaying)
        ember::Log::AddSink(ember::fuzz::quiet);
    return 0;
}
