// One whole run of the program, in-process, on a board written into a fresh
// sandbox: the run driver and its ending as main() makes them, standard
// output captured, and the sandbox's files taken before and after.
#pragma once

#include <string>

#include "boardinput.h"
#include "runexpectations.h"
#include "treesnapshot.h"

namespace corvane::fuzz {

struct BoardRun {
  int status = -1;     // what main() would return
  std::string output;  // everything written to standard output
  RunExpectations expected;
  TreeSnapshot before, after;
};

// Runs the board. Every run must close every channel and every descriptor
// it opened; a run that does not breaks a property at once.
BoardRun runboard(const BoardInput& board);

}  // namespace corvane::fuzz
