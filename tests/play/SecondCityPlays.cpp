#include "play/LookPlay.h"
#include "play/PointerHands.h"
#include "play/SecondCityHands.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <chrono>
#include <stdexcept>
#include <string>

namespace ember::test {
namespace {

// The first city's end and the second city's first quests, by pointer, from the kept game whose first city has
// every quest claimed.
class SecondCityPlay : public LookPlay {
protected:
    SecondCityPlay() : LookPlay("second-city") {}
};

TEST_P(SecondCityPlay, TheFinishedCityRidesOnToTheSecondWhoseFirstQuestsArePlayedAcrossRestarts) {
    const auto began = std::chrono::steady_clock::now();
    // The city's last tutorial is still to come, as in a game played from its start: it asks for the book.
    StartKeptGame("complete-city", [](std::string save) {
        constexpr std::string_view Done = R"(, "9FinishCity")";
        const size_t at = save.find(Done);
        if (at == std::string::npos)
            throw std::runtime_error("the complete city's save no longer has its last tutorial done");
        return save.erase(at, Done.size());
    });
    PointerHands hands(*_driver);
    SecondCityHands second(*_driver, hands, [this](std::string_view name) { Shoot(name); });
    try {
        second.PlayOnIntoTheSecondCity(3);
    } catch (const std::exception& failure) {
        FAIL() << failure.what() << " on this screen:\n" << (_driver->IsRunning() ? _driver->Dump() : "");
    }
    // Raising the shelter brings the first ice storm down off the peaks, which its cutscene shows by the shelter.
    EXPECT_THAT(second.Heard(),
                testing::IsSupersetOf({"cutscene.city2.start.1", "cutscene.city2.storm.1", "cutscene.city2.storm.2"}));
    EXPECT_TRUE(second.SawAStormThatAQuestStarted());
    fmt::print("The way into the second city and {} of its quests took {:.0f} s of the machine's time.\n",
               second.Claimed(), std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
}

INSTANTIATE_TEST_SUITE_P(Looks, SecondCityPlay, PictureLooks(), LookName);

} // namespace
} // namespace ember::test
