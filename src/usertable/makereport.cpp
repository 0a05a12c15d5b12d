// The report of make's table: each line told as "TABLE:LINE: ...".
#include "makereport.h"

#include "cli/failure.h"
#include "cli/optionparser.h"
#include "cli/programs.h"
#include "cli/quoting.h"

namespace corvane::usertable {

namespace {

std::string morenotshown(long count, const char* what) {
  return std::to_string(count) + " more " + what + " like these are not shown";
}

}  // namespace

MakeReport::MakeReport(host::Console& console, const std::string& table)
    : console_(console), table_(shown(table)) {}

void MakeReport::tellheld() {
  if (!held_.empty()) reportfailure(kCorvaneUsers, held_, console_);
  held_.clear();
}

void MakeReport::warn(int line, const std::string& warning) {
  if (++warnings_ > kWarningsShown) return;
  tellheld();
  reportfailure(kCorvaneUsers, table_ + ":" + std::to_string(line) + ": warning: " + warning,
                console_);
}

void MakeReport::bad(int line, const std::string& problem) {
  if (++badlines_ > kBadLinesShown) return;
  tellheld();
  held_ = table_ + ":" + std::to_string(line) + ": " + problem;
}

void MakeReport::finish() {
  if (warnings_ > kWarningsShown) {
    reportfailure(kCorvaneUsers,
                  table_ + ": " + morenotshown(warnings_ - kWarningsShown, "warnings"), console_);
  }
  if (badlines_ == 0) return;
  if (badlines_ <= kBadLinesShown && !held_.empty()) throw failure(held_);
  tellheld();
  // The last bad line was told before a later line's warning: the count ends.
  if (badlines_ <= kBadLinesShown)
    throw failure(table_ + ": " + std::to_string(badlines_) +
                  (badlines_ == 1 ? " bad line" : " bad lines") + "; nothing is written");
  throw failure(table_ + ": " + morenotshown(badlines_ - kBadLinesShown, "bad lines") +
                "; nothing is written");
}

}  // namespace corvane::usertable
