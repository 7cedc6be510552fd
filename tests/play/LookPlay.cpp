/*
 * Runs the game for tests through a driver and supplies the window looks they are repeated in. A
 * play begins with a new or a kept game; both reach `Start`, which fills `_driver`, and the other
 * methods work through that driver, so none of them may come first. The save lives in `_data`,
 * which outlasts a restart. The free functions read or change the running city and the player's
 * progress directly, without the pointer.
 */
#include "play/LookPlay.h"

#include "base/Files.h"
#include "city/config/CityResourceConfig.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/simulation/City.h"
#include "city/view/CameraController.h"
#include "drive/ScreenQuery.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "play/PointerHands.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"
#include "support/AwayReport.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace ember::test {

testing::internal::ParamGenerator<Look> TwoLooks() {
    return testing::Values(PortraitEnglish, Look{1600, 900, Language::RU});
}

testing::internal::ParamGenerator<Look> FourLooks() {
    return testing::Values(PortraitEnglish, Look{1600, 900, Language::RU}, Look{540, 810, Language::RU},
                           Look{1600, 900, Language::EN});
}

testing::internal::ParamGenerator<Look> PictureLooks() {
    return std::getenv("EMBERLINE_PICTURES") ? FourLooks() : TwoLooks();
}

// GoogleTest takes only letters, digits and underscores here, and each name must be unique within
// its suite, so size and language are joined without dashes.
std::string LookName(const testing::TestParamInfo<Look>& info) {
    return fmt::format("{}x{}{}", info.param.width, info.param.height,
                       info.param.language == Language::RU ? "Ru" : "En");
}

city::CityCore& Core() {
    return *session::GameSession::GetManager<city::CityCoresManager>().TryGetFirst();
}

int Owned(session::ItemId item) {
    return session::GameSession::GetPlayerProgress().ItemsState.GetItemCount(item);
}

// The camera counts y from the bottom and the driver's pointer from the top: on a screen 810 high,
// a y of 200 becomes 610.
Vec2 OnCityScreen(Vec3 world) {
    const Vec3 at = Core().GetCamera()->GetCamera().WorldToScreenPoint(world);
    return {at.x, GetScreen().Size().y - at.y};
}

// Replaces the amount rather than adding to it; a guid that matches no resource changes nothing.
void SetStock(std::string_view guid, double count) {
    city::ResourceStorage& stock = Core().GetCity().Resources();
    for (const city::CityResource& resource : stock.Resources())
        if (resource.Config && resource.Config->Guid() == guid)
            stock.Set({resource.Config, count});
}

void LookPlay::StartNewGame(const std::function<void()>& duringArrival) {
    Start();
    _driver->Await("GDPRUI/Ok");
    _driver->Tap("GDPRUI/Ok");
    _driver->Await("Screen/Skip");
    if (duringArrival)
        duringArrival();
    // The callback must leave this button on the screen, since it is tapped without another wait.
    _driver->Tap("Screen/Skip");
    _driver->Await("City/Train");
}

void LookPlay::StartKeptGame(std::string_view name, const std::function<std::string(std::string)>& edit) {
    const std::string folder = fmt::format("tests/play/{}.data", name);
    _data.CopyFrom(folder);
    if (edit)
        _data.Write("PlayerProgress", edit(ReadFile(folder + "/PlayerProgress")));
    // The copied and edited save must be in place before the game starts on that folder. The edit
    // reads the kept file and writes to the copy, so the kept game stays as it was.
    Start();
    ClaimAwayReport(*_driver);
}

void LookPlay::AwaitCity() {
    const auto tappable = [](std::string_view name) {
        const auto found = drive::FindActive(name);
        return !found.empty() && drive::TapPoint(*found.front());
    };
    // Either may come up first, and being active is not enough: a control with no point to tap
    // does not end the wait.
    _driver->WaitUntil([&] { return tappable("OfflineReportUI/Claim") || tappable("CityMainUI/Heroes"); },
                       "the city or the report of the time away");
    if (tappable("OfflineReportUI/Claim"))
        ClaimAwayReport(*_driver);
    _driver->Await("CityMainUI/Heroes");
    _driver->Wait(1);
}

void LookPlay::Restart() {
    _driver->Away(1);
    AwaitCity();
}

void LookPlay::DragIntoView(const std::function<Vec3()>& where, std::string_view what) {
    const Vec2 size = GetScreen().Size();
    const Vec2 middle = size / 2.0f;
    for (int drag = 0; drag < 20; ++drag) {
        const Vec2 off = OnCityScreen(where()) - middle;
        if (std::abs(off.x) < size.x * 0.15f && std::abs(off.y) < size.y * 0.12f)
            return;
        // A drag covers at most a third of the shorter side. At 540x810 that is 180, so an offset
        // of (300, 400), 500 long, is cut to (108, 144) and dragged the opposite way, bringing the
        // point towards the middle.
        const float reach = std::min(size.x, size.y) / 3;
        const float length = std::sqrt(off.x * off.x + off.y * off.y);
        PointerHands::DragCity(*_driver, middle, -(length > reach ? off * (reach / length) : off));
    }
    throw drive::DriveError("{} cannot be dragged into view", what);
}

void LookPlay::Shoot(std::string_view name) {
    if (const char* folder = std::getenv("EMBERLINE_PICTURES")) {
        _driver->Shot(fmt::format("{}/{}-{}-{}x{}-{}.png", folder, _subject, name, _look.width, _look.height,
                                  _look.language == Language::RU ? "ru" : "en"));
    }
}

// Emplacing ends any earlier driver before the new one is built.
void LookPlay::Start() {
    _driver.emplace(drive::DriverSetup{.contentFolders = {"content"},
                                       .dataFolder = _data.Path(),
                                       .width = _look.width,
                                       .height = _look.height,
                                       .language = _look.language});
}

} // namespace ember::test
