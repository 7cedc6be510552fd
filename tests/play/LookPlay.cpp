#include "play/LookPlay.h"

#include <fmt/format.h>

#include <cstdlib>

namespace ember::test {

testing::internal::ParamGenerator<Look> TwoLooks() {
    return testing::Values(Look{540, 810, Language::EN}, Look{1600, 900, Language::RU});
}

testing::internal::ParamGenerator<Look> FourLooks() {
    return testing::Values(Look{540, 810, Language::EN}, Look{1600, 900, Language::RU}, Look{540, 810, Language::RU},
                           Look{1600, 900, Language::EN});
}

testing::internal::ParamGenerator<Look> PictureLooks() {
    return std::getenv("EMBERLINE_PICTURES") ? FourLooks() : TwoLooks();
}

std::string LookName(const testing::TestParamInfo<Look>& info) {
    return fmt::format("{}x{}{}", info.param.width, info.param.height,
                       info.param.language == Language::RU ? "Ru" : "En");
}

void LookPlay::StartNewGame(const std::function<void()>& duringArrival) {
    Start();
    _driver->Await("GDPRUI/Ok");
    _driver->Tap("GDPRUI/Ok");
    _driver->Await("Screen/Skip");
    if (duringArrival)
        duringArrival();
    _driver->Tap("Screen/Skip");
    _driver->Await("City/Train");
}

void LookPlay::StartKeptGame(std::string_view name) {
    _data.CopyFrom(fmt::format("tests/play/{}.data", name));
    Start();
    _driver->Await("OfflineReportUI/Claim");
    // The first tap ends the count, the second closes.
    _driver->Tap("OfflineReportUI/Claim");
    _driver->Wait(2);
    _driver->Tap("OfflineReportUI/Claim");
    _driver->AwaitGone("OfflineReportUI/Window");
}

void LookPlay::Shoot(std::string_view name) {
    if (const char* folder = std::getenv("EMBERLINE_PICTURES")) {
        const Look look = GetParam();
        _driver->Shot(fmt::format("{}/{}-{}-{}x{}-{}.png", folder, _subject, name, look.width, look.height,
                                  look.language == Language::RU ? "ru" : "en"));
    }
}

void LookPlay::Start() {
    _driver.emplace(drive::DriverSetup{.contentFolders = {"content"},
                                       .dataFolder = _data.Path(),
                                       .width = GetParam().width,
                                       .height = GetParam().height,
                                       .language = GetParam().language});
}

} // namespace ember::test
