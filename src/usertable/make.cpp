// make: the users table read a line at a time and each record written as
// soon as its line is read; the new user file takes the old one's place
// only when the whole table was good, so a bad line, a failed write or a
// signal leaves the old file as it was.
#include "cli/optionparser.h"
#include "cli/programs.h"
#include "cli/quoting.h"
#include "tablefile.h"
#include "usercommands.h"
#include "userfilewriter.h"
#include "usertable.h"

namespace corvane::usertable {

namespace {

// A table of odd values says so on every line; the first lines are enough
// to find them, and the rest are counted.
constexpr long kWarningsShown = 100;

class WarningPrinter {
 public:
  explicit WarningPrinter(const std::string& table) : table_(shown(table)) {}

  void warn(int line, const std::string& warning) {
    if (++count_ <= kWarningsShown)
      reportfailure(kCorvaneUsers, table_ + ":" + std::to_string(line) + ": warning: " + warning);
  }

  void finish() const {
    if (count_ <= kWarningsShown) return;
    reportfailure(kCorvaneUsers, table_ + ": " + std::to_string(count_ - kWarningsShown) +
                                     " more warnings like these are not shown");
  }

 private:
  std::string table_;
  long count_ = 0;
};

}  // namespace

void make(const std::vector<std::string>& operands) {
  const std::string& tablepath = operands[0];
  host::Descriptor table = opentable(tablepath);
  host::FileInfo tableinfo;
  int error = 0;
  if (!host::system().stat(table.get(), "", tableinfo, error)) throw filefailure(tablepath, error);
  UserFileTarget target = examinetarget(operands[1], tableinfo);
  for (const std::string& warning : target.warnings) reportfailure(kCorvaneUsers, warning);
  UserFileWriter writer(std::move(target));
  WarningPrinter warnings(tablepath);
  TableReader reader([&](const UserRecord& record) { writer.add(record); },
                     [&](int line, const std::string& warning) { warnings.warn(line, warning); });
  try {
    readtable(table.get(), tablepath, reader);
    reader.finish();
  } catch (const TableError& error) {
    throw failure(shown(tablepath) + ":" + std::to_string(error.line) + ": " + error.what());
  }
  writer.commit();
  warnings.finish();
}

}  // namespace corvane::usertable
