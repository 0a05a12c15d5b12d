// Test helper: a copy of the example board in a directory of the test's,
// with the user file made from its users table by corvane-users.
#pragma once

#include <string>

#include "support/process.h"

namespace corvane::testing {

// The example board in the source tree, expected files and all.
std::string exampleboardsource();

// Copies the example board into DIRECTORY (made when missing) and makes
// data/userfile.dat there from users.txt; returns corvane-users' run, for
// the test to assert on.
RunResult makeexampleboard(const std::string& directory);

}  // namespace corvane::testing
