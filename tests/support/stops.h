// Where a run stopped and where a check says it would stop, each read from
// what the program wrote, in the words of the check's closing line:
// "at line 17 with "File not found"", "before its first line with ...",
// "after its last line with ...", or "" for a normal end.
#pragma once

#include <string>

#include "support/process.h"

namespace corvane::testing {

// From a run's report on standard output and the first line of its
// explanation on standard error (warnings left out).
std::string stopofrun(const RunResult& run);

// From the closing line of a check's report.
std::string stopofcheck(const RunResult& check);

}  // namespace corvane::testing
