// Where a run stopped and where a check says it would stop, each read from
// what the program wrote, in the words of the check's closing line:
// "at line 17 with "File not found"", "before its first line with ...",
// "after its last line with ...", or "" for a normal end.
#pragma once

#include <string>
#include <vector>

#include "support/process.h"

namespace corvane::testing {

// From a run's report on standard output and the first line of its
// explanation on standard error (warnings left out).
std::string stopofrun(const RunResult& run);

// From the closing line of a check's report.
std::string stopofcheck(const RunResult& check);

// The lines of a run's explanation on standard error, its warnings left
// out, each without "corvane: " and the script and line in front of it.
std::vector<std::string> explanationofrun(const RunResult& run);

// The lines of a check's report after its (last) stop, the closing line
// left out, each without the script and line in front of it.
std::vector<std::string> explanationofcheck(const RunResult& check);

// The lines with the board's directory written {dir}, so that those of two
// copies of a board compare.
std::vector<std::string> placed(std::vector<std::string> lines, const std::string& directory);

}  // namespace corvane::testing
