#pragma once

#include <ostream>

namespace app {

// What the process returns.
inline constexpr int kExitPlayed = 0;
inline constexpr int kExitNotSaved = 1;  // the data directory cannot hold the game, or the last save failed
inline constexpr int kExitBadCommandLine = 2;

// The ranges the command line accepts.
inline constexpr long long kMaxFrames = 1'000'000'000;
inline constexpr double kMaxMinutes = 1'000'000.0;

// Plays the game as the command line asks: stage events and the summary go to `out`, refusals and faults to
// `err`. Returns the process's exit code.
int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace app
