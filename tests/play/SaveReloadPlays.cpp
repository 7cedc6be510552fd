#include "adventure/heroes/HeroEntity.h"
#include "base/Files.h"
#include "city/economy/CityState.h"
#include "city/simulation/CityTime.h"
#include "drive/Driver.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "play/TutorialChain.h"
#include "quests/QuestsState.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"
#include "support/TemporaryFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace ember::test {
namespace {

// When each session began is the one thing that a restart must change.
std::string Saved(const TemporaryFolder& data) {
    std::istringstream lines(ReadFile(data.Path() + "/PlayerProgress"));
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("\"CurrentSessionTimeStamp\"") == std::string::npos &&
            line.find("\"PreviousSessionTimeStamp\"") == std::string::npos)
            kept += line + '\n';
    }
    return kept;
}

// The lines that differ, with the record above each, for a message that says where.
std::string Differences(const std::string& expected, const std::string& actual) {
    std::istringstream left(expected), right(actual);
    std::vector<std::string> path;
    std::string found;
    int shown = 0;
    for (std::string a, b; std::getline(left, a) && std::getline(right, b) && shown < 12;) {
        if (a != b) {
            found += fmt::format("  under {}:\n    going on: {}\n    reloaded: {}\n",
                                 path.empty() ? "the top" : path.back(), a, b);
            ++shown;
        }
        if (a.ends_with('{') || a.ends_with('['))
            path.push_back(a);
        else if ((a.find('}') != std::string::npos || a.find(']') != std::string::npos) && !path.empty())
            path.pop_back();
    }
    return found;
}

// Quits and starts again at that very moment, twice over, once `ready` shows: the save written on quitting, and the one
// written on quitting again straight after starting.
std::pair<std::string, std::string> QuitAndReload(drive::Driver& driver, const TemporaryFolder& data,
                                                  std::string_view ready) {
    driver.Quit();
    std::string quit = Saved(data);
    driver.Reload(ready);
    driver.Quit();
    std::string reloaded = Saved(data);
    driver.Reload(ready);
    return {std::move(quit), std::move(reloaded)};
}

// How long the games go on beyond what each play asks, from EMBERLINE_GO_ON_SECONDS.
int64_t GoOnMilliseconds() {
    const char* text = std::getenv("EMBERLINE_GO_ON_SECONDS");
    return 1000 * (text && *text ? std::strtoll(text, nullptr, 10) : 0);
}

// A new game led through its tutorials, with the city, its quests, the land and its heroes live, played twice by the
// same script from the same kept arrival: once straight on, and once saved and reloaded at a moment drawn at random.
// The reload takes no time on the game's clock, and the game that went on waits as long as the reloaded one took to
// show the step's words again, so both act at the same moments. The save written on reloading must be the one written
// on quitting. Both then go on to one moment of the clock, the chain done and an hour of the city's time past the
// reload at least, where their saves must be the same, apart from when each session began.
// EMBERLINE_RELOAD_MOMENTS sets how many moments are drawn (six here), and EMBERLINE_GO_ON_SECONDS how long both go
// on beyond that (nothing here; an hour, 3600, in the long run).
class SaveReloadPlay : public testing::TestWithParam<int> {
protected:
    struct Moment {
        // Once this step of the chain has asked, and that many frames later.
        size_t step = 0;
        int frames = 0;
    };

    struct Played {
        std::string save;
        // The saves on quitting and on quitting again straight after the reload.
        std::string quit, reloaded;
        // The clock at the moment; when the step had asked again after the reload, which shows its words anew; and
        // when the chain was done.
        int64_t moment = 0, askedAgain = 0, done = 0;
        // What was live at the moment.
        int heroesOnTheLand = 0, questsUnderWay = 0;
    };

    // Without `reload`, waits at the moment until the clock reads `until.askedAgain`, when the reloaded game had asked
    // again, and after the chain until it reads the end that the reloaded game reached.
    static Played Play(const Moment& moment, const Played* until = nullptr) {
        TemporaryFolder data;
        data.CopyFrom(Arrived().Path());
        drive::Driver driver(
            drive::DriverSetup{.contentFolders = {"content"}, .dataFolder = data.Path(), .utcMilliseconds = arrivedAt});
        driver.Await("City/Train");
        Played played;
        bool reloaded = false;
        TutorialChain(driver, {}).Play([&](size_t asked) {
            if (asked != moment.step)
                return false;
            if (reloaded) {
                played.askedAgain = driver.UtcMilliseconds();
                return false;
            }
            driver.Wait(moment.frames * drive::Driver::FrameSeconds);
            played.moment = driver.UtcMilliseconds();
            played.heroesOnTheLand = HeroesOnTheLand();
            played.questsUnderWay = QuestsUnderWay();
            if (until) {
                while (driver.UtcMilliseconds() < until->askedAgain)
                    driver.Wait(drive::Driver::FrameSeconds);
                return false;
            }
            std::tie(played.quit, played.reloaded) = QuitAndReload(driver, data, "City/Train");
            return reloaded = true;
        });
        played.done = driver.UtcMilliseconds();
        const int64_t end = until ? End(*until) : End(played);
        if (played.done > end)
            ADD_FAILURE() << "the chain was done " << played.done - end << " ms after the reloaded game's end";
        while (driver.UtcMilliseconds() < end)
            driver.Wait(drive::Driver::FrameSeconds);
        driver.Quit();
        played.save = Saved(data);
        return played;
    }

    // The chain done, and an hour of the city's time past the moment at least.
    static int64_t End(const Played& played) {
        const int64_t hour = city::CityTime::TicksToRealTime(city::CityTime::Hour);
        return std::max(played.done, played.moment + hour) + GoOnMilliseconds();
    }

    static int HeroesOnTheLand() {
        const auto figures = Scenes().FindComponents<adventure::HeroEntity>();
        return static_cast<int>(
            std::ranges::count_if(figures, [](const auto& figure) { return figure->Owner().IsActiveSelf(); }));
    }

    static int QuestsUnderWay() {
        const city::CityState* city = session::GameSession::GetPlayerProgress().CitiesState.GetCurrentCityState();
        return city ? city->GetQuestsState().CountInSlots(quests::QuestStage::Activated) : 0;
    }

    // One new game, kept once it has arrived in the city, so that both plays share its player and seed.
    static const TemporaryFolder& Arrived() {
        static const TemporaryFolder folder;
        static const bool arrived = [] {
            folder.Write("preferences.json", R"({"gdpr_accepted": 1})");
            drive::Driver driver(drive::DriverSetup{.contentFolders = {"content"}, .dataFolder = folder.Path()});
            driver.Await("Screen/Skip");
            driver.Tap("Screen/Skip");
            driver.Await("City/Train");
            driver.Quit();
            arrivedAt = driver.UtcMilliseconds();
            return true;
        }();
        static_cast<void>(arrived);
        return folder;
    }
    static inline int64_t arrivedAt = 0;

    // The moments, drawn once from a fixed seed: the first while the hero who brought the iron stands on the land,
    // the second in the first building's step, the third while the hero who brought the boards stands on the land
    // and the kitchen's quest is under way, and the rest at any step and up to ten seconds into it.
    static Moment Drawn(int which) {
        struct Span {
            size_t firstStep, lastStep;
            int lastFrame;
        };
        static constexpr Span Spans[] = {{1, 1, 120}, {2, 2, 600}, {7, 7, 200}};
        std::mt19937 random(21);
        Moment moment;
        for (int drawn = 0; drawn <= which; ++drawn) {
            const Span span = drawn < std::ssize(Spans) ? Spans[drawn] : Span{0, TutorialChain::Length - 1, 600};
            moment = {.step = std::uniform_int_distribution<size_t>(span.firstStep, span.lastStep)(random),
                      .frames = std::uniform_int_distribution<int>(0, span.lastFrame)(random)};
        }
        return moment;
    }
};

int MomentCount() {
    const char* text = std::getenv("EMBERLINE_RELOAD_MOMENTS");
    return text && *text ? std::max(1, std::atoi(text)) : 6;
}

TEST_P(SaveReloadPlay, AGameSavedAndReloadedGoesOnAsIfItHadNotStopped) {
    const Moment moment = Drawn(GetParam());
    const Played reloaded = Play(moment);
    SCOPED_TRACE(fmt::format("reloaded {} frames after {} asked, with {} heroes on the land and {} quests under way",
                             moment.frames, TutorialChain::TutorialAt(moment.step), reloaded.heroesOnTheLand,
                             reloaded.questsUnderWay));
    EXPECT_TRUE(reloaded.quit == reloaded.reloaded) << Differences(reloaded.quit, reloaded.reloaded);
    const Played going = Play(moment, &reloaded);
    EXPECT_TRUE(going.save == reloaded.save) << Differences(going.save, reloaded.save);
}

INSTANTIATE_TEST_SUITE_P(Moments, SaveReloadPlay, testing::Range(0, MomentCount()),
                         [](const auto& info) { return fmt::format("Moment{}", info.param); });

// A kept moment: the game tests/play/NAME.data, and what shows once it has started and can be played.
struct KeptMoment {
    std::string_view name;
    std::string_view ready = "CityMainUI/Quests";
};

// The whole game's play and the guided play as they were kept at six moments each on their way (by
// scripts/keep-games), each played on for an hour of the city's time (and EMBERLINE_GO_ON_SECONDS more) twice: once
// straight on, and once quit and started again a little way in, while what the moment set going still runs. The save
// written on starting again must be the one written on quitting, and at the end the two games' saves must be the
// same, when each session began apart.
class KeptMomentReloadPlay : public testing::TestWithParam<KeptMoment> {
protected:
    // How far into the kept game it is quit and started again, in seconds of the machine's clock.
    static constexpr double ReloadAfter = 20;

    struct Played {
        std::string save, quit, reloaded;
    };

    static Played Play(const KeptMoment& kept, bool reload) {
        TemporaryFolder data;
        data.CopyFrom(fmt::format("tests/play/{}.data", kept.name));
        drive::Driver driver(drive::DriverSetup{.contentFolders = {"content"}, .dataFolder = data.Path()});
        driver.Await(kept.ready);
        const int64_t end =
            driver.UtcMilliseconds() + city::CityTime::TicksToRealTime(city::CityTime::Hour) + GoOnMilliseconds();
        driver.Wait(ReloadAfter);
        Played played;
        if (reload)
            std::tie(played.quit, played.reloaded) = QuitAndReload(driver, data, kept.ready);
        while (driver.UtcMilliseconds() < end)
            driver.Wait(drive::Driver::FrameSeconds);
        driver.Quit();
        played.save = Saved(data);
        return played;
    }
};

TEST_P(KeptMomentReloadPlay, AKeptGameSavedAndReloadedGoesOnAsIfItHadNotStopped) {
    const Played reloaded = Play(GetParam(), true);
    EXPECT_TRUE(reloaded.quit == reloaded.reloaded) << Differences(reloaded.quit, reloaded.reloaded);
    const Played going = Play(GetParam(), false);
    EXPECT_TRUE(going.save == reloaded.save) << Differences(going.save, reloaded.save);
}

std::string MomentName(const testing::TestParamInfo<KeptMoment>& info) {
    std::string name(info.param.name);
    std::erase(name, '-');
    return name;
}

// Just past the opening's tutorials, and then every five quests, to the city's end.
INSTANTIATE_TEST_SUITE_P(WholeGame, KeptMomentReloadPlay,
                         testing::Values(KeptMoment{"tutorial-done"}, KeptMoment{"quests-5"}, KeptMoment{"quests-10"},
                                         KeptMoment{"quests-15"}, KeptMoment{"quests-20"}, KeptMoment{"complete-city"}),
                         MomentName);

// The stranger's game: a few quests into the first city, half its book, and its end; at the ride's stop, which comes
// back through the second city's arrival and waits at its first line; in the second city on arrival, and a few claims
// in.
INSTANTIATE_TEST_SUITE_P(Guided, KeptMomentReloadPlay,
                         testing::Values(KeptMoment{"guided-early"}, KeptMoment{"guided-mid-city"},
                                         KeptMoment{"guided-city-end"}, KeptMoment{"guided-ride", "Screen/Skip"},
                                         KeptMoment{"guided-arrival"}, KeptMoment{"guided-second-city"}),
                         MomentName);

} // namespace
} // namespace ember::test
