// What make tells of a table on standard error, in the order of its lines:
// warnings and bad lines, each kind up to a bound, the rest counted. A
// table with a bad line ends as a Failure, the last line told on its path
// (their count when a warning came after it).
#pragma once

#include <string>

#include "host/console.h"

namespace corvane::usertable {

// The lines of each kind shown in one run.
constexpr long kWarningsShown = 100;
constexpr long kBadLinesShown = 100;

class MakeReport {
 public:
  // Tells on the standard error of `console`.
  MakeReport(host::Console& console, const std::string& table);
  void warn(int line, const std::string& warning);
  void bad(int line, const std::string& problem);
  bool failed() const { return badlines_ > 0; }
  // After the last line: the counts of the lines not shown; throws Failure
  // when a line was bad.
  void finish();

 private:
  void tellheld();

  host::Console& console_;
  std::string table_;
  long warnings_ = 0;
  long badlines_ = 0;
  std::string held_;  // the latest bad line, told last
};

}  // namespace corvane::usertable
