#include "adventure/AdventureManager.h"
#include "adventure/entities/IEntity.h"
#include "adventure/map/IAdventureMap.h"
#include "base/Files.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/root/WorldEntity.h"
#include "city/view/CameraController.h"
#include "drive/Driver.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "foundation/Language.h"
#include "session/GameSession.h"
#include "support/TemporaryFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace ember::test {
namespace {

struct Look {
    int width, height;
    Language language;
};

constexpr int Bridge = 105;

// The first city near its end: every quest is done up to the mending of the bridge, the drifts by the track and on
// the way east are cleared, and the wilds' fog has lifted. The same save as the complete city's, with those quests
// and the last milestone not yet taken.
std::string SaveBeforeTheBridge() {
    std::string save = ReadFile("tests/play/complete-city.data/PlayerProgress");
    const std::pair<std::string_view, std::string_view> edits[] = {
        {R"("c1-train-5": 300, )", ""},
        {R"(, "c1-bridge": 300, "c1-beyond": 300)", ""},
        {R"(, "c1-wolves": 300, "c1-stash": 300)", ""},
        {R"("TakenProgressRewards": [0, 1, 2])", R"("TakenProgressRewards": [0, 1])"},
        {R"("RemovedEntities": [])", R"("RemovedEntities": [101, 108])"},
        {R"("UnlockedHighFog": [], "UnlockedFogZones": [])",
         R"("UnlockedHighFog": [1, 2], "UnlockedFogZones": [1, 2, 3, 4, 5])"},
    };
    for (const auto& [from, to] : edits) {
        const size_t at = save.find(from);
        if (at == std::string::npos)
            throw std::runtime_error(fmt::format("the complete city's save no longer holds {}", from));
        save.replace(at, from.size(), to);
    }
    return save;
}

// The quest book's quests of the land, played by pointer: the bridge's row and its Go, then the signal tower's
// goal tooltip, which the bridge's quest stands there, and the city's goal that its press opens. With
// EMBERLINE_PICTURES naming a folder, each is photographed there.
class LandQuestPlay : public testing::TestWithParam<Look> {
protected:
    LandQuestPlay() {
        _data.Write("PlayerProgress", SaveBeforeTheBridge());
        _data.Write("preferences.json", ReadFile("tests/play/complete-city.data/preferences.json"));
        _driver.emplace(drive::DriverSetup{.contentFolders = {"content"},
                                           .dataFolder = _data.Path(),
                                           .width = GetParam().width,
                                           .height = GetParam().height,
                                           .language = GetParam().language});
        _driver->Await("OfflineReportUI/Claim");
        _driver->Tap("OfflineReportUI/Claim");
        _driver->Wait(2);
        _driver->Tap("OfflineReportUI/Claim");
        _driver->AwaitGone("OfflineReportUI/Window");
    }

    bool IsRussian() const { return GetParam().language == Language::RU; }

    void Shoot(std::string_view name) {
        if (const char* folder = std::getenv("EMBERLINE_PICTURES")) {
            const Look look = GetParam();
            _driver->Shot(fmt::format("{}/quest-{}-{}x{}-{}.png", folder, name, look.width, look.height,
                                      IsRussian() ? "ru" : "en"));
        }
    }

    // Where the player sees a point of the world, from the top left.
    static Vec2 OnScreen(Vec3 world) {
        const city::CityCore& core = *session::GameSession::GetManager<city::CityCoresManager>().TryGetFirst();
        const Vec3 at = core.GetCamera()->GetCamera().WorldToScreenPoint(world);
        return {at.x, GetScreen().Size().y - at.y};
    }
    static bool IsInMiddle(Vec3 world) {
        const Vec2 size = GetScreen().Size();
        const Vec2 at = OnScreen(world);
        return std::abs(at.x - size.x / 2) < size.x / 4 && std::abs(at.y - size.y / 2) < size.y / 4;
    }

    // Drags the land a screen's third at a time, as a person pans to what they make out in the distance.
    void PanTo(Vec3 world) {
        const Vec2 middle = GetScreen().Size() / 2.f;
        const float reach = std::min(middle.x, middle.y) * 0.6f;
        for (int step = 0; step < 40 && !IsInMiddle(world); ++step) {
            Vec2 move = middle - OnScreen(world);
            if (const float length = glm::length(move); length > reach)
                move *= reach / length;
            _driver->Drag(middle, middle + move);
        }
        ASSERT_TRUE(IsInMiddle(world)) << "the land does not pan that far";
        _driver->Wait(0.5);
    }

    TemporaryFolder _data;
    std::optional<drive::Driver> _driver;
};

TEST_P(LandQuestPlay, TheBridgesQuestLeadsOntoTheLandAndTheSignalTowerTellsTheCitysGoal) {
    _driver->Tap("CityMainUI/Quests");
    _driver->Await("QuestBookUI/c1-bridge/Go");
    _driver->Expect("QuestBookUI/c1-bridge/Caption",
                    IsRussian() ? "Почините мост через ущелье" : "Mend the bridge over the ravine");
    _driver->Expect("QuestBookUI/c1-bridge/Done", "0/1");
    _driver->Expect("QuestBookUI/c1-wolves/Caption",
                    IsRussian() ? "Одержите победу над волками" : "Win a fight against the wolves");
    _driver->Wait(1);
    Shoot("book-land");

    // Go frames the broken bridge out on the land.
    _driver->Tap("QuestBookUI/c1-bridge/Go");
    _driver->AwaitGone("QuestBookUI/Window");
    _driver->Wait(1.5);
    const adventure::AdventureManager& adventure = *adventure::AdventureManager::Instance();
    const adventure::IEntity* bridge = adventure.Context().Map()->GetEntity(Bridge);
    ASSERT_NE(bridge, nullptr);
    EXPECT_TRUE(IsInMiddle(bridge->WorldPosition()));
    Shoot("go-land");

    // Far off stands the signal tower, with the city's goal over it.
    const Handle<city::LocationGoalEntity> goal = Scenes().FindComponent<city::LocationGoalEntity>();
    ASSERT_TRUE(goal);
    ASSERT_NO_FATAL_FAILURE(PanTo(goal->Owner().Position()));
    _driver->Await("GoalTooltip");
    Shoot("goal-tooltip");
    _driver->Tap("GoalTooltip");
    _driver->Await("LocationGoalUI/Tasks");
    _driver->Expect("LocationGoalUI/Title", IsRussian() ? "Сосновый полустанок" : "Pinewood Halt");
    _driver->Expect("LocationGoalUI/Goal/Value",
                    IsRussian() ? "Доберитесь до сигнальной башни" : "Reach the signal tower");
    _driver->Wait(1);
    Shoot("goal");

    // Its tasks button leads back to the book.
    _driver->Tap("LocationGoalUI/Tasks");
    _driver->Await("QuestBookUI/c1-bridge/Go");
}

INSTANTIATE_TEST_SUITE_P(Looks, LandQuestPlay,
                         testing::Values(Look{540, 810, Language::EN}, Look{1600, 900, Language::EN},
                                         Look{540, 810, Language::RU}, Look{1600, 900, Language::RU}),
                         [](const testing::TestParamInfo<Look>& info) {
                             return fmt::format("{}x{}{}", info.param.width, info.param.height,
                                                info.param.language == Language::RU ? "ru" : "en");
                         });

} // namespace
} // namespace ember::test
