/*
 * Measures a fight in two ways. The first builds the fighters straight from their templates, hands
 * them to a bare battle core and times single engine steps while a helper keeps the number of
 * flying shots constant. The second plays the whole game through its interface and compares the
 * process's resident memory early and late in a run of replays.
 */
#include "AllocationCounter.h"
#include "base/Clock.h"
#include "battle/BattleCore.h"
#include "battle/Bullets.h"
#include "battle/CharacterBase.h"
#include "city/root/CityCore.h"
#include "city/root/CityCoresManager.h"
#include "drive/Driver.h"
#include "engine/Engine.h"
#include "engine/FrameTime.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/scene/Template.h"
#include "session/GameSession.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace ember::bench {
namespace {

using namespace battle;

constexpr int Shots = 30;

// The kind's template path decides the role: "Battle/Enemies/Frostcaller" gets 6 and ranged
// behaviour, "Battle/Enemies/Husk" gets 1.4 and melee. A path with none of the three names counts
// as melee.
CharacterData Tough(const char* kind) {
    const bool ranged = std::string_view(kind).find("Tracker") != std::string_view::npos ||
                        std::string_view(kind).find("Doctor") != std::string_view::npos ||
                        std::string_view(kind).find("Frostcaller") != std::string_view::npos;
    return {1e9f,
            10,
            ranged ? 6.f : 1.4f,
            1,
            1,
            0,
            ranged ? city::CharacterBehaviourType::Range : city::CharacterBehaviourType::Melee,
            2.2f};
}

// Keeps `Shots` creature shards in the air, crossing the field from side to side.
void TopUpShots(std::vector<Handle<BulletBase>>& shots, int& fired) {
    // Spent shots must leave the list first, because the loop below counts entries and would
    // otherwise take them for shots still in flight.
    std::erase_if(shots, [](const Handle<BulletBase>& shot) { return !shot || shot->IsDestroyed(); });
    const Template& shard = Assets().Load<Template>("Battle/Shots/Shard");
    while (std::ssize(shots) < Shots) {
        // Lanes run from -6 to 5 and then repeat: shot 0 flies at -6, shot 11 at 5, shot 12 at -6
        // again. The caller keeps the tally, so the sequence carries on between calls.
        const float lane = static_cast<float>(fired++ % 12) - 6;
        const Handle<BulletBase> shot = shard.Instantiate<BulletBase>();
        shot->Owner().SetPosition({-20, 1, lane});
        shot->Play({20, 1, lane}, 5);
        shots.push_back(shot);
    }
}

// One fixed step of a fight of five heroes against eight creatures at double speed, with thirty shots in flight.
// Nobody dies, so the fight never thins out; the frame holds one fixed step and draws nothing.
void BattleStep(benchmark::State& state) {
    // Declared before the engine, which holds its address, so that it is destroyed after it.
    const ManualClock clock;
    Engine engine({.contentFolders = {"content"}, .clock = &clock});
    // With the time scale of 2 set below, a step of 0.015 advances the game by 0.03, exactly this
    // length, hence one fixed step per frame.
    Time().SetFixedDeltaTime(0.03f);
    BattleCore core;
    const char* heroKinds[] = {"Battle/Heroes/Woodcutter", "Battle/Heroes/Stoker", "Battle/Heroes/Tracker",
                               "Battle/Heroes/Doctor", "Battle/Heroes/Woodcutter"};
    const char* enemyKinds[] = {"Battle/Enemies/Brute",       "Battle/Enemies/Husk",        "Battle/Enemies/Husk",
                                "Battle/Enemies/Frostcaller", "Battle/Enemies/Frostcaller", "Battle/Enemies/Husk",
                                "Battle/Enemies/Husk",        "Battle/Enemies/Frostcaller"};
    // Both lists are filled before any character is initialized from them, so no later growth
    // moves an element already handed over.
    std::vector<HeroData> heroData;
    std::vector<EnemyData> enemyData;
    for (const char* kind : heroKinds)
        heroData.push_back({Tough(kind), AssetRef<Template>(kind), {}, city::HeroClass::Warrior, 1});
    for (const char* kind : enemyKinds)
        enemyData.emplace_back(Tough(kind), AssetRef<Template>(kind), Vec3{}, 1);
    for (size_t i = 0; i < heroData.size(); ++i) {
        const auto hero = heroData[i].Template.Load().Instantiate<HeroCharacter>();
        hero->Initialize(heroData[i], {static_cast<float>(i) * 2.5f - 5, 0, 5}, core);
        core.Heroes.push_back(hero);
    }
    for (size_t i = 0; i < enemyData.size(); ++i) {
        const auto enemy = enemyData[i].Template().Load().Instantiate<EnemyCharacter>();
        // Two rows of four: enemy 5 stands at x = 1 * 3 - 4.5 = -1.5 in the back row, z = -8.
        enemy->Initialize(enemyData[i], {static_cast<float>(i % 4) * 3 - 4.5f, 0, i < 4 ? -5.f : -8.f}, core);
        core.Enemies.push_back(enemy);
    }
    // A separate pass, so that no fighter enters its selector state while the core's lists are
    // still incomplete.
    for (const auto& hero : core.Heroes)
        hero->SetSelectorState();
    for (const auto& enemy : core.Enemies)
        enemy->SetSelectorState();
    Time().SetTimeScale(2);
    std::vector<Handle<BulletBase>> shots;
    int fired = 0;
    // Into the thick of it before measuring.
    for (int frame = 0; frame < 120; ++frame) {
        // The 120 warm-up frames cover 3.6 seconds of game time at double speed.
        TopUpShots(shots, fired);
        engine.Step(0.015f);
    }

    // Leaves the warm-up's shots out of the average reported below.
    const int firedBefore = fired;
    for (auto _ : state) {
        // Replacing spent shots is upkeep of the scene, so its instantiation stays off the clock.
        state.PauseTiming();
        TopUpShots(shots, fired);
        state.ResumeTiming();
        engine.Step(0.015f);
    }
    state.counters["refired"] = {static_cast<double>(fired - firedBefore), benchmark::Counter::kAvgIterations};
}
BENCHMARK(BattleStep)->Unit(benchmark::kMicrosecond);

// Reads the kernel's own figure: from "VmRSS:   51200 kB" the prefix is cut, and stol skips the
// blanks and stops at the unit, giving 51200. Returns 0 when the file or the line is absent.
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:"))
            return std::stol(line.substr(6));
    }
    return 0;
}

// The first fight of a new game, replayed from the pause panel twenty times: the resident memory after the first
// replay and after the last, in kilobytes.
void BattleReplays(benchmark::State& state) {
    for (auto _ : state) {
        test::TemporaryFolder data;
        drive::Driver game({.contentFolders = {"content"}, .dataFolder = data.Path()});
        game.Await("GDPRUI/Ok");
        game.Tap("GDPRUI/Ok");
        game.Await("Screen/Skip");
        game.Tap("Screen/Skip");
        game.Await("CityMainUI/Heroes");
        auto& core = *session::GameSession::GetManager<city::CityCoresManager>().TryGetFirst();
        const Task<BattleResult> fight = core.StartBattle("Battle/Configs/City1/Stragglers", 0);
        long first = 0;
        // Each pass starts the fight, pauses it and restarts it, which leads back to the card
        // choice that the next pass waits for.
        for (int replay = 0; replay <= 20; ++replay) {
            game.Await("BattleMainUI/Cards/Card");
            game.Tap("BattleMainUI/Cards/Card");
            game.Tap("BattleMainUI/Start");
            game.Await("BattleMainUI/PauseButton");
            game.Wait(1);
            game.Tap("BattleMainUI/PauseButton");
            game.Await("BattleMainUI/Pause/Replay");
            game.Tap("BattleMainUI/Pause/Replay");
            game.AwaitGone("BattleMainUI/Pause");
            game.Wait(1);
            // Taken at the end of the second pass, so what the first pass loads once is already in
            // the baseline and does not look like growth.
            if (replay == 1)
                first = ResidentKilobytes();
        }
        state.counters["firstKB"] = static_cast<double>(first);
        state.counters["lastKB"] = static_cast<double>(ResidentKilobytes());
        game.Await("BattleMainUI/Exit");
        game.Tap("BattleMainUI/Exit");
        // Keeps the game running until the fight's task has completed, so that it is not still
        // pending when the game is torn down.
        game.WaitUntil([&] { return !fight.IsPending(); }, "the fight's end");
    }
}
// A single iteration, since the counters are plain values that a further one would overwrite.
BENCHMARK(BattleReplays)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
} // namespace ember::bench
