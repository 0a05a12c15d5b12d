// The two ways the command line asks for the check of a script: --check
// alone, and --strict before a run.
#pragma once

#include <string>
#include <vector>

#include "run/rundriver.h"

namespace corvane {

// --check: the whole report on standard output, line by line as the dry run
// goes. Returns the exit status: 0 when nothing was found, 1 for a warning
// or a stop.
int checkmode(const std::vector<std::string>& tail, const RunChoices& choices);

// --strict: the check, and the run when it finds nothing; otherwise its
// findings go to standard error and nothing is run. What the check read of
// standard input, the run reads. Returns the exit status.
int strictrun(const std::vector<std::string>& tail, const RunChoices& choices);

}  // namespace corvane
