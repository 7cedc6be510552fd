/*
 * Plants cut-off or mistyped JSON in a temporary data folder, plays the game from the skip screen
 * to the city and quits, then compares the log and the rewritten files with what was planted.
 */
#include "base/Files.h"
#include "drive/Driver.h"
#include "support/LogCapture.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

namespace ember::services {
namespace {

using namespace testing;

// The files that the services keep beside the save are theirs alone: whatever state they are in, the game starts.
TEST(DamagedFilesTest, TheGameStartsAndWritesTheServicesFilesAfresh) {
    const test::TemporaryFolder data;
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"qzt_state.json", R"({"ActionId": )"},
        {"qzt_events.json", R"(["kept", 3)"},
        {"session_tracker_state.json", R"({"_sessions": [{"StartTimeStamp": "soon"}]})"},
    };
    for (const auto& [name, text] : damaged)
        data.Write(name, text);
    // The outer JSON is whole here and just the string stored under the config key is cut off, so
    // the other preferences still parse.
    data.Write("preferences.json", R"({"varnel.localnotifications.config": "{\"LastDay\": [", "gdpr_accepted": 1})");

    test::LogCapture log;
    // The planted files are bound to log errors, so the driver must not fail on them; the list
    // below checks them instead.
    drive::Driver game({.contentFolders = {"content"}, .dataFolder = data.Path(), .failOnLoggedErrors = false});
    game.Await("Screen/Skip");
    game.Tap("Screen/Skip");
    game.Await("CityMainUI/Shop");
    game.Wait(6);
    game.Quit();
    // The tracker's file accounts for two of the five errors, a general one and one that names the
    // field.
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(StartsWith("Can't parse qzt state json"), StartsWith("Can't parse qzt events json"),
                            "Cannot load session tracker state", HasSubstr("StartTimeStamp"),
                            StartsWith("Load LocalNotifications config error")));

    for (const auto& [name, text] : damaged)
        EXPECT_THAT(ReadFile(data.Path() + "/" + name), AllOf(Ne(text), Not(IsEmpty()))) << name;
    EXPECT_THAT(ReadFile(data.Path() + "/preferences.json"),
                AllOf(HasSubstr(R"(\"LastDay\": )"), Not(HasSubstr(R"(\"LastDay\": [)"))));
}

} // namespace
} // namespace ember::services
