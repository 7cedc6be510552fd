/*
 * Checks when the player's progress reaches the disk, what a failed write leaves behind and what a
 * saved record restores. The fixture clears away the save of the first frame, so a test sees only
 * writes that it causes. Commands change the progress, Step or StepSeconds runs the frames, and
 * the gem count parsed from the file, starting from 100, tells which state was written. The last
 * tests cover loading: values that survive a restart, and parts that are filled in or refused.
 */
#include "base/Files.h"
#include "base/ScopeExit.h"
#include "session/Constants.h"
#include "session/GameLoopHelper.h"
#include "session/commands/CoreCommands.h"
#include "session/commands/SettingsCommands.h"
#include "session/progress/PlayerProgressSaveLocalManager.h"
#include "session/progress/ProgressFile.h"
#include "support/SessionTest.h"
#include "json/JsonHelper.h"

#include <gmock/gmock.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

namespace ember::session {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class Saving : public test::SessionTest {
protected:
    Saving() {
        Step();
        TakeSavedGems();
    }

    static void AddGem() { ApplyItemsDeltaCommand(ItemId::Gem, 1, ItemChangeReason::Cheat).Execute(); }
    static void Lock(bool lock) { GlobalEventManager::Publish(LockPlayerProgressEvent{lock}); }

    // What has been written since the last call, if anything.
    std::optional<int> TakeSavedGems() {
        // A folder standing at this path, as one test puts there, counts as nothing written.
        if (!std::filesystem::is_regular_file(_path))
            return std::nullopt;
        const auto saved = ParsePlayerProgress(ReadFile(_path));
        // Without the removal, the next call could not tell a new write from the old file.
        std::filesystem::remove(_path);
        return saved->ItemsState.GetItemCount(ItemId::Gem);
    }

    // Initialized before the constructor's body runs, which already reads it.
    std::string _path = Constants::GetPlayerProgressPath();
};

TEST_F(Saving, AFramesCommandsCostOneWriteAfterIt) {
    AddGem();
    AddGem();
    EXPECT_EQ(TakeSavedGems(), std::nullopt);
    Step();
    // Both gems arrive in one write: 100 + 2 = 102. The next frame has no change to save and
    // leaves no file.
    EXPECT_EQ(TakeSavedGems(), 102);
    Step();
    EXPECT_EQ(TakeSavedGems(), std::nullopt);
}

TEST_F(Saving, LocksNestAndWriteAtBothEnds) {
    Lock(true);
    // The first lock writes at once, without a frame.
    EXPECT_EQ(TakeSavedGems(), 100);
    Lock(true);
    AddGem();
    Step();
    Lock(false);
    // One of the two locks is still held, so neither the frame before nor this pause may write the
    // new gem.
    _engine->SetPaused(true);
    _engine->SetPaused(false);
    EXPECT_EQ(TakeSavedGems(), std::nullopt);

    Lock(false);
    // The last unlock writes at once: 100 + 1 = 101. That covers the change, so the following
    // frame writes nothing.
    EXPECT_EQ(TakeSavedGems(), 101);
    EXPECT_EQ(_log.Warnings().back(), "Player progress lock changed: 0 => False");
    Step();
    EXPECT_EQ(TakeSavedGems(), std::nullopt);
}

TEST_F(Saving, WhatPauseAndQuitListenersChangeIsWrittenWithoutAnotherFrame) {
    GameLoopHelper::AddOnAppPauseListener([](bool) { AddGem(); });
    // A listener that throws costs neither the gem added before it nor the save that follows the
    // listeners.
    GameLoopHelper::AddOnAppPauseListener([](bool) { throw Error("derailed"); });
    GameLoopHelper::AddOnApplicationQuit(Bind<&AddGem>());
    _engine->SetPaused(true);
    EXPECT_EQ(TakeSavedGems(), 101);
    _engine->Quit();
    EXPECT_EQ(TakeSavedGems(), 102);
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(HasSubstr("derailed")));
}

// The city saves both at the pause and at the quit that follows it; the second has nothing new to write.
TEST_F(Saving, AQuitThatChangesNothingAfterThePauseWritesNothing) {
    GameLoopHelper::AddOnAppPauseListener([](bool) { SetMusicCommand(false).Execute(); });
    GameLoopHelper::AddOnApplicationQuit([] { SetMusicCommand(false).Execute(); });
    _engine->SetPaused(true);
    // Gems stay at 100 here; that there is a value at all shows that the music setting was
    // written.
    EXPECT_EQ(TakeSavedGems(), 100);
    _engine->Quit();
    EXPECT_EQ(TakeSavedGems(), std::nullopt);
}

TEST_F(Saving, AFailedWriteIsTriedAgainAfterADelay) {
    // A folder in the file's place makes the write fail in the real file system.
    std::filesystem::create_directory(_path);
    AddGem();
    StepSeconds(1);
    // Exactly one error after a whole second: the failed write is not repeated in every frame.
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(StartsWith("Can't save PlayerProgress: ")));

    std::filesystem::remove(_path);
    StepSeconds(PlayerProgressSaveLocalManager::RetrySeconds);
    EXPECT_EQ(TakeSavedGems(), 101);
}

// A disk that refuses one step of a write. Every write begins with a fresh count of its pieces.
struct DiskFault {
    const char* name;
    FileWriteStep step;
    int error; // 0 lets the step go ahead
    // Lets half of the first piece through as a success; `error` then meets the piece after it.
    bool firstPieceIsShort;
    // Whether the new content already stands at the final path when the write stops.
    bool isNewFileInPlace;

    // Inject is static and gets no fault passed in, so it finds the current one here.
    static inline const DiskFault* Current = nullptr;
    static inline int Pieces = 0;

    static int Inject(FileWriteStep step, size_t& count) {
        if (step == FileWriteStep::Open)
            Pieces = 0;
        // The order of the conditions matters: the piece is counted on each Write step, even when
        // no short piece is wanted. For "short write, then full", piece 0 is halved and succeeds,
        // and piece 1 gets ENOSPC.
        if (step == FileWriteStep::Write && Pieces++ == 0 && Current->firstPieceIsShort) {
            count = count / 2;
            return 0;
        }
        return step == Current->step ? Current->error : 0;
    }

    // The disk fails so while the returned guard lives, and never beyond the test.
    auto Inflict() const {
        Current = this;
        SetFileWriteFault(&Inject);
        // The deleter frees nothing, as the fault belongs to the caller; it only takes the hook
        // away. The result must be kept in a variable, or the fault ends at once.
        return std::unique_ptr<const DiskFault, void (*)(const DiskFault*)>(
            this, [](const DiskFault*) { SetFileWriteFault(nullptr); });
    }
};

TEST_F(Saving, EveryStepOfAWriteCanFailAndLeavesAFileThatLoads) {
    const DiskFault faults[] = {
        {"open", FileWriteStep::Open, EACCES, false, false},
        {"write", FileWriteStep::Write, EIO, false, false},
        {"disk full", FileWriteStep::Write, ENOSPC, false, false},
        {"short write, then full", FileWriteStep::Write, ENOSPC, true, false},
        {"sync", FileWriteStep::Sync, EIO, false, false},
        {"rename", FileWriteStep::Rename, EXDEV, false, false},
        {"sync of the folder", FileWriteStep::SyncFolder, EIO, false, true},
    };
    // Reads without removing, unlike TakeSavedGems, because the old file has to outlive the failed
    // write.
    const auto savedGems = [&] { return ParsePlayerProgress(ReadFile(_path))->ItemsState.GetItemCount(ItemId::Gem); };
    const auto files = [folder = std::filesystem::path(_path).parent_path()] {
        return std::distance(std::filesystem::directory_iterator(folder), {});
    };
    for (const DiskFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        // A healthy write comes first, so there is an old file to lose. Each round adds two gems:
        // the first has old = 101 and ends at 102.
        AddGem();
        Step();
        const int old = savedGems();
        const auto filesBefore = files();

        {
            const auto failing = fault.Inflict();
            AddGem();
            Step();
        }
        // Syncing the folder comes after the rename, so only that failure already shows the new
        // count.
        EXPECT_EQ(savedGems(), old + (fault.isNewFileInPlace ? 1 : 0));
        EXPECT_THAT(_log.TakeErrors(), ElementsAre(AllOf(StartsWith("Can't save PlayerProgress: "),
                                                         HasSubstr(std::strerror(fault.error)))));
        EXPECT_EQ(files(), filesBefore) << "a temporary file is left";

        // The guard is gone by now, and the retry needs no further change to bring the file up to
        // date.
        StepSeconds(PlayerProgressSaveLocalManager::RetrySeconds);
        EXPECT_EQ(savedGems(), old + 1);
    }
}

TEST_F(Saving, AShortWriteIsCarriedOnToTheEnd) {
    // With error 0 nothing fails, but the first piece is cut in half; a writer that ignored the
    // shortened count would leave a file that does not parse.
    const DiskFault shortOnly{"short", FileWriteStep::Write, 0, true, true};
    {
        const auto failing = shortOnly.Inflict();
        AddGem();
        Step();
    }
    EXPECT_EQ(TakeSavedGems(), 101);
}

TEST_F(Saving, AForbiddenFileIsNeverTouched) {
    GameSession::GetManager<PlayerProgressSaveLocalManager>().ForbidSaving();
    AddGem();
    Step();
    Lock(true);
    Lock(false);
    _engine->Quit();
    // The fixture removed the first file, so an empty result means that the frame, the lock, the
    // unlock and the quit all wrote nothing.
    EXPECT_EQ(TakeSavedGems(), std::nullopt);
}

TEST_F(Saving, TheRecordSurvivesARestart) {
    SetLanguageCommand(Language::RU).Execute();
    SetMusicCommand(false).Execute();
    SetNotificationsEnabledCommand(false).Execute();
    SetConfirmSpendingGemsCommand(true).Execute();
    ChangeProgress([](PlayerProgress& progress) {
        progress.InappsState.AddReferrer({"pack", "bank", "offer", {std::make_shared<RewardItem>(ItemId::Energy, 7)}});
    });
    RestartGame();

    EXPECT_EQ(Progress().Language, Language::RU);
    // The exact text pins the names and order of the keys too. Music, NotificationsEnabled and
    // ConfirmSpendingGems were changed above; the others keep their defaults.
    EXPECT_EQ(JsonHelper::SerializeToStringNoFormatting(Progress().SettingsState),
              R"({"Music":false,"Sound":true,"AutoQuality":true,"LimitFps":false,"NotificationsEnabled":false,)"
              R"("CelsiusTemperature":false,"ConfirmSpendingGems":true,"GraphicsQuality":1})");
    EXPECT_EQ(Required(Progress().InappsState.GetReferrer("pack")).Rewards().at(0)->DebugLabel(), "Energy 7");
    EXPECT_THAT(JsonHelper::SerializeToStringNoFormatting(Progress().ItemsState),
                StartsWith(R"({"_states":[{"_id":"Gem","_count":100,"_infiniteTimeEnd":0})"));
}

// A new player's thermometer reads in Fahrenheit, whatever the desktop's language: only the setting changes it.
TEST_F(Saving, ANewPlayersThermometerIsInFahrenheitWhateverTheDesktopsLanguage) {
    const char* kept = std::getenv("LC_ALL");
    // Copied into a string, since setenv may invalidate the pointer that getenv returned.
    const std::optional<std::string> before = kept ? std::optional<std::string>(kept) : std::nullopt;
    const ScopeExit restore([&] { before ? setenv("LC_ALL", before->c_str(), 1) : unsetenv("LC_ALL"); });
    for (const char* locale : {"ru_RU.UTF-8", "en_GB.UTF-8"}) {
        setenv("LC_ALL", locale, 1);
        EXPECT_FALSE(PlayerProgress("user", "seed").SettingsState.CelsiusTemperature) << locale;
    }
}

TEST_F(Saving, AMissingPartIsANewPlayersUnlessItIsEssential) {
    const auto sparse = ParsePlayerProgress(
        R"({"ItemsState": {}, "CitiesState": {"_states": [{"_id": "city1"}]}, "SettingsState": null})");
    EXPECT_TRUE(sparse->SettingsState.Music);
    EXPECT_EQ(sparse->Language, Language::EN);
    EXPECT_FALSE(IsFromOldClient(*sparse));

    // For an essential part, null is as bad as absence, while the null SettingsState above just
    // gave defaults.
    EXPECT_THROW(ParsePlayerProgress(R"({"CitiesState": {}, "ItemsState": null})"), JsonException);
    EXPECT_THROW(ParsePlayerProgress(R"({"ItemsState": {}})"), JsonException);
    // Every start goes to the current city, so it must have a record.
    EXPECT_THROW(ParsePlayerProgress(R"({"ItemsState": {}, "CitiesState": {}})"), JsonException);
    // An old client's record parses although it has neither ItemsState nor CitiesState, which a
    // newer one may not lack.
    EXPECT_TRUE(IsFromOldClient(*ParsePlayerProgress(R"({"CurrentClientVersion": {"_Minor": 1, "_Build": 0}})")));
}

} // namespace
} // namespace ember::session
