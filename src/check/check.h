// The check of a script: a dry run that writes nothing at all and tells,
// line by line, what a run would do, the warnings it would give and, where
// it can tell, the line at which it would stop and with which message. It
// goes through the run's own name resolution, number reading and command
// table; what cannot be known without running (a full disk, a file changed
// later) it does not foretell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

enum class Finding { note, warning, stop };

struct CheckLine {
  int line = 0;  // the script line, 0 for the script as a whole
  Finding kind = Finding::note;
  std::string text;
  int order = 0;   // a stop's place in the run: the first one is where it stops
  int number = 0;  // a stop's message number
};

struct CheckResult {
  std::string script;
  std::vector<CheckLine> lines;

  bool found() const;             // a warning or a stop
  const CheckLine* stop() const;  // where a run stops first, or nullptr
};

// Checks the script of this name (as the run names it). Leaves every
// channel free.
CheckResult checkscript(std::string_view script);

// Every line, "SCRIPT:LINE: TEXT", and a closing summary: for --check.
std::string checkreport(const CheckResult& result);

// The warnings and the stops alone, one line each, then the summary and
// that nothing was run: for --strict, on standard error.
std::vector<std::string> findings(const CheckResult& result);

}  // namespace corvane
