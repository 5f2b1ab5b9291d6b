// SPDX-License-Identifier: GPL-2.0-or-later
// Headless passes per second of four-player rounds at speed 0 in which nobody
// presses a key. Every pass that finds no key idles once, and each idle moves
// the virtual clock one tick on, so the ticks of a run in play are its passes.
// Target: a million passes a second, so that a piece falling one row a pass
// is held back by the terminal, not by the engine. Exits 1 below it.
//   engine_pass_bench [RUNS]
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "game/engine/match_setup.h"
#include "game/highscores/score_table.h"
#include "platform/headless/headless.h"
#include "toolkit/cursor.h"
#include "toolkit/video.h"

namespace kalmo {
namespace {

void PlayMatches() {
    VideoInit();
    SetBrightBackground();
    for (;;) StartNewGame();
}

}  // namespace

int RunEnginePassBench(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 200;
    constexpr double kTargetPassesPerSecond = 1e6;
    // Short of the first game over: every tick of the run is a pass in play.
    constexpr uint32_t kTicksInPlay = 800;
    for (int t = 1; t <= kScoreTableCount; ++t)
        ScoreTables[t].assign(
            kScoreTableSize, ScoreEntry{Text(kScoreNameLength, '-'), "07.03.04", 1'000'000'000, 0});
    double seconds = 0;
    uint64_t passes = 0;
    for (int run = 0; run < runs; ++run) {
        pc::headless::Machine machine({.startTick = 1000 + static_cast<uint32_t>(run)});
        machine.Type("4a").Wait(kTicksInPlay);
        const auto start = std::chrono::steady_clock::now();
        machine.Run(PlayMatches);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (machine.Row(24).substr(64, 9) != "ESC=pause") {
            std::printf("run %d: the round ended early\n", run);
            return 1;
        }
        passes += kTicksInPlay;
    }
    const double perSecond = static_cast<double>(passes) / seconds;
    const bool met = perSecond >= kTargetPassesPerSecond;
    std::printf("four-player rounds, speed 0, no keys: %llu passes in %.3f s\n",
                static_cast<unsigned long long>(passes), seconds);
    std::printf("headless passes: %.0f per second, target >= %.0f per second: %s\n", perSecond,
                kTargetPassesPerSecond, met ? "met" : "FALLS SHORT");
    return met ? 0 : 1;
}

}  // namespace kalmo

int main(int argc, char** argv) { return kalmo::RunEnginePassBench(argc, argv); }
