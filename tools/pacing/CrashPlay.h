#pragma once
// The game half of the crash trials (tools/crashloop is the other half): one launch of
// the real game, headless, on a data folder that survives it, played by the pacing bot
// (buys, merges, opens boxes, moves cars) with a focus loss or a pause now and then,
// until the process is killed from outside. It never quits by itself.
//
// Everything the trial needs to judge the next launch goes to standard output, one
// line per fact, flushed at once, so a SIGKILL loses none that was written:
//
//   restored gen=G marks=F,M,L coins=C registered=T digest=D
//       the save as found at launch, before anything of this launch could save
//       (F, M, L: the three stored generation marks, -1 when absent);
//   commit gen=G coins=C clock=T digest=D
//       a save was stored whole (seen after the frame or decision that made it; C and
//       D are read back from the store, so they are that save's even when the game
//       moved on within the same frame);
//   state coins=C clock=T rate=R
//       the coins in memory now (not necessarily stored), and the board's income per
//       second of play.
//
// C is a coin count as general text, T a wall-clock time in ISO-8601 text, D a
// fingerprint of the stored best car level, coins, diamonds, board and car counts.

#include <filesystem>
#include <string>

namespace pacing {

struct CrashChildOptions {
    std::filesystem::path DataDir;
    unsigned Seed = 1;
    std::string Start;    // the wall clock at launch, ISO-8601; empty for the system clock
    float Frame = 0.25f;  // seconds of play per frame
};

// Plays until killed; returns only when the game could not start (2).
int RunCrashChild(const CrashChildOptions& options);

}  // namespace pacing
