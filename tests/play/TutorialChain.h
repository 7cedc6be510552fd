#pragma once

#include "drive/Driver.h"

#include <array>
#include <functional>
#include <string_view>

namespace ember::test {

// A new game's first city led by its chain of tutorials, from the iron in the snow to the kitchen's cook, by pointer
// alone. Each step begins where the player is first asked to act. While a step veils the screen, the screen darkens,
// and a tap on another control does nothing while the lit one works; where words alone lead, another control opens
// nothing. The game is past the consent and the arrival, in the city, when the chain begins.
class TutorialChain {
public:
    // `shoot` photographs the screen under a step's name, as a player reads its words.
    TutorialChain(drive::Driver& driver, std::function<void(std::string_view)> shoot);

    // Plays every step. With `quitAtEveryStep`, the game is quit once each step has asked and started again, and the
    // step must ask again, once the player has done what a step waits for on coming back (the book's step, for a
    // screen to close).
    void Play(bool quitAtEveryStep = false);
    // Plays every step, and calls `asked` with the step's place in the chain once it has asked. When that has started
    // the game again, it says so, and the step must ask again, as above.
    void Play(const std::function<bool(size_t)>& asked);

    // Plays the chain's first steps only.
    void PlayFirst(size_t steps);

    static bool IsComplete(std::string_view id);

    // For the book's step where it waits for a screen to close, as in a game started again while the land's tooltips
    // load: the player looks in the book, where the reward waits, and closes it. Nothing when the step asks already.
    void LookInTheBook();

    // How many steps the chain has, and the tutorial of the step at a place in it.
    static constexpr size_t Length = 10;
    static std::string_view TutorialAt(size_t place) { return Steps.at(place).tutorial; }

private:
    struct Step {
        std::string_view tutorial;
        void (TutorialChain::*ask)();
        void (TutorialChain::*answer)();
        // What the player does on coming back to the game before the step asks again, if anything.
        void (TutorialChain::*comeBack)() = nullptr;
    };
    static const std::array<Step, Length> Steps;

    void Play(const std::function<bool(size_t)>& asked, size_t steps);

    void AwaitIron();
    void DigIron();
    void AwaitBuildingTurn();
    void UpgradeTrain();
    void AwaitBuild();
    void Build();
    void Assign();
    void AwaitBuildAgain();
    void BuildAgain();
    void AssignAgain();
    void AwaitBoards();
    void FetchBoards();
    void AwaitQuestButton();
    void GoToTheKitchen();
    void AwaitQuestDone();
    void ClaimTheKitchen();
    void AwaitCook();
    void AssignCook();

    void Read(std::string_view name);
    // The arrow or finger that points at a building is drawn above every widget that the city stands over its
    // buildings, such as a count or a Build, and beneath `window`, when given, which has opened over the city.
    void ExpectOverTheCity(std::string_view pointer, std::string_view window = {});
    // The pointer stands over the widget of the building that it points at, and leaves all of it in sight.
    void ExpectClearOf(std::string_view pointer, std::string_view widget);
    // With the veil over the screen: the screen is darker than once the step is over, and a press where `covered`
    // shows changes nothing, while `lit` stays to be tapped.
    double ExpectVeiled(std::string_view covered, std::string_view lit);
    void ExpectDarker(double veiled);
    void PressTheLitControl(std::string_view window, std::string_view step, std::string_view picture,
                            std::string_view covered, std::string_view lit);
    // Where words alone lead and nothing veils the screen, a tap on another control opens nothing.
    void ExpectIgnored(std::string_view name, std::string_view opens);
    double Light();

    drive::Driver& _driver;
    std::function<void(std::string_view)> _shoot;
    // The light of the city under words alone, with no veil.
    double _openCity = 0;
};

} // namespace ember::test
