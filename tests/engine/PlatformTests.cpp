/*
 * Checks what the platform layer keeps and reports when things go wrong: preferences on disk,
 * crash metadata and frame timing. The preference tests write to a temporary folder, then open the
 * same path with a new object, so they see what reached the file and not what is in memory.
 * Failures are made on purpose with damaged text, a missing folder or a write fault, and the
 * captured log shows what was reported.
 */
#include "base/Files.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/platform/FrameLimiter.h"
#include "support/LogCapture.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <atomic>
#include <cerrno>
#include <filesystem>

#include <sys/stat.h>

namespace ember {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(Preferences, SavedValuesAndTheDeviceIdSurviveARestart) {
    const test::TemporaryFolder folder;
    HeadlessPlatform first(folder.Path());
    const std::string deviceId = first.DeviceId();
    first.Prefs().SetInt("zero", 0);
    first.Prefs().SetString("text", "\"Уголь\"\n");
    first.Prefs().SetInt("gone", 1);
    first.Prefs().Save();
    // The key is already in the file from the first save, so the second one has to remove it
    // there.
    first.Prefs().DeleteKey("gone");
    first.Prefs().Save();

    HeadlessPlatform second(folder.Path());
    // The default 7 differs from the stored 0, so a value that was lost would show. Asking for a
    // text as a number gives the default as well.
    EXPECT_EQ(second.Prefs().GetInt("zero", 7), 0);
    EXPECT_EQ(second.Prefs().GetString("text"), "\"Уголь\"\n");
    EXPECT_EQ(second.Prefs().GetInt("text", 7), 7);
    EXPECT_FALSE(second.Prefs().HasKey("gone"));
    EXPECT_EQ(second.DeviceId(), deviceId);
    EXPECT_NE(HeadlessPlatform("").DeviceId(), deviceId);
}

// Its bytes are kept aside, as a damaged save's are, and what is saved next does not replace them.
TEST(Preferences, ADamagedFileIsReportedKeptAsideAndCountsAsEmpty) {
    test::LogCapture log;
    const test::TemporaryFolder folder;
    const std::string path = folder.Path() + "/prefs";
    // A cut-off object, a list where an object is needed, and binary data. The length 8 is given
    // because the zero bytes would otherwise end the string early.
    const std::string texts[] = {"{\"a\": 1,", "[1]", std::string("\x89PNG\r\n\0\0", 8)};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        folder.Write("prefs", text);
        Preferences preferences(path);
        EXPECT_FALSE(preferences.HasKey("a"));
        preferences.SetInt("b", 1);
        preferences.Save();
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Cannot read the preferences"), HasSubstr(".unreadable")));
        EXPECT_EQ(Preferences(path).GetInt("b"), 1);
    }
    // Copies from earlier turns stay in place, so later ones get a number and each text survives.
    EXPECT_EQ(ReadFile(path + ".unreadable"), texts[0]);
    EXPECT_EQ(ReadFile(path + ".unreadable-2"), texts[1]);
    EXPECT_EQ(ReadFile(path + ".unreadable-3"), texts[2]);
}

// What is not read as written would be lost by the next save: a number out of range, or bytes past the end. The file
// is copied aside first, byte for byte, and the rest of it is read; a sound file is not copied.
TEST(Preferences, AFileNotReadAsWrittenIsCopiedAsideBeforeItIsSavedOver) {
    test::LogCapture log;
    const test::TemporaryFolder folder;
    const std::string path = folder.Path() + "/prefs";
    const struct {
        std::string text;
        int kept;
    } cases[] = {
        {R"({"gdpr_accepted": -2147483649, "kept": 1})", 1},
        {std::string("{\"kept\": 2}\n\0\0\0", 15), 2},
        {R"({"kept": 3, "half": 0.5})", 3},
        {"{\"kept\": 4}\n", 4},
    };
    for (const auto& [text, kept] : cases) {
        SCOPED_TRACE(kept);
        // Clears the copy from the case before, which would otherwise push the next one to a
        // numbered name.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            std::filesystem::remove(entry);
        folder.Write("prefs", text);
        Preferences preferences(path);
        EXPECT_EQ(preferences.GetInt("kept"), kept);
        EXPECT_FALSE(preferences.HasKey("gdpr_accepted"));
        preferences.SetInt("gdpr_accepted", 1);
        preferences.Save();
        EXPECT_EQ(Preferences(path).GetInt("gdpr_accepted"), 1);
        if (kept < 4)
            EXPECT_TRUE(ReadFile(path + ".unreadable") == text);
        else
            EXPECT_FALSE(std::filesystem::exists(path + ".unreadable"));
    }
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
}

TEST(Preferences, AFailedSaveIsTriedAgain) {
    test::LogCapture log;
    const test::TemporaryFolder folder;
    const std::string missing = folder.Path() + "/missing";
    Preferences preferences(missing + "/prefs");
    preferences.SetInt("a", 1);
    preferences.Save();
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Cannot save the preferences")));

    ASSERT_EQ(mkdir(missing.c_str(), 0700), 0);
    // No value is set in between, so the failed save must have left the change marked as unsaved.
    preferences.Save();
    EXPECT_EQ(Preferences(missing + "/prefs").GetInt("a"), 1);
}

// The frame does not wait for these: a worker writes them, newest values last, and `Save` waits for it.
TEST(Preferences, SavesOnAWorkerKeepTheirOrderAndAFailedOneIsTriedAgain) {
    test::LogCapture log;
    const test::TemporaryFolder folder;
    const std::string path = folder.Path() + "/prefs";
    {
        // The block ends the object's life before the file is read, so its destructor has to see
        // the last queued write through.
        Preferences preferences(path);
        for (int value = 0; value < 40; ++value) {
            preferences.SetInt("a", value);
            preferences.SaveSoon();
        }
    }
    EXPECT_EQ(Preferences(path).GetInt("a"), 39);

    // Static, so that the lambda can use it without a capture. It is set to 0 apart from that
    // because a repeated run in the same process would keep the old count.
    static std::atomic<int> opens;
    opens = 0;
    // Only the first attempt to open a file fails, with EIO. The worker meets that failure, and
    // Save then has to write the value again.
    SetFileWriteFault(
        [](FileWriteStep step, size_t&) { return step == FileWriteStep::Open && opens++ == 0 ? EIO : 0; });
    Preferences preferences(path);
    preferences.SetInt("a", 40);
    preferences.SaveSoon();
    preferences.Save();
    SetFileWriteFault(nullptr);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Cannot save the preferences")));
    EXPECT_EQ(Preferences(path).GetInt("a"), 40);
}

TEST(CrashReportDeathTest, ACrashPrintsTheLatestMetadata) {
    // This style starts the test program anew for the child process instead of only forking it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto crash = [] {
        CrashReport report;
        report.SetMetadata("current_ui", "Settings");
        report.PrintOnCrash();
        // Set after PrintOnCrash, so the report must read the metadata at the time of the crash.
        report.SetMetadata("current_ui", "Shop");
        std::abort();
    };
    EXPECT_DEATH(crash(), "current_ui: Shop");
}

TEST(FrameLimiter, MakesUpForOversleepingButNotForALongFrame) {
    FrameLimiter limiter;
    // At 10 frames a second the frames are due at 100.1 and 100.2. Waking at 100.15 is 0.05 late,
    // so only 0.05 is slept to get back in step. At 105 the schedule is far behind and starts
    // afresh, making 105.1 the next. A rate of 0 means no sleep.
    EXPECT_EQ(limiter.SleepTime(100, 10), 0);
    EXPECT_NEAR(limiter.SleepTime(100.03, 10), 0.07, 1e-9);
    EXPECT_NEAR(limiter.SleepTime(100.15, 10), 0.05, 1e-9);
    EXPECT_EQ(limiter.SleepTime(105, 10), 0);
    EXPECT_NEAR(limiter.SleepTime(105.01, 10), 0.09, 1e-9);
    EXPECT_EQ(limiter.SleepTime(105.1, 0), 0);
}

} // namespace
} // namespace ember
