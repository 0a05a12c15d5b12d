// The two ways the command line asks for the check of a script: --check
// alone, and --strict before a run.
#pragma once

#include <string>
#include <vector>

namespace corvane {

// --check: the whole report on standard output. Returns the exit status: 0
// when nothing was found, 1 for a warning or a stop.
int checkmode(const std::vector<std::string>& tail);

// --strict: true when the check finds nothing; otherwise its findings go to
// standard error and nothing is run.
bool strictcheck(const std::vector<std::string>& tail);

}  // namespace corvane
