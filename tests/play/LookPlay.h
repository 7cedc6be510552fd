#pragma once

#include "drive/Driver.h"
#include "session/ItemId.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ember::city {
class CityCore;
}

namespace ember::test {

// How a play is seen: the window's size and the desktop's language.
struct Look {
    int width, height;
    Language language;
};

inline constexpr Look PortraitEnglish{540, 810, Language::EN};

// Portrait in English and landscape in Russian.
testing::internal::ParamGenerator<Look> TwoLooks();
// Both sizes in both languages.
testing::internal::ParamGenerator<Look> FourLooks();
// Every look when EMBERLINE_PICTURES names a folder for the pictures; two of them otherwise.
testing::internal::ParamGenerator<Look> PictureLooks();
// A case's name for its look, such as 540x810En.
std::string LookName(const testing::TestParamInfo<Look>& info);

// The first city's root, while the game runs it.
city::CityCore& Core();
// What the player owns of the item.
int Owned(session::ItemId item);
// Where the player sees a point of the city or its land.
Vec2 OnCityScreen(Vec3 world);
// The first city's stock of the resource, as though the player had gathered or spent it so.
void SetStock(std::string_view guid, double count);

// The real game played by pointer, on a data folder of its own. A play seen in several looks takes its look as the
// test's parameter; one seen in a single look passes it. With EMBERLINE_PICTURES naming a folder, `Shoot`
// photographs the screen there.
class LookPlay : public testing::TestWithParam<Look> {
protected:
    // Every picture's name begins with `subject`.
    explicit LookPlay(std::string subject, std::optional<Look> look = std::nullopt)
        : _look(look ? *look : GetParam()), _subject(std::move(subject)) {}

    // A new game, past the consent and the arrival's cutscene, in the first city. `duringArrival` runs while the
    // cutscene plays.
    void StartNewGame(const std::function<void()>& duringArrival = {});
    // A copy of the kept game tests/play/NAME.data. `tutorial-done` is a new player who has just been through the
    // opening's tutorials. Past the report of the time away, in the city. `edit`, when given, makes its
    // save that of a moment a little before, as a tutorial not yet played.
    void StartKeptGame(std::string_view name, const std::function<std::string(std::string)>& edit = {});
    // The city, with the report of the time away claimed when there is one.
    void AwaitCity();
    // Quits at once and plays on from what was saved.
    void Restart();
    // Drags the land, a part of the screen at a time, until the point stands near the middle of the screen, as a
    // player looks for it. The point is asked again after each drag, for it may move.
    void DragIntoView(const std::function<Vec3()>& where, std::string_view what);
    void Shoot(std::string_view name);

    const Look _look;
    TemporaryFolder _data;
    std::optional<drive::Driver> _driver;

private:
    void Start();

    std::string _subject;
};

} // namespace ember::test
