// Test helpers: faking the clock of a child process with Debian's faketime,
// never the system clock.
#pragma once

#include <string>

#include "support/process.h"

namespace corvane::testing {

// True when faketime is installed and works with this build of corvane
// (libfaketime can deadlock inside a clang AddressSanitizer runtime).
bool clockcanbefaked();

// Runs the child under faketime, its clock starting at the given moment
// ("1996-03-14 12:00:00").
void fakeclock(RunOptions& options, const std::string& moment);

}  // namespace corvane::testing

#define SKIP_WITHOUT_FAKE_CLOCK()                                                   \
  if (!::corvane::testing::clockcanbefaked())                                       \
  GTEST_SKIP() << "faketime (Debian package faketime) is needed to fix the date of " \
                  "the run, and must work with this build"
