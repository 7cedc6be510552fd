// The save file as the game meets it at start-up: parsed, each city restored from its record, an hour of play, and
// the save written again. Text that is not a save must be refused with the reader's error, which says where; a record
// that parses but does not fit its city may be refused by the restore, after which the game begins that city anew.
// Once a city stands, nothing in an hour of play may fail, and what the game writes then it must read back as it was.
// Then the whole game starts on the file as it lies in the data folder: the current city with its quests, the land
// round it with its heroes, creatures and fog, and the tutorials, which play a few seconds and quit. Whatever the game
// then leaves in the folder it must read back as it was too.
#include "FuzzEngine.h"

#include "city/config/AllCityConfigs.h"
#include "city/config/CityConfig.h"
#include "city/economy/CitiesState.h"
#include "city/economy/CityState.h"
#include "city/root/CitySimulation.h"
#include "drive/Driver.h"
#include "engine/assets/AssetCatalogue.h"
#include "session/progress/PlayerProgress.h"
#include "session/progress/ProgressFile.h"
#include "support/TemporaryFolder.h"
#include "json/JsonException.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace ember::fuzz {
namespace {

constexpr int64_t Timestamp = 1'767'268'800'000;

// How long the game is given to reach its city, and how long it then plays.
constexpr double EnteringSeconds = 20;
constexpr double PlayingSeconds = 3;

std::unique_ptr<session::PlayerProgress> Parse(std::string_view text) {
    try {
        return session::ParsePlayerProgress(text);
    } catch (const JsonException& error) {
        if (std::string_view(error.what()).find("line ") != std::string_view::npos)
            return nullptr;
        std::fprintf(stderr, "A refused save does not say where: %s\n", error.what());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "A save was refused with something other than the reader's error: %s\n", error.what());
    }
    std::abort();
}

std::unique_ptr<city::CitySimulation> Restore(const city::CityConfig& config, const city::CityState& record) {
    if (!record.HasState())
        return std::make_unique<city::CitySimulation>(config, record.PreviousState());
    try {
        return std::make_unique<city::CitySimulation>(config, record.State());
    } catch (const std::exception&) {
        return std::make_unique<city::CitySimulation>(config, record.PreviousState());
    }
}

void PlayAnHour(city::CitySimulation& simulation) {
    const int64_t now = simulation.Time().Ticks;
    const int64_t later = now > std::numeric_limits<int64_t>::max() - city::CityTime::Hour
                              ? std::numeric_limits<int64_t>::max()
                              : now + city::CityTime::Hour;
    simulation.Processor().UpdateWithTicks(later, Timestamp, city::UpdateMode::Precise);
}

// Written twice over, a save must come out the same: anything lost or changed on the way would be lost from the game.
void ExpectToReadItsOwnSave(const session::PlayerProgress& progress) {
    const std::string text = session::SerializePlayerProgress(progress);
    try {
        if (session::SerializePlayerProgress(*session::ParsePlayerProgress(text)) == text)
            return;
        std::fprintf(stderr, "A save read back is written differently\n");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "The game cannot read its own save: %s\n", error.what());
    }
    std::abort();
}

void RestoreAndPlayEveryCity(session::PlayerProgress& progress) {
    const auto& cities = Assets().Load<city::AllCityConfigs>("Configs/AllCityConfigs");
    for (const auto& record : progress.CitiesState.States()) {
        for (const city::CityConfigAssetReference& listed : cities.Cities()) {
            // The game looks its cities up by id, and passes over an empty place in the list.
            if (!record || listed.Id != record->ID())
                continue;
            const auto simulation = Restore(Assets().Load<city::CityConfig>(listed.AssetReference.Key()), *record);
            const int64_t from = simulation->Time().Ticks;
            PlayAnHour(*simulation);
            if (Replaying)
                std::fprintf(stderr, "%s played from tick %lld to %lld\n", record->ID().c_str(),
                             static_cast<long long>(from), static_cast<long long>(simulation->Time().Ticks));
            progress.CitiesState.Get(record->ID()).SetState(simulation->GetCity().GetState());
            simulation->Dispose();
        }
    }
}

// The game on a data folder that holds the input as its save, and a player who has consented already.
void StartTheGameOn(std::string_view save) {
    const test::TemporaryFolder data;
    data.Write("PlayerProgress", save);
    data.Write("preferences.json", R"({"gdpr_accepted": 1})");
    {
        drive::Driver game(
            drive::DriverSetup{.contentFolders = {"content"}, .dataFolder = data.Path(), .failOnLoggedErrors = false});
        // A save whose opening was not seen, or one that is set aside, begins with the opening, which is skipped.
        for (double waited = 0; waited < EnteringSeconds && game.IsRunning() && !game.IsVisible("CityMainUI");
             waited += drive::Driver::FrameSeconds) {
            game.Wait(drive::Driver::FrameSeconds);
            for (const std::string_view skip : {"DialogueUI/Skip", "Screen/Skip"})
                if (game.IsRunning() && game.IsVisible(skip))
                    try {
                        game.Tap(skip);
                    } catch (const drive::DriveError&) {
                        // Covered, or still on its way in.
                    }
        }
        if (Replaying)
            std::fprintf(stderr, "The game %s its city\n", game.IsVisible("CityMainUI") ? "entered" : "did not enter");
        if (game.IsRunning())
            game.Wait(PlayingSeconds);
    }
    std::ifstream file(data.Path() + "/PlayerProgress", std::ios::binary);
    if (!file)
        return;
    const std::string written{std::istreambuf_iterator<char>(file), {}};
    try {
        ExpectToReadItsOwnSave(*session::ParsePlayerProgress(written));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "The game left a save that it cannot read: %s\n", error.what());
        std::abort();
    }
}

} // namespace
} // namespace ember::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ember;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    {
        // The game makes its own engine, and only one may run at a time.
        const fuzz::FuzzEngine engine;
        const auto progress = fuzz::Parse(text);
        if (!progress)
            return 0;
        fuzz::RestoreAndPlayEveryCity(*progress);
        fuzz::ExpectToReadItsOwnSave(*progress);
    }
    fuzz::StartTheGameOn(text);
    return 0;
}
