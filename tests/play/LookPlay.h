#pragma once

#include "drive/Driver.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ember::test {

// How a play is seen: the window's size and the desktop's language.
struct Look {
    int width, height;
    Language language;
};

// Portrait in English and landscape in Russian.
testing::internal::ParamGenerator<Look> TwoLooks();
// Both sizes in both languages.
testing::internal::ParamGenerator<Look> FourLooks();
// Every look when EMBERLINE_PICTURES names a folder for the pictures; two of them otherwise.
testing::internal::ParamGenerator<Look> PictureLooks();
// A case's name for its look, such as 540x810En.
std::string LookName(const testing::TestParamInfo<Look>& info);

// The real game played by pointer, in the look of its parameter, on a data folder of its own. With EMBERLINE_PICTURES
// naming a folder, `Shoot` photographs the screen there.
class LookPlay : public testing::TestWithParam<Look> {
protected:
    // Every picture's name begins with `subject`.
    explicit LookPlay(std::string subject) : _subject(std::move(subject)) {}

    // A new game, past the consent and the arrival's cutscene, in the first city. `duringArrival` runs while the
    // cutscene plays.
    void StartNewGame(const std::function<void()>& duringArrival = {});
    // A copy of the kept game tests/play/NAME.data. `tutorial-done` is a new player who is past the arrival and has
    // been through the whole tutorial. Past the report of the time away, in the city.
    void StartKeptGame(std::string_view name);
    void Shoot(std::string_view name);

    TemporaryFolder _data;
    std::optional<drive::Driver> _driver;

private:
    void Start();

    std::string _subject;
};

} // namespace ember::test
