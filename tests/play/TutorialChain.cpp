#include "play/TutorialChain.h"

#include "drive/ScreenQuery.h"
#include "engine/platform/Screen.h"
#include "play/VeilHole.h"
#include "session/GameSession.h"
#include "session/progress/PlayerProgress.h"
#include "tutorial/Restrictions.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <utility>

namespace ember::test {
namespace {

// The paths of the controls on the screen, which any tap that gets through changes: it opens, closes or turns a page.
std::vector<std::string> Controls(const drive::Driver& driver) {
    std::vector<std::string> paths;
    std::istringstream lines(driver.Dump());
    for (std::string kind, path, rest; lines >> kind >> path && std::getline(lines, rest);)
        if (kind == "control")
            paths.push_back(path);
    std::ranges::sort(paths);
    return paths;
}

} // namespace

const std::array<TutorialChain::Step, TutorialChain::Length> TutorialChain::Steps{{
    {"01CollectIron", &TutorialChain::AwaitIron, &TutorialChain::DigIron},
    {"02UpgradeTrain", &TutorialChain::AwaitBuildingTurn, &TutorialChain::UpgradeTrain},
    {"1Build", &TutorialChain::AwaitBuild, &TutorialChain::Build},
    {"3AssignWorker", &TutorialChain::AwaitBuildingTurn, &TutorialChain::Assign},
    {"3BuildAgain", &TutorialChain::AwaitBuildAgain, &TutorialChain::BuildAgain},
    {"32AssignWorker", &TutorialChain::AwaitBuildingTurn, &TutorialChain::AssignAgain},
    {"1Collect", &TutorialChain::AwaitBoards, &TutorialChain::FetchBoards},
    {"52QuestGo", &TutorialChain::AwaitQuestButton, &TutorialChain::GoToTheKitchen},
    {"5Quest", &TutorialChain::AwaitQuestDone, &TutorialChain::ClaimTheKitchen, &TutorialChain::LookInTheBook},
    {"53AssignWorkerKitchen", &TutorialChain::AwaitCook, &TutorialChain::AssignCook},
}};

TutorialChain::TutorialChain(drive::Driver& driver, std::function<void(std::string_view)> shoot)
    : _driver(driver), _shoot(std::move(shoot)) {}

void TutorialChain::Play(bool quitAtEveryStep) {
    bool again = false;
    Play([&](size_t) {
        if (!quitAtEveryStep || std::exchange(again, !again))
            return false;
        _driver.Away(1);
        _driver.Await("City/Train");
        return true;
    });
}

void TutorialChain::Play(const std::function<bool(size_t)>& asked) {
    Play(asked, Steps.size());
}

void TutorialChain::PlayFirst(size_t steps) {
    Play([](size_t) { return false; }, steps);
}

void TutorialChain::Play(const std::function<bool(size_t)>& asked, size_t steps) {
    for (size_t place = 0; place < std::min(steps, Steps.size()); ++place) {
        const Step& step = Steps[place];
        SCOPED_TRACE(step.tutorial);
        (this->*step.ask)();
        while (asked(place)) {
            if (step.comeBack)
                (this->*step.comeBack)();
            (this->*step.ask)();
        }
        (this->*step.answer)();
        _driver.WaitUntil([&] { return IsComplete(step.tutorial); }, step.tutorial);
    }
}

bool TutorialChain::IsComplete(std::string_view id) {
    return session::GameSession::GetPlayerProgress().TutorialState.IsTutorComplete(id);
}

void TutorialChain::AwaitIron() {
    _driver.Await("Tutorial01CollectIronUI/Step1/Bubble");
}

// Only the marked deposit answers, and its price sends a hero.
void TutorialChain::DigIron() {
    Read("iron");
    _openCity = Light();
    ExpectIgnored("CityMainUI/Quests", "QuestBookUI");
    _driver.Tap("Adventure/Entities/Wreck[102]");
    _driver.Await("WorldCanvas/ResourceTooltip");
    Read("iron-price");
    _driver.Tap("WorldCanvas/ResourceTooltip");
    _driver.AwaitGone("Tutorial01CollectIronUI");
    _driver.WaitUntil([] { return IsComplete("01CollectIron"); }, "the deposit dug out");
}

// Until the script lets only one building be tapped.
void TutorialChain::AwaitBuildingTurn() {
    _driver.WaitUntil([] { return tutorial::RestrictUtils::Manager().Has<tutorial::OneBuildingTapRestriction>(); },
                      "a building to tap");
    _driver.Wait(1);
}

// Only the train answers, and then only its upgrade.
void TutorialChain::UpgradeTrain() {
    _driver.Tap("City/Train");
    PressTheLitControl("Tutorial02UpgradeTrainUI", "Step1", "train-upgrade", "BuildingUI/Next", "Upgrades/Buy");
}

void TutorialChain::AwaitBuild() {
    _driver.Await("Tutorial1BuildUI/Step1/Tap");
}

// Words over the city, then the site, then its Build.
void TutorialChain::Build() {
    Read("build-intro");
    _driver.Tap("Tutorial1BuildUI/Step1/Tap");
    _driver.Await("Tutorial1BuildUI/Step2/Bubble");
    Read("build-site");
    ExpectClearOf("WorldCanvas/ArrowPointer", "LumberCampWidget/Site");
    // The step holds the screen still, and the hammer over the site with it: the site itself is tapped.
    _driver.Tap("City/LumberCamp");
    PressTheLitControl("Tutorial1BuildUI", "Step3", "build-button", "ConstructionUI/Close", "ConstructionUI/Build");
}

// Its worker, once it stands.
void TutorialChain::Assign() {
    Read("assign-building");
    ExpectOverTheCity("WorldCanvas/ArrowPointer");
    ExpectClearOf("WorldCanvas/ArrowPointer", "CityWidgets/WoodWidget");
    _driver.Tap("City/LumberCamp");
    PressTheLitControl("Tutorial2AssignWorkerUI", "Step1", "assign", "BuildingUI/Close", "Workers/Hire");
}

void TutorialChain::AwaitBuildAgain() {
    _driver.Await("Tutorial3BuildAgainUI/Step1/Bubble");
}

void TutorialChain::BuildAgain() {
    Read("build-again");
    ExpectOverTheCity("WorldCanvas/ArrowPointer", "Tutorial3BuildAgainUI");
    ExpectClearOf("WorldCanvas/ArrowPointer", "CoalPitWidget/Site");
    _driver.Tap("City/CoalPit");
    _driver.Await("Tutorial3BuildAgainUI/Step2/Bubble");
    Read("build-again-button");
    _driver.Tap("ConstructionUI/Build");
    _driver.AwaitGone("Tutorial3BuildAgainUI");
}

// Its worker; a tap on the snow, where a finger over the pit points, closes its window.
void TutorialChain::AssignAgain() {
    _driver.Tap("City/CoalPit");
    _driver.Await("Tutorial32AssignWorkerAgainUI/Step1/Bubble");
    Read("assign-again");
    _driver.Tap("Workers/Hire");
    _driver.Await("Tutorial32AssignWorkerAgainUI/Step2/Bubble");
    _driver.Await("WorldCanvas/FingerPointer");
    Read("close");
    ExpectOverTheCity("WorldCanvas/FingerPointer", "BuildingUI");
    _driver.Tap("BuildingUI/Veil");
    _driver.AwaitGone("Tutorial32AssignWorkerAgainUI");
    _driver.AwaitGone("WorldCanvas/FingerPointer");
}

void TutorialChain::AwaitBoards() {
    _driver.Await("Tutorial4CollectUI/Step1/Bubble");
}

// Boards from the snow, as the iron was.
void TutorialChain::FetchBoards() {
    Read("boards");
    ExpectIgnored("CityMainUI/Heroes", "AllHeroesUI");
    _driver.Tap("Adventure/Entities/Cache[103]");
    _driver.Await("WorldCanvas/ResourceTooltip");
    Read("boards-price");
    _driver.Tap("WorldCanvas/ResourceTooltip");
    _driver.AwaitGone("Tutorial4CollectUI");
    _driver.WaitUntil([] { return IsComplete("1Collect"); }, "the boards brought in");
}

void TutorialChain::AwaitQuestButton() {
    _driver.Await("Tutorial52QuestGoUI/Step1/Bubble");
}

// The quest book: its button, the kitchen's Go, and the kitchen's Build, until it stands.
void TutorialChain::GoToTheKitchen() {
    Read("quest-button");
    ExpectHoleFramesOnly(_driver, "Tutorial52QuestGoUI/Step1", "CityMainUI/Quests");
    const double veiled = ExpectVeiled("CityMainUI/Settings", "CityMainUI/Quests");
    _driver.Tap("CityMainUI/Quests");
    _driver.Await("Tutorial52QuestGoUI/Step2/Bubble");
    Read("quest-go");
    _driver.Tap("QuestBookUI/c1-kitchen/Go");
    _driver.Await("Tutorial52QuestGoUI/Step3/Bubble");
    Read("kitchen-build");
    _driver.Tap("ConstructionUI/Build");
    _driver.AwaitGone("Tutorial52QuestGoUI");
    // The next step veils the city again at once.
    EXPECT_LT(veiled, 0.8 * _openCity);
}

void TutorialChain::AwaitQuestDone() {
    _driver.Await("Tutorial5QuestUI/Step1/Bubble");
}

// A game started again asks for the reward at the city's entry only if nothing is open or loading then; while the
// land's tooltips are made, it waits for the next screen to close.
void TutorialChain::LookInTheBook() {
    _driver.Wait(1);
    if (_driver.IsVisible("Tutorial5QuestUI/Step1/Bubble"))
        return;
    _driver.Tap("CityMainUI/Quests");
    _driver.Await("QuestBookUI/Close");
    _driver.Wait(1);
    _driver.Tap("QuestBookUI/Close");
    _driver.AwaitGone("QuestBookUI");
}

// The reward of the done quest, and the Go of the next, which leads to the kitchen's cook.
void TutorialChain::ClaimTheKitchen() {
    Read("quest-done");
    ExpectHoleFramesOnly(_driver, "Tutorial5QuestUI/Step1", "CityMainUI/Quests");
    _driver.Tap("CityMainUI/Quests");
    _driver.Await("Tutorial5QuestUI/Step2/Bubble");
    Read("quest-reward");
    ExpectHoleFramesOnly(_driver, "Tutorial5QuestUI/Step2", "QuestBookUI/c1-kitchen/Claim");
    _driver.Tap("QuestBookUI/c1-kitchen/Claim");
    _driver.Await("Tutorial5QuestUI/Step3/Bubble");
    Read("quest-next");
    ExpectHoleFramesOnly(_driver, "Tutorial5QuestUI/Step3", "QuestBookUI/c1-cook/Go");
    _driver.Tap("QuestBookUI/c1-cook/Go");
    _driver.AwaitGone("Tutorial5QuestUI");
}

// The quest's Go has opened the kitchen; in a game started again, the kitchen is pointed at first.
void TutorialChain::AwaitCook() {
    if (!_driver.IsVisible("BuildingUI")) {
        AwaitBuildingTurn();
        _driver.Tap("City/Kitchen");
    }
    _driver.Await("Tutorial53AssignWorkerKitchenUI/Step1/Bubble");
}

void TutorialChain::AssignCook() {
    Read("cook");
    _driver.Tap("Workers/Hire");
    _driver.AwaitGone("Tutorial53AssignWorkerKitchenUI");
}

void TutorialChain::ExpectOverTheCity(std::string_view pointer, std::string_view window) {
    const auto drawn = drive::DrawnAt(pointer);
    const auto city = drive::DrawnAt("CityMainUI/CityWidgets");
    ASSERT_TRUE(drawn && city) << pointer << " or the city's widgets are not shown";
    EXPECT_GT(drawn->first, city->second) << pointer << " is drawn beneath the city's widgets";
    if (window.empty())
        return;
    const auto above = drive::DrawnAt(window);
    ASSERT_TRUE(above) << window << " is not shown";
    EXPECT_LT(drawn->second, above->first) << pointer << " is drawn over " << window;
}

void TutorialChain::ExpectClearOf(std::string_view pointer, std::string_view widget) {
    _driver.Await(pointer);
    const auto rectOf = [](std::string_view name) {
        const std::vector<Handle<SceneObject>> found = drive::FindActive(name);
        return found.empty() ? std::nullopt : drive::VisibleRect(*found.front());
    };
    const std::optional<Rect> drawn = rectOf(pointer);
    const std::optional<Rect> shown = rectOf(widget);
    ASSERT_TRUE(drawn && shown) << pointer << " or " << widget << " is not in sight";
    // Rectangles rise from the bottom of the screen.
    EXPECT_GE(drawn->Min().y, shown->Max().y) << pointer << " covers " << widget;
    EXPECT_LT(std::abs(drawn->Center().x - shown->Center().x), drawn->Size().x / 2)
        << pointer << " does not stand over " << widget;
}

// As a player reads the words, while the veil darkens.
void TutorialChain::Read(std::string_view name) {
    _driver.Wait(1.2);
    if (_shoot)
        _shoot(name);
}

double TutorialChain::ExpectVeiled(std::string_view covered, std::string_view lit) {
    const double veiled = Light();
    const std::vector<std::string> before = Controls(_driver);
    const std::vector<Handle<SceneObject>> found = drive::FindActive(covered);
    const std::optional<Rect> rect = found.empty() ? std::nullopt : drive::VisibleRect(*found.front());
    EXPECT_TRUE(rect) << covered << " is not in sight";
    if (rect) {
        EXPECT_FALSE(drive::TapPoint(*found.front())) << covered << " is not veiled";
        _driver.Tap(Vec2(rect->Center().x, GetScreen().Size().y - rect->Center().y));
        _driver.Wait(0.5);
        EXPECT_EQ(Controls(_driver), before) << "a tap on " << covered << " got through the veil";
    }
    const std::vector<Handle<SceneObject>> lights = drive::FindActive(lit);
    EXPECT_TRUE(!lights.empty() && drive::TapPoint(*lights.front())) << lit << " is not lit";
    return veiled;
}

// The last step of `window`, which veils the screen: its words, and a press on `lit`, which ends the tutorial.
void TutorialChain::PressTheLitControl(std::string_view window, std::string_view step, std::string_view picture,
                                       std::string_view covered, std::string_view lit) {
    _driver.Await(fmt::format("{}/{}/Bubble", window, step));
    Read(picture);
    ExpectHoleFramesOnly(_driver, fmt::format("{}/{}", window, step), lit);
    const double veiled = ExpectVeiled(covered, lit);
    _driver.Tap(lit);
    _driver.AwaitGone(window);
    ExpectDarker(veiled);
}

// The veil, measured while it stood, left the screen clearly darker than it is once the step is over.
void TutorialChain::ExpectDarker(double veiled) {
    _driver.Wait(1);
    EXPECT_LT(veiled, 0.8 * Light());
}

void TutorialChain::ExpectIgnored(std::string_view name, std::string_view opens) {
    _driver.Tap(name);
    _driver.Wait(0.5);
    EXPECT_FALSE(_driver.IsVisible(opens)) << name;
}

// The mean brightness of the screen, from 0 to 255.
double TutorialChain::Light() {
    const Picture frame = _driver.Draw();
    double sum = 0;
    for (const Picture::Pixel& pixel : frame.pixels)
        sum += (pixel[0] + pixel[1] + pixel[2]) / 3.0;
    return frame.pixels.empty() ? 0 : sum / static_cast<double>(frame.pixels.size());
}

} // namespace ember::test
