// How long a player waits for the game: the real program, in a real window, from its launch to the first picture of a
// playable city.
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace ember::bench {
namespace {

// The game beside this program, started on `dataFolder` with `--until playable`; its standard output comes through a
// pipe, whose reading end is given back.
pid_t Launch(const std::string& dataFolder, int& output) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    const std::string game = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "emberline").string();
    std::vector<std::string> arguments{game,     "--until", "playable",      "--data-dir", dataFolder,
                                       "--size", "540x810", "--content-dir", "content"};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    if (posix_spawn(&child, game.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        child = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    output = pipeEnds[0];
    return child;
}

// Launch to the first frame of the playable city, in seconds, on a game kept past the tutorial (so that nothing waits
// for a tap) at 540x810, with the bar's easing and the window's making. Software GL (Mesa's llvmpipe, as on a machine
// without a graphics card) is asked for; a display is needed, and Xvfb will do. `game` is the game's own count, from
// its clock's start to the same frame, which leaves out loading the program and its libraries.
void StartToCity(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("the game needs a display, such as Xvfb's");
        return;
    }
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    double ownCount = 0;
    for (auto _ : state) {
        const test::TemporaryFolder data;
        data.CopyFrom(test::TutorialDoneGame);
        int output = -1;
        const auto launched = std::chrono::steady_clock::now();
        const pid_t child = Launch(data.Path(), output);
        if (child < 0) {
            state.SkipWithError("the game could not be started");
            return;
        }
        FILE* lines = fdopen(output, "r");
        double seconds = -1;
        char line[128];
        while (seconds < 0 && std::fgets(line, sizeof line, lines)) {
            if (std::sscanf(line, "playable %lf", &seconds) != 1)
                seconds = -1;
        }
        const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - launched;
        std::fclose(lines);
        int status = 0;
        waitpid(child, &status, 0);
        if (seconds < 0) {
            state.SkipWithError("the game ended before its city was playable");
            return;
        }
        state.SetIterationTime(waited.count());
        ownCount += seconds;
    }
    state.counters["game"] = ownCount / static_cast<double>(state.iterations());
}
BENCHMARK(StartToCity)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(5);

} // namespace
} // namespace ember::bench
