// Test helpers: faking the clock of a child process with Debian's
// libfaketime (package faketime), never the system clock.
#pragma once

#include <string>

#include "support/process.h"

namespace corvane::testing {

// True when libfaketime is installed and fakes the clock of a known program
// (date). Decided from the machine alone, never by running the programs
// under test: a broken program must fail its tests, not skip them.
bool clockcanbefaked();

// Runs the child with libfaketime preloaded, its clock starting at the given
// moment ("1996-03-14 12:00:00") and running on from there. The library is
// preloaded directly: the faketime wrapper keeps a named semaphore per
// process id, which a wrapper killed by a timeout leaves behind for the next
// process that gets the same id. The library itself keeps such a pair too
// (see fakeclock.cpp), so the child clears the pair of its own id first.
void fakeclock(RunOptions& options, const std::string& moment);

}  // namespace corvane::testing

#define SKIP_WITHOUT_FAKE_CLOCK()                                                    \
  if (!::corvane::testing::clockcanbefaked())                                        \
  GTEST_SKIP() << "libfaketime (Debian package faketime) is needed to fix the date " \
                  "of the run, and must fake the clock of date(1)"
