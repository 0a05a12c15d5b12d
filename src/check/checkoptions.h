// The two ways the command line asks for the check of a script: --check
// alone, and --strict before a run.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"
#include "run/rundriver.h"

namespace corvane {

// --check: the whole report on the host's standard output, line by line as
// the dry run over the host goes. Returns the exit status: 0 when nothing
// was found, 1 for a warning or a stop. The warnings of the `tolerated` names
// are no finding.
int reportcheck(host::Host& host, const std::vector<std::string>& tail, const RunChoices& choices,
                const std::vector<std::string>& tolerated);

// --strict: the check, and the run on the host when it finds nothing;
// otherwise its findings go to standard error, nothing is run, and the exit
// status is 75 when the one finding is another run that holds the board
// (under --no-wait), else 1. What the check read of standard input, the run reads.
// The warnings of the `tolerated` names are no finding. Returns the exit
// status.
int checkthenrun(host::Host& host, const std::vector<std::string>& tail, const RunChoices& choices,
                 const std::vector<std::string>& tolerated);

}  // namespace corvane
