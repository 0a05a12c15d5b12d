// dump: every whole record of the user file as a numbered line of the users table,
// and a note of the bytes after the last whole record. The file is read
// twice, a record at a time: once to measure the columns, once to write the
// lines, so that memory stays the same whatever the file's size. Only a
// regular file is read: a device or a FIFO could give records for ever.
#include "tablefile.h"
#include "usercommands.h"
#include "usertable.h"

namespace corvane::usertable {

namespace {

constexpr int kStandardOutput = 1;

}  // namespace

void dump(const UsersOptions& options, const std::vector<std::string>& operands) {
  UserFileReader file(operands[0]);
  TableLayout layout(options.code);
  UserRecord record;
  for (uint64_t number = 1; file.next(record); ++number) layout.measure(number, record);
  file.restart();
  OutputBuffer out(kStandardOutput,
                   [](int error) { return filefailure("standard output", error); });
  out.add(layout.head());
  for (uint64_t number = 1; file.next(record); ++number) out.add(layout.line(number, record));
  if (file.rest() != 0) {
    out.add("# " + std::to_string(file.rest()) +
            " bytes after the last whole record are not a record and are not shown;"
            " make keeps them.\n");
  }
  out.flush();
}

}  // namespace corvane::usertable
