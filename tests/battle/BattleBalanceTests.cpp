#include "battle/BattleCore.h"
#include "battle/BattleEvents.h"
#include "battle/CharacterBase.h"
#include "battle/screens/BattleMainUI.h"
#include "battle/screens/BattleResultUI.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "city/simulation/City.h"
#include "city/simulation/CityHeroStorage.h"
#include "engine/FrameTime.h"
#include "engine/Waits.h"
#include "engine/scene/SceneManager.h"
#include "foundation/GlobalEventManager.h"
#include "foundation/Random.h"
#include "support/UiTest.h"
#include "ui/UiManager.h"
#include "ui/screens/CurtainUI.h"

#include <gmock/gmock.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace ember::battle {
namespace {

using session::GameSession;

// The first city's fights, fought out by the fighters alone with every hero of the city placed, at the level that a
// new game gives them.
class BattleBalanceTest : public test::UiTest {
protected:
    BattleBalanceTest() {
        PassTutorials();
        EnterCurrentCity();
        for (const char* hero : {"stoker", "tracker"})
            City().GetCity().Heroes().UnlockHero(hero, 1, 1);
        StepSeconds(1);
        Ui().CloseAllOpenedUI();
        StepSeconds(1);
    }

    static city::CityCore& City() { return *GameSession::GetManager<city::CityCoresManager>().TryGetFirst(); }

    void Hire(std::initializer_list<std::string_view> heroes) {
        for (const std::string_view hero : heroes)
            City().GetCity().Heroes().UnlockHero(std::string(hero), 1, 1);
        StepSeconds(1);
    }

    // A fight, the heroes sent to it and whether they must win it.
    struct Case {
        std::string_view battle;
        std::vector<std::string_view> heroes;
        bool won;
    };

    struct Outcome {
        bool Won = false;
        float Seconds = 0;
        // The least room between two fighters of one side, and the share of the heroes' health left at the end.
        float Closest = 1e9f;
        float HealthLeft = 0;
    };

    // With the heroes whose fighters' templates are named.
    Outcome Fight(std::string_view battle, std::vector<std::string_view> heroes) {
        const Task<BattleResult> fight = City().StartBattle(std::string(battle), 0);
        Await(WaitUntil([] { return Ui().IsUIOpened<BattleMainUI>() && !Ui().IsUiShown<ui::CurtainUI>(); }));
        const Handle<BattleMainUI> screen = Ui().TryGetUi<BattleMainUI>();
        for (const HeroData& hero : screen->Core().Context().Heroes)
            if (std::ranges::any_of(heroes, [&](std::string_view name) { return hero.Template.Key().ends_with(name); }))
                GlobalEventManager::Publish(RequestSelectHeroEvent{&hero});
        Tap(*screen, "Start");
        Outcome outcome;
        const double start = Time().Now();
        double end = 0;
        for (int frame = 0; frame < 60 * 120 && !end; ++frame) {
            Step();
            const auto heroes = Scenes().FindComponents<HeroCharacter>();
            const auto enemies = Scenes().FindComponents<EnemyCharacter>();
            const auto alive = [](const auto& fighters) {
                return std::ranges::count_if(fighters, [](const auto& fighter) { return fighter->IsAlive(); });
            };
            const auto closest = [&](const auto& fighters) {
                for (size_t a = 0; a < fighters.size(); ++a)
                    for (size_t b = a + 1; b < fighters.size(); ++b)
                        if (fighters[a]->IsAlive() && fighters[b]->IsAlive()) {
                            Vec3 apart = fighters[a]->Position() - fighters[b]->Position();
                            apart.y = 0;
                            outcome.Closest = std::min(outcome.Closest, glm::length(apart));
                        }
            };
            closest(heroes);
            closest(enemies);
            float health = 0, most = 0;
            for (const auto& hero : heroes) {
                health += std::max(hero->Health(), 0.f);
                most += hero->HealthMax();
            }
            outcome.HealthLeft = most > 0 ? health / most : 0;
            if (!alive(heroes) || !alive(enemies)) {
                end = Time().Now();
                outcome.Won = alive(heroes) > 0;
            }
        }
        outcome.Seconds = static_cast<float>(end - start);
        Await(WaitUntil([] { return Ui().IsUIOpened<BattleWinUI>() || Ui().IsUIOpened<BattleLoseUI>(); }));
        if (const Handle<BattleWinUI> won = Ui().TryGetUi<BattleWinUI>()) {
            StepSeconds(1);
            Tap(*won, "Collect");
        } else {
            const Handle<BattleLoseUI> lost = Ui().TryGetUi<BattleLoseUI>();
            Await(WaitUntil([lost] { return lost && lost->IsShown(); }));
            StepSeconds(0.5f);
            Tap(*lost, "Exit");
        }
        Await(fight);
        return outcome;
    }
};

// The first fights of the first city: the stragglers fall to the woodcutter alone, as a new player's first fight must,
// but not at a stroke; the pack by the ravine beats him alone and falls to him and the stoker together; the brute's
// takes all three. In every fight the fighters of a side keep their room and never heap.
TEST_F(BattleBalanceTest, TheFirstCitysFightsAreWonByWhatTheirPlayersBring) {
    const Case cases[] = {
        {"Battle/Configs/City1/Stragglers", {"Woodcutter"}, true},
        {"Battle/Configs/City1/Pack", {"Woodcutter"}, false},
        {"Battle/Configs/City1/Pack", {"Woodcutter", "Stoker"}, true},
        {"Battle/Configs/City1/Pack", {"Woodcutter", "Stoker", "Tracker"}, true},
        {"Battle/Configs/City1/Brute", {"Woodcutter", "Stoker", "Tracker"}, true},
    };
    for (const auto& c : cases) {
        const std::string name = fmt::format("{} with {}", c.battle, fmt::join(c.heroes, ", "));
        const Outcome outcome = Fight(c.battle, c.heroes);
        EXPECT_EQ(outcome.Won, c.won) << name;
        EXPECT_GT(outcome.Seconds, 8) << name << ": a fight is a contest to watch";
        EXPECT_GT(outcome.Closest, 1.5f) << name;
        if (c.won)
            EXPECT_LT(outcome.HealthLeft, 0.9f) << name << ": the winners took blows";
    }
}

// The second city's fights, for the heroes at the top of their first grade: the husks of the pass and the den beat the
// woodcutter alone and fall to her and the stoker together with more than a quarter of their health to spare, whatever
// share of each blow the seed draws.
TEST_F(BattleBalanceTest, TheSecondCitysFightsFallToTwoTrainedHeroesAndNotToOne) {
    for (const char* hero : {"woodcutter", "stoker"})
        City().GetCity().Heroes().AddOrSetHero({hero, 5, 1});
    StepSeconds(1);
    const Case cases[] = {
        {"Battle/Configs/City2/Pass", {"Woodcutter"}, false},
        {"Battle/Configs/City2/Pass", {"Woodcutter", "Stoker"}, true},
        {"Battle/Configs/City2/Den", {"Woodcutter"}, false},
        {"Battle/Configs/City2/Den", {"Woodcutter", "Stoker"}, true},
    };
    for (const auto& c : cases)
        for (const uint32_t seed : {1U, 2U, 3U, 4U}) {
            Random::Generator().SetSeed(seed);
            const std::string name = fmt::format("{} with {}, seed {}", c.battle, fmt::join(c.heroes, ", "), seed);
            const Outcome outcome = Fight(c.battle, c.heroes);
            EXPECT_EQ(outcome.Won, c.won) << name;
            if (c.won)
                EXPECT_GT(outcome.HealthLeft, 0.25f) << name << ": the fight is theirs by their training, not by luck";
        }
}

} // namespace
} // namespace ember::battle
