#include "base/Files.h"
#include "city/simulation/CityTime.h"
#include "drive/Driver.h"
#include "foundation/FileStorageUtils.h"
#include "session/GameSession.h"
#include "session/GameStateBase.h"
#include "session/commands/CoreCommands.h"
#include "session/progress/PlayerProgress.h"
#include "session/progress/ProgressFile.h"
#include "shop/GachaCommands.h"
#include "support/AwayReport.h"
#include "support/Cutscenes.h"
#include "support/LogCapture.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <filesystem>

namespace ember::session {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// With its view and its screen, and not only its simulation.
// Passes through a city's start cutscene on the way.
bool IsInCity() {
    test::SkipCutscenes();
    const GameStateBase* state = GameSession::Started() ? GameSession::CurrentState() : nullptr;
    return state && state->IsCity() && state->Status() == GameStateBase::StateStatus::Entered;
}

// A save as a player leaves it: past the tutorial, a city played for a while, chests opened, heroes won from them, a
// purchase made and another still pending, and then a second city begun.
class PlayedGame {
public:
    PlayedGame() {
        _data.CopyFrom(test::TutorialDoneGame);
        drive::Driver game(Setup());
        game.WaitUntil(&IsInCity, "the first city");
        test::ClaimAwayReport(game);
        game.Wait(20);
        game.Await("CityMainUI/Gems");
        game.Tap("CityMainUI/Gems");
        game.Await("BankUI/gems_small");
        game.Tap("BankUI/gems_small");
        game.Await("TestStoreUI/Buy");
        game.Tap("TestStoreUI/Buy");
        game.Await("PurchaseCompleteUI/Collect");
        game.Wait(1);
        game.Tap("PurchaseCompleteUI/Collect");
        game.AwaitGone("PurchaseCompleteUI");
        game.Tap("BankUI/gems_medium");
        game.Await("TestStoreUI/Buy");
        game.Tap("TestStoreUI/Buy");
        game.Wait(1);
        ApplyItemsDeltaCommand(ItemId::Gem, 2000, ItemChangeReason::Cheat).Execute();
        shop::ClaimGachaForFreeCommand("city1_wooden", "city1").Execute();
        for (int chest = 0; chest < 6; ++chest)
            shop::ClaimGachaForGemsCommand("city1_silver", "city1").Execute();
        game.Wait(1);
        game.Quit();

        const auto progress = ParsePlayerProgress(*FileStorageUtils::LoadTextFile(File()));
        progress->CitiesState.Unlock("city2");
        progress->CitiesState.SwitchToCity("city2");
        _data.Write("PlayerProgress", SerializePlayerProgress(*progress));
        drive::Driver second(Setup());
        second.WaitUntil(&IsInCity, "the second city");
        second.Wait(10);
        second.Quit();
        _save = ReadFile(File());
    }

    const std::string& Save() const { return _save; }

private:
    drive::DriverSetup Setup() const { return {.contentFolders = {"content"}, .dataFolder = _data.Path()}; }
    std::string File() const { return _data.Path() + "/PlayerProgress"; }

    test::TemporaryFolder _data;
    std::string _save;
};

// The places of one field, by its name, in every record that has it, so that all citizens' skins, say, change at once.
using Field = std::vector<Json::json_pointer>;

void CollectFields(const Json& value, const Json::json_pointer& at, const std::string& name,
                   std::vector<std::pair<std::string, Field>>& fields) {
    if (!value.is_object()) {
        const auto field = std::ranges::find(fields, name, &std::pair<std::string, Field>::first);
        (field != fields.end() ? field->second : fields.emplace_back(name, Field()).second).push_back(at);
    }
    if (value.is_object()) {
        for (const auto& [key, item] : value.items())
            CollectFields(item, at / key, key, fields);
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i)
            CollectFields(value[i], at / i, name + "[]", fields);
    }
}

// What a hostile hand puts in place of a value of that kind.
std::vector<Json> HostileValues(const Json& value) {
    if (value.is_number_integer())
        return {-1, INT_MIN, INT_MAX, INT64_MIN, INT64_MIN + 1, INT64_MAX};
    if (value.is_string())
        return {"", std::string(size_t{1} << 20, 'x')};
    if (value.is_array() && !value.empty())
        return {Json::array()};
    return {};
}

bool SameKind(const Json& a, const Json& b) {
    return a.is_number_integer() == b.is_number_integer() && a.type() == b.type();
}

// Lines that say that a save, or its city, was refused. After the last two comes the reason.
constexpr std::string_view Refusals[] = {"Can't parse PlayerProgress: ", "The unreadable saved game has been moved to ",
                                         "Failed to load city state! ", "Failed to start the saved city "};

bool IsRefusal(std::string_view line) {
    return std::ranges::any_of(Refusals, [&](std::string_view refusal) { return line.starts_with(refusal); });
}

// The fields are dealt out to a few shares, which ctest can run side by side.
constexpr size_t Shares = 3;

class HostileSave : public testing::TestWithParam<size_t> {};

// Whatever a file says, the game starts, a game minute goes by without an error, and a file that it refuses in whole
// or in part is kept aside as it was.
TEST_P(HostileSave, EveryFieldAtItsWorstStartsAndPlaysAndARefusedFileIsKept) {
    const std::string save = PlayedGame().Save();
    const Json document = Json::parse(FileStorageUtils::DecodeText(save));
    std::vector<std::pair<std::string, Field>> fields;
    CollectFields(document, Json::json_pointer(), "", fields);
    ASSERT_GT(fields.size(), 100u);
    const std::string bom = save.substr(0, save.size() - FileStorageUtils::DecodeText(save).size());

    test::LogCapture log;
    test::TemporaryFolder data;
    int refused = 0;
    int played = 0;
    for (size_t index = GetParam(); index < fields.size(); index += Shares) {
        const auto& [name, places] = fields[index];
        const Json& original = document[places.front()];
        for (const Json& hostile : HostileValues(original)) {
            // A megabyte in every place would make a file too large to be worth reading a hundred times.
            const bool isLong = hostile.is_string() && !hostile.get_ref<const std::string&>().empty();
            Json changed = document;
            for (const Json::json_pointer& at : places)
                if (SameKind(changed[at], original) && !(isLong && &at != &places.front()))
                    changed[at] = hostile;
            const std::string text = bom + changed.dump(2);
            const std::string trace = name + " = " + hostile.dump().substr(0, 20);
            for (const fs::directory_entry& entry : fs::directory_iterator(data.Path()))
                fs::remove_all(entry);
            data.Write("preferences.json", R"({"gdpr_accepted": 1})");
            data.Write("PlayerProgress", text);

            try {
                drive::Driver game(
                    {.contentFolders = {"content"}, .dataFolder = data.Path(), .failOnLoggedErrors = false});
                game.WaitUntil(&IsInCity, "the city", 10);
                game.Wait(double(city::CityTime::Minute * city::CityTime::TickMilliseconds) / 1000);
                game.Quit();
            } catch (const std::exception& error) {
                ADD_FAILURE() << trace << ": " << std::string_view(error.what()).substr(0, 300);
            }

            const std::vector<std::string> errors = log.TakeErrors();
            log.ForgetWarningsAndInfos();
            bool isReason = false;
            for (const std::string& line : errors) {
                if (!std::exchange(isReason, line.starts_with("Failed to")) && !IsRefusal(line))
                    ADD_FAILURE() << trace << ": " << line.substr(0, 300);
            }
            if (errors.empty()) {
                ++played;
                continue;
            }
            ++refused;
            const bool kept =
                std::ranges::any_of(fs::directory_iterator(data.Path()), [&](const fs::directory_entry& entry) {
                    const std::string name = entry.path().filename();
                    return (name.starts_with("PlayerProgress.unreadable") ||
                            name.starts_with("PlayerProgress.unrestorable")) &&
                           ReadFile(entry.path()) == text;
                });
            EXPECT_TRUE(kept) << trace << " is refused, and not kept as it was";
        }
    }
    EXPECT_GT(refused, 3);
    EXPECT_GT(played, 20);
}

INSTANTIATE_TEST_SUITE_P(Shares, HostileSave, testing::Range(size_t{0}, Shares));

} // namespace
} // namespace ember::session
