/*
 * Launches the game again and again on a temporary data folder and checks what it reads, repairs,
 * sets aside and writes there. The usual cycle is to prepare files while no game runs, launch,
 * wait for the progress or the city, inspect the live session, quit, and parse the file that was
 * left. Quitting writes the save, so the order of quitting, writing and reading decides what a
 * test sees. Logged errors do not fail a run by themselves; the tests take them from the log and
 * judge them.
 */
#include "base/Files.h"
#include "city/economy/CityState.h"
#include "city/economy/EnergyConfig.h"
#include "city/economy/EnergyManager.h"
#include "city/economy/RunningCities.h"
#include "city/simulation/City.h"
#include "drive/Driver.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Text.h"
#include "foundation/FileStorageUtils.h"
#include "localization/LocalizationManager.h"
#include "session/Configs.h"
#include "session/Constants.h"
#include "session/GameSession.h"
#include "session/GameStateBase.h"
#include "session/commands/CoreCommands.h"
#include "session/progress/PlayerProgress.h"
#include "session/progress/ProgressFile.h"
#include "support/Cutscenes.h"
#include "support/LogCapture.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <climits>
#include <filesystem>

namespace ember::session {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// With its view, its screen and its land, past a start cutscene.
bool IsInCity() {
    // Runs at each poll, so a cutscene that begins while the test waits is skipped too.
    test::SkipCutscenes();
    // Started is asked first, so a wait may begin before the session exists; until then state is
    // null and the answer is false. A city still being entered does not count either.
    const GameStateBase* state = GameSession::Started() ? GameSession::CurrentState() : nullptr;
    return state && state->IsCity() && state->Status() == GameStateBase::StateStatus::Entered;
}

// Holds one game at a time. The files outlive it, so another launch on the same _data continues
// with whatever the previous run or the test has written there.
class StartUpTest : public testing::Test {
protected:
    // Consent is stored beforehand; otherwise the start would stop at the consent popup, and the
    // progress that Start waits for would not come.
    StartUpTest() { _data.Write("preferences.json", R"({"gdpr_accepted": 1})"); }

    // The clock is absolute: utcMilliseconds is the moment itself and not a shift from the
    // previous run. The folder _content stands before the game's own content, so a file written
    // there is taken instead of the one with the same path, as with the broken model and the
    // broken configuration.
    void Launch(std::optional<Language> language = {}, int64_t utcMilliseconds = ManualClock::DefaultStart) {
        // The previous game quits, and so saves, before the next one opens the same folder.
        _game.reset();
        _game.emplace(drive::DriverSetup{.contentFolders = {_content.Path(), "content"},
                                         .dataFolder = _data.Path(),
                                         .utcMilliseconds = utcMilliseconds,
                                         .language = language,
                                         .failOnLoggedErrors = false});
    }

    // Returns once the progress is loaded, which is earlier than the city; a test that needs the
    // city waits for it separately. A start that is meant to fail uses Launch, since this wait
    // would have nothing to end on.
    void Start(int64_t utcMilliseconds = ManualClock::DefaultStart) {
        Launch({}, utcMilliseconds);
        _game->WaitUntil(&GameSession::HasPlayerProgress, "the progress");
    }

    // Leaves the file of a player with 777 gems, as `change` has altered it.
    void SaveGame(const std::function<void(PlayerProgress&)>& change) {
        Start();
        // The command takes a difference, so it is computed from what the player has: 100 gems get
        // 677 more, and 777 get none.
        ApplyItemsDeltaCommand(ItemId::Gem, 777 - Gems(), ItemChangeReason::Cheat).Execute();
        // The record is read back from the file, so the game has to quit first. One still running
        // would also save over the altered file.
        _game.reset();
        const auto progress = ParsePlayerProgress(*FileStorageUtils::LoadTextFile(File()));
        change(*progress);
        _data.Write("PlayerProgress", SerializePlayerProgress(*progress));
    }

    // The suffix brings its own dot, as in File(".old").
    std::string File(const std::string& suffix = {}) const { return _data.Path() + "/PlayerProgress" + suffix; }
    static IPlayerProgress& Progress() { return GameSession::GetPlayerProgress(); }
    static int Gems() { return Progress().ItemsState.GetItemCount(ItemId::Gem); }

    test::LogCapture _log;
    test::TemporaryFolder _content;
    test::TemporaryFolder _data;
    // Declared last and so destroyed first: the game makes its final save while the folders and
    // the log still exist.
    std::optional<drive::Driver> _game;
};

TEST_F(StartUpTest, ANewPlayerIsSavedAtOnceAndIsTheSameNextTime) {
    Start();
    EXPECT_TRUE(fs::exists(File()));
    EXPECT_EQ(Progress().UserId, GetPlatform().DeviceId());
    EXPECT_EQ(Progress().InitialClientVersion, Constants::ClientVersion());
    // Copied out before the absence, because Progress() shows the later session afterwards.
    const int gems = Gems();
    const int64_t firstSession = Progress().CurrentSessionTimeStamp;
    const std::string seed = Progress().UserSeed;
    EXPECT_GT(gems, 0);

    _game->Away(3600);
    _game->WaitUntil(&GameSession::HasPlayerProgress, "the progress");
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(Progress().UserSeed, seed);
    EXPECT_EQ(Progress().PreviousSessionTimeStamp, firstSession);
    // These time stamps are in seconds, like the absence, so an hour adds at least 3600.
    EXPECT_GE(Progress().CurrentSessionTimeStamp, firstSession + 3600);
    EXPECT_EQ(GetPlatform().Crash().Metadata("user_global_seed"), seed);
}

TEST_F(StartUpTest, QuittingKeepsTheLastTick) {
    Start();
    // The progress comes before the city. Find gives null until the city runs, and Get is called
    // only after that.
    _game->WaitUntil(
        [] {
            test::SkipCutscenes();
            return GameSession::GetManager<city::RunningCities>().Find("city1") != nullptr;
        },
        "the city");
    _game->Wait(20);
    // Read with no step of the game between it and the quit, so the saved tick must be equal and
    // not merely close.
    const int64_t ticks = GameSession::GetManager<city::RunningCities>().Get("city1").GetState().Ticks;
    // Shows that the city has moved on; otherwise a save made at the start would pass the
    // comparison below.
    ASSERT_GT(ticks, city::City::InitialTicks + 20);
    _game.reset();
    const auto saved = ParsePlayerProgress(*FileStorageUtils::LoadTextFile(File()));
    EXPECT_EQ(Required(saved->CitiesState.GetCityState("city1")).State().Ticks, ticks);
}

TEST_F(StartUpTest, ConsentIsAskedOnceAndKeptOnlyOnceItsPopupHasGone) {
    // Looks at the file and not at the running game's preferences. The text is matched literally,
    // with one space after the colon.
    const auto accepted = [this] {
        return ReadFile(_data.Path() + "/preferences.json").find(R"("gdpr_accepted": 1)") != std::string::npos;
    };
    // Takes back the consent that the fixture stored.
    _data.Write("preferences.json", "{}");
    Launch();
    _game->Await("GDPRUI/Ok");
    // Gives a start that ignored the popup time to load the progress, which must still be absent.
    _game->Wait(1);
    EXPECT_FALSE(GameSession::HasPlayerProgress());
    _game->Tap("GDPRUI/Ok");
    // The tap has only begun to close the popup, so nothing may be stored yet. The file is checked
    // after the progress has come and the game has quit.
    EXPECT_FALSE(GetPlatform().Prefs().HasKey("gdpr_accepted")) << "before the popup has gone";
    _game->WaitUntil(&GameSession::HasPlayerProgress, "the progress");
    _game.reset();
    EXPECT_TRUE(accepted());

    // Any stored value counts, even 0.
    for (const std::string_view stored : {"", R"({"gdpr_accepted": 0})"}) {
        if (!stored.empty())
            _data.Write("preferences.json", stored);
        // Set at whichever poll sees the popup. The comma in the wait's condition looks for the
        // popup first and then yields HasPlayerProgress alone as the answer.
        bool asked = false;
        Launch();
        _game->WaitUntil([&] { return (asked |= _game->IsVisible("GDPRUI")), GameSession::HasPlayerProgress(); },
                         "the progress");
        EXPECT_FALSE(asked) << stored;
    }
}

TEST_F(StartUpTest, AClockMovedBackOrYearsOnDoesNoHarm) {
    constexpr int64_t Day = 86'400'000;
    Start();
    _game->Wait(5);
    const int gems = Gems();
    const int energy = Progress().ItemsState.GetItemCount(ItemId::Energy);
    // Shifts count from the default start, so the third launch comes 1826 days before the second:
    // five years of 365 days and one day more. The save it reads carries times from that future.
    for (const int64_t shift : {-Day, 5 * 365 * Day, -Day}) {
        SCOPED_TRACE(shift);
        Start(ManualClock::DefaultStart + shift);
        _game->Wait(5);
        EXPECT_THAT(_log.TakeErrors(), testing::IsEmpty());
        EXPECT_EQ(Gems(), gems);
        EXPECT_EQ(Progress().ItemsState.GetItemCount(ItemId::Energy), energy);
        EXPECT_TRUE(Progress().CitiesState.GetCurrentCityState()) << "the city is kept";
    }
    _game.reset();
    // The game has quit, so its last save is among these files. The plain name PlayerProgress has
    // no dot after it and passes; a copy with a suffix would not.
    for (const fs::directory_entry& entry : fs::directory_iterator(_data.Path()))
        EXPECT_THAT(entry.path().filename().string(), testing::Not(StartsWith("PlayerProgress."))) << "set aside";
}

TEST_F(StartUpTest, AClockMovedBackGivesNoEnergyUntilItHasCaughtUp) {
    constexpr int64_t Day = 86'400'000;
    Start();
    // In seconds, as Wait takes them, while the configuration has milliseconds.
    const double interval = GameSession::GetConfigs().GetEnergyConfig().GenerationIntervalMs() / 1000.0;
    // Brings the energy to exactly 10, whatever the player began with; the check for 11 counts
    // from here.
    ApplyItemsDeltaCommand(ItemId::Energy, 10 - Progress().ItemsState.GetItemCount(ItemId::Energy),
                           ItemChangeReason::Cheat)
        .Execute();
    _game->Wait(1);
    // The moment from which the next unit is counted. It must survive the step back unchanged:
    // moved back with the clock, it would give that unit a day too early.
    const int64_t waitingSince = Progress().EnergyState.LastEnergyGenerationTime;
    Start(ManualClock::DefaultStart - Day);
    // Long enough for a unit if the wait were counted anew from the earlier clock.
    _game->Wait(interval + 2);
    EXPECT_EQ(Progress().ItemsState.GetItemCount(ItemId::Energy), 10);
    EXPECT_EQ(Progress().EnergyState.LastEnergyGenerationTime, waitingSince)
        << "the wait still counts from the old time";
    // By now the clock stands near DefaultStart - Day + interval + 2 s, and the unit is due near
    // DefaultStart + interval, so a little under a day remains.
    EXPECT_GT(GameSession::GetManager<city::EnergyManager>().Model().State().Value().RemainTime, interval * 1000)
        << "the wait shown is longer than an interval";
    // One interval after the first start. The extra second of waiting makes up for the moment by
    // which the count began later, so just one unit is due.
    Start(ManualClock::DefaultStart + static_cast<int64_t>(interval * 1000));
    _game->Wait(1);
    EXPECT_EQ(Progress().ItemsState.GetItemCount(ItemId::Energy), 11);
}

// Unless told otherwise, a kept game goes on from the moment at which it was kept, the last tick of its city, and a new
// or unreadable one starts at the fixed moment.
TEST_F(StartUpTest, AKeptGameStartsAtTheMomentItWasKept) {
    // The driver is a temporary and ends once its time has been read, so the files can be
    // rewritten between two calls. It gets no utcMilliseconds, which leaves the choice of the
    // moment to the driver.
    const auto at = [&] {
        return drive::Driver({.contentFolders = {"content"}, .dataFolder = _data.Path(), .failOnLoggedErrors = false})
            .UtcMilliseconds();
    };
    EXPECT_EQ(at(), ManualClock::DefaultStart) << "no save";
    _data.CopyFrom("tests/play/complete-city.data");
    const auto kept = ParsePlayerProgress(*FileStorageUtils::LoadTextFile(File()));
    const int64_t lastTick = Required(kept->CitiesState.GetCurrentCityState()).State().Timestamp;
    // Makes sure that the city's tick is the later of the two times, so that the next check cannot
    // pass with the energy's time.
    ASSERT_GT(lastTick, kept->EnergyState.LastEnergyGenerationTime);
    EXPECT_EQ(at(), lastTick);
    // Now the energy's time is later by 1000 ms and the start must follow it: the later of the two
    // counts.
    kept->EnergyState.LastEnergyGenerationTime = lastTick + 1000;
    _data.Write("PlayerProgress", SerializePlayerProgress(*kept));
    EXPECT_EQ(at(), lastTick + 1000) << "the last unit of energy came later";
    _data.Write("PlayerProgress", "{");
    EXPECT_EQ(at(), ManualClock::DefaultStart) << "an unreadable save";
}

TEST_F(StartUpTest, ASaveIsMigratedOnlyUpwards) {
    // A save from 0.1.1 is raised to the client's version, while one from 9.0 stays at 9.0 and is
    // not lowered.
    const std::pair<Version, Version> cases[] = {{{0, 1, 1}, Constants::ClientVersion()}, {{9, 0}, {9, 0}}};
    for (const auto& [stored, expected] : cases) {
        // The current version is the one that migration raises; the initial one must come through
        // unchanged, as InstallVersion shows.
        SaveGame([&](PlayerProgress& save) { save.InitialClientVersion = save.CurrentClientVersion = stored; });
        Start();
        EXPECT_EQ(Progress().CurrentClientVersion, expected);
        // Proves that the record was carried over and not begun anew.
        EXPECT_EQ(Gems(), 777);
        EXPECT_EQ(GetPlatform().Crash().Metadata("InstallVersion"), stored.ToString());
    }
}

TEST_F(StartUpTest, AnOldClientsSaveIsCopiedAndKeepsOnlyIdentityAndSettings) {
    // Version 0.1.0 is too old to be migrated, while 0.1.1 in the test above is not. Such a save
    // passes a few fields on to a new record. UserId and AutoQuality are changed here as well, to
    // show that they are not among them.
    SaveGame([](PlayerProgress& save) {
        save.CurrentClientVersion = {0, 1, 0};
        save.UserId = "old";
        save.UserSeed = "42";
        save.RegDate = 1000;
        save.Language = Language::RU;
        save.SettingsState.Music = false;
        save.SettingsState.AutoQuality = false;
    });
    // Taken before the start, which replaces PlayerProgress; the copy must equal this text byte
    // for byte.
    const std::string old = ReadFile(File());
    Start();
    EXPECT_EQ(ReadFile(File(".old")), old);
    EXPECT_NE(Gems(), 777);
    EXPECT_NE(Progress().UserId, "old");
    EXPECT_EQ(Progress().UserSeed, "42");
    EXPECT_EQ(Progress().RegDate, 1000);
    EXPECT_EQ(Progress().Language, Language::RU);
    // Comes from the old save's CurrentClientVersion, the one version that was changed above.
    EXPECT_EQ(Progress().InitialClientVersion, (Version{0, 1, 0}));
    EXPECT_FALSE(Progress().SettingsState.Music);
    EXPECT_TRUE(Progress().SettingsState.AutoQuality);
}

// A save written by the last version of the game, with the first lumber camp built and no quest, land or tutorial in
// it. Later versions must load it.
std::string KeptSave() {
    // The path is relative, so the tests must run from the folder that holds tests and content.
    return ReadFile("tests/app/saves/PlayerProgress-0.2.0");
}

// Changes the first match, in a copy of the text. A match may end inside a longer number: "Level":
// 1 also fits the start of "Level": 12, whereas the comma in "Skin": 1, pins the whole value.
std::string Replaced(std::string text, std::string_view what, std::string_view with) {
    const size_t at = text.find(what);
    // Without this, a kept save with other contents would turn a damaged case into an intact one
    // unnoticed.
    if (at == std::string::npos)
        throw Error("The kept save has no {}", what);
    return text.replace(at, what.size(), with);
}

// Every save kept in the folder, whichever version wrote it, loads with its items, its player and its cities.
TEST_F(StartUpTest, TheSavesOfEarlierVersionsLoad) {
    for (const fs::directory_entry& kept : fs::directory_iterator("tests/app/saves")) {
        SCOPED_TRACE(kept.path().native());
        // Quits before the folder is emptied, as the final save would otherwise put the previous
        // round's file back.
        _game.reset();
        for (const fs::directory_entry& entry : fs::directory_iterator(_data.Path()))
            fs::remove_all(entry);
        // The consent went with the other files.
        _data.Write("preferences.json", R"({"gdpr_accepted": 1})");
        const std::string text = ReadFile(kept.path());
        // Parsed apart from the game, this record is the measure both for the running session and
        // for what it saves.
        const auto expected = ParsePlayerProgress(text);
        _data.Write("PlayerProgress", text);
        Start();
        _game->Wait(2);
        EXPECT_THAT(_log.TakeErrors(), testing::IsEmpty());
        EXPECT_EQ(Progress().UserId, expected->UserId);
        EXPECT_EQ(Gems(), expected->ItemsState.GetItemCount(ItemId::Gem));
        _game.reset();

        const auto loaded = ParsePlayerProgress(ReadFile(File()));
        for (const auto& city : expected->CitiesState.States()) {
            const city::CityState& now = Required(loaded->CitiesState.GetCityState(city->ID()));
            // At least and not equal, because the city runs on during the wait.
            EXPECT_GE(now.State().Ticks, city->State().Ticks) << city->ID();
            // Buildings are compared by position, so the sizes must agree before one index runs
            // over both lists.
            ASSERT_EQ(now.State().Buildings.size(), city->State().Buildings.size()) << city->ID();
            for (size_t i = 0; i < now.State().Buildings.size(); ++i)
                EXPECT_GE(now.State().Buildings[i].Level, city->State().Buildings[i].Level)
                    << now.State().Buildings[i].Identifier;
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(_data.Path()))
            EXPECT_THAT(entry.path().filename().string(), testing::Not(StartsWith("PlayerProgress."))) << "set aside";
    }
}

// The last version knew no quests and no land round the city. Its city goes on as it was, and the game saves what
// this version adds to it: the quests of the first board in their slots, and the land's opened fog.
TEST_F(StartUpTest, TheLastVersionsCityStaysWholeAndGainsTheQuestsAndTheLand) {
    // The references old and now point into before and after, which therefore have to live to the
    // end of the test.
    const auto before = ParsePlayerProgress(KeptSave());
    const city::CityState& old = Required(before->CitiesState.GetCityState("city1"));
    // The save has to begin without quests and land, or finding them at the end would prove
    // nothing.
    ASSERT_TRUE(old.GetQuestsState().Slots.empty());
    ASSERT_TRUE(old.GetAdventureState().UnlockedFogZones().empty());
    _data.Write("PlayerProgress", KeptSave());
    Start();
    _game->WaitUntil(
        [] {
            test::SkipCutscenes();
            return GameSession::GetManager<city::RunningCities>().Find("city1") != nullptr;
        },
        "the city");
    _game->Wait(3);
    EXPECT_THAT(_log.TakeErrors(), testing::IsEmpty());
    _game.reset();

    const auto after = ParsePlayerProgress(ReadFile(File()));
    EXPECT_EQ(after->CurrentClientVersion, Constants::ClientVersion());
    EXPECT_EQ(after->UserId, before->UserId);
    const city::CityState& now = Required(after->CitiesState.GetCityState("city1"));
    // Keeps the order of the city's list, so equality also demands that no building was added,
    // lost or moved.
    const auto levels = [](const city::CityState& city) {
        std::vector<std::pair<std::string, int>> all;
        for (const city::Building::State& building : city.State().Buildings)
            all.emplace_back(building.Identifier, building.Level);
        return all;
    };
    EXPECT_EQ(levels(now), levels(old));
    EXPECT_EQ(now.State().Citizens.size(), old.State().Citizens.size());
    EXPECT_GT(now.State().Ticks, old.State().Ticks);
    EXPECT_FALSE(now.GetQuestsState().Slots.empty());
    EXPECT_FALSE(now.GetAdventureState().UnlockedFogZones().empty());
}

TEST_F(StartUpTest, EveryDamagedSaveIsKeptBesideTheNewOne) {
    // One damaged save and what the start must do about it: the suffix under which the text is set
    // aside, and how the first logged error begins.
    struct Damage {
        std::string text;
        const char* keptAs;
        const char* error;
        bool onlyTheCity = false; // the rest of the record stays, and the copy is a warning
    };
    const std::string save = KeptSave();
    // The whole record is given up for broken JSON, for a wrong type, for a number that does not
    // fit such as 1e40, for language 99 and for the current city city9. A bad value inside the
    // city costs the city alone.
    constexpr const char* Unparsed = "Can't parse PlayerProgress: ";
    // The order matters. The folder is not emptied between cases, so the second unreadable save
    // becomes .unreadable-2, and a case put in the middle shifts the suffixes after it. The two
    // kinds count apart: the first .unrestorable has no number even after ten unreadable ones. One
    // text is given its length, 18, because it contains zero bytes, at which a plain literal would
    // end.
    const Damage cases[] = {
        {"{\"UserId\": ", ".unreadable", Unparsed},
        {"", ".unreadable-2", Unparsed},
        {save.substr(0, save.size() / 2), ".unreadable-3", Unparsed},
        {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18), ".unreadable-4", Unparsed},
        {Replaced(save, R"("_count": 100)", R"("_count": "a hundred")"), ".unreadable-5", Unparsed},
        {Replaced(save, R"("_count": 100)", R"("_count": 1e40)"), ".unreadable-6", Unparsed},
        {Replaced(save, R"("Language": 1)", R"("Language": 99)"), ".unreadable-7", Unparsed},
        {"[1, 2, 3]", ".unreadable-8", Unparsed},
        {R"({"ItemsState": [], "CitiesState": {}})", ".unreadable-9", Unparsed},
        {Replaced(save, R"("_currentCityId": "city1")", R"("_currentCityId": "city9")"), ".unreadable-10", Unparsed},
        // Only the city is lost, and the rest of the record stays.
        {Replaced(save, R"("Level": 1)", R"("Level": -8)"), ".unrestorable", "Failed to load city state!", true},
        {Replaced(save, R"("Skin": 1,)", R"("Skin": -1,)"), ".unrestorable-2", "Failed to load city state!", true},
        {Replaced(save, R"("Skin": 2,)", R"("Skin": -2147483648,)"), ".unrestorable-3", "Failed to load city state!",
         true},
        {Replaced(save, R"("Name": 35)", R"("Name": 50)"), ".unrestorable-4", "Failed to load city state!", true},
    };
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.keptAs);
        // The running game would save over the damaged text when it quits, so it has to go first.
        _game.reset();
        _data.Write("PlayerProgress", damage.text);
        Start();
        // The city must run in each case, whether the whole record or the city alone is begun
        // anew.
        _game->WaitUntil(
            [] {
                test::SkipCutscenes();
                return GameSession::GetManager<city::RunningCities>().Find("city1") != nullptr;
            },
            "the city");
        _game->Wait(1);
        const std::vector<std::string> errors = _log.TakeErrors();
        // The next line calls front(), which needs at least one error.
        ASSERT_FALSE(errors.empty());
        EXPECT_THAT(errors.front(), StartsWith(damage.error));
        // Where the copy is reported depends on the loss: among the errors if the whole record was
        // given up, among the warnings if only the city was. Either message names the full path.
        EXPECT_THAT(damage.onlyTheCity ? _log.Warnings() : errors, testing::Contains(HasSubstr(File(damage.keptAs))));
        // As it was read, and not as this run saved it again.
        EXPECT_TRUE(ReadFile(File(damage.keptAs)) == damage.text);
        // Holds for both kinds: a new record begins with gems, and one that lost its city keeps
        // its own.
        EXPECT_GT(Gems(), 0);
    }
}

// A time on the land that no clock could have written is mended where it is read: the bridge's process ends at once
// without finishing the bridge, which still asks its price, and a cache starts again, empty. The game plays on and
// the file is kept as it was read.
TEST_F(StartUpTest, ALandTimeThatNoClockCouldHaveWrittenFinishesNothingAndTheFileIsKept) {
    constexpr int Bridge = 105;
    constexpr int Cache = 181338;
    // Both overflow when subtracted from a present-day time, as now - INT64_MIN lies beyond
    // INT64_MAX. They differ in that the second can be negated, which gives INT64_MAX.
    for (const int64_t impossible : {INT64_MIN, INT64_MIN + 1}) {
        SCOPED_TRACE(impossible);
        _game.reset();
        // Emptied so that the copy is called .unrestorable in both rounds; one left from the first
        // round would make the second .unrestorable-2.
        for (const fs::directory_entry& entry : fs::directory_iterator(_data.Path()))
            fs::remove_all(entry);
        _data.CopyFrom(test::TutorialDoneGame);
        const auto progress = ParsePlayerProgress(*FileStorageUtils::LoadTextFile(File()));
        // A reference into progress, so the changes below become part of the text serialized from
        // it.
        adventure::AdventureState& land = Required(progress->CitiesState.GetCityState("city1")).GetAdventureState();
        land.GetEntityProcessState().AddProcess({Bridge, "Bridge_state_1", "bridge", impossible});
        // The copied game must already hold this cache, because the next line uses the result of
        // GetItem at once.
        ASSERT_TRUE(land.GetResourceGeneratorsState().TryGetItem(Cache));
        land.GetResourceGeneratorsState().GetItem(Cache)->Start(impossible);
        // Kept for the last check: the copy must equal this text, in which the impossible times
        // still stand.
        const std::string save = SerializePlayerProgress(*progress);
        _data.Write("PlayerProgress", save);

        Start();
        _game->WaitUntil(&IsInCity, "the city");
        _game->Wait(3);
        adventure::AdventureState& played = Required(Progress().CitiesState.GetCityState("city1")).GetAdventureState();
        EXPECT_TRUE(played.GetEntityProcessState().Processes().empty());
        // An ended process could also mean a finished bridge; the removed and added entities tell
        // the two apart.
        EXPECT_FALSE(played.RemovedEntities().contains(Bridge));
        EXPECT_TRUE(played.AddedEntities().empty()) << "the bridge was not mended";
        const int64_t now = GameSession::GetManager<city::RunningCities>().Get("city1").Time().Timestamp;
        // Times are in milliseconds. The cache started again on loading, some three seconds of
        // waiting ago, which is well within the ten seconds allowed.
        EXPECT_GT(played.GetResourceGeneratorsState().TryGetItem(Cache)->StartTime(), now - 10'000);
        // Mending a time is not logged as an error, although the file is set aside.
        EXPECT_THAT(_log.TakeErrors(), testing::IsEmpty());
        EXPECT_TRUE(ReadFile(File(".unrestorable")) == save);
    }
}

// The kept save's lumber camp is built, and a new city's is not, so a broken model of the built camp stops only the
// saved city. Any such failure would recur at every launch.
TEST_F(StartUpTest, ASavedCityThatFailsToStartIsKeptAsideAndBegunAnew) {
    _content.Write("Models/Buildings/LumberCamp/Level1.model", "{");
    const std::string save = KeptSave();
    _data.Write("PlayerProgress", save);
    // Serves as the condition of the wait, where null means not yet, and afterwards as the way to
    // the running city.
    const auto city = [] {
        test::SkipCutscenes();
        return GameSession::GetManager<city::RunningCities>().Find("city1");
    };
    // The first launch sets the save aside and begins the city anew, and it quits and saves when
    // the second starts. The second reads that new city, logs no error and makes no further copy,
    // although the broken model is still there.
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch);
        Start();
        _game->WaitUntil(city, "the city");
        _game->Wait(1);
        const auto& buildings = city()->GetState().Buildings;
        const auto camp = std::ranges::find(buildings, "Buildings/LumberCamp", &city::Building::State::Identifier);
        ASSERT_NE(camp, buildings.end());
        EXPECT_EQ(camp->Level, 0) << "begun anew";
        EXPECT_EQ(Gems(), 100) << "the rest of the record stays";
        const std::vector<std::string> errors = _log.TakeErrors();
        if (launch == 0)
            EXPECT_THAT(errors, testing::Contains(StartsWith("Failed to start the saved city city1!")));
        else
            EXPECT_THAT(errors, testing::IsEmpty());
    }
    EXPECT_EQ(ReadFile(File(".unrestorable")), save);
    EXPECT_FALSE(fs::exists(File(".unrestorable-2")));
}

TEST_F(StartUpTest, ASaveThatCannotBeMovedAsideIsNotSavedOver) {
    // Even the superuser cannot make a path longer than this.
    constexpr size_t LongestPath = 4095;
    // The folder's path grows to 4070 characters: sizeof counts the terminator, so 4095 - 26 + 1.
    // With /PlayerProgress it has 4085 and can be opened, while /PlayerProgress.unreadable makes
    // it 4096, one too many, so the move must fail.
    std::string folder = _data.Path();
    // A slash goes in at multiples of 100 characters, since a single name in a path has a much
    // lower limit than the path, and it is kept from being the last character.
    for (const size_t length = LongestPath - sizeof "/PlayerProgress.unreadabl" + 1; folder.size() < length;)
        folder += folder.size() % 100 == 0 && folder.size() + 1 < length ? '/' : 'x';
    fs::create_directories(folder);
    fs::copy_file(_data.Path() + "/preferences.json", folder + "/preferences.json");
    // Written under a short path and then renamed, since the deep one leaves only 10 characters
    // (4095 - 4085) for a longer temporary name beside the target.
    WriteFileAtomically(_data.Path() + "/broken", "{");
    fs::rename(_data.Path() + "/broken", folder + "/PlayerProgress");

    // Launch would use _data, so this driver is set up by hand with the deep folder.
    _game.emplace(drive::DriverSetup{.contentFolders = {"content"}, .dataFolder = folder, .failOnLoggedErrors = false});
    _game->Wait(3);
    EXPECT_TRUE(GameSession::HasPlayerProgress());
    // Quitting is the last occasion to save over the file, so the file is checked after it.
    _game.reset();
    EXPECT_THAT(_log.TakeErrors(), testing::Contains(HasSubstr("will not be saved")));
    EXPECT_EQ(ReadFile(folder + "/PlayerProgress"), "{");
}

TEST_F(StartUpTest, ABrokenConfigurationStopsTheStartBeforeAnythingIsSaved) {
    _content.Write("Configs/MainConfig.json", R"({"$type": "MainConfig", "typo": 1})");
    // Not Start, which would wait for a progress that does not come.
    Launch();
    _game->Wait(3);
    // ElementsAre demands exactly one error, so the start must stop there and not go on to log
    // what follows from it.
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(HasSubstr("Configs/MainConfig.json: typo")));
    EXPECT_EQ(GameSession::CurrentState()->Status(), GameStateBase::StateStatus::Entering);
    // The player has to see the same message on the screen, and the game must still be running to
    // look for it.
    const auto reason = Scenes().FindObject("Failure/Reason")->GetComponent<Text>();
    EXPECT_THAT(reason->GetText(), HasSubstr("Configs/MainConfig.json: typo"));
    EXPECT_TRUE(reason->IsActiveAndEnabled());
    // Quitting normally saves; after a failed start it must not leave a file either.
    _game.reset();
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(StartUpTest, TheChosenLanguageIsLoadedAndKept) {
    // The order counts: the first launch chooses Russian, and the second chooses nothing and must
    // find that choice in the data folder.
    for (const std::optional<Language> choice : {std::optional(Language::RU), std::optional<Language>()}) {
        Launch(choice);
        _game->Wait(1);
        EXPECT_EQ(localization::LocalizationManager::Instance().GetText("cancel"), "Отмена");
    }
}

} // namespace
} // namespace ember::session
