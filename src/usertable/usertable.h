// A users table: the fields Corvane reads from each user record, one user a
// line, columns separated by "|", a header line naming the columns, and "#"
// comment lines. The conversion both ways between such a table and records.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "users/userrecord.h"

namespace corvane::usertable {

// A line of the table that cannot be read.
struct TableError : std::runtime_error {
  TableError(int lineno, const std::string& message) : std::runtime_error(message), line(lineno) {}
  int line;
};

// Reads a table a line at a time (the line without its LF), keeping the
// bytes of the records it describes, in order; bytes that the table has no
// column for are zero. Throws TableError for a line that cannot be read.
class TableReader {
 public:
  void readline(std::string_view text);
  // After the last line: the records' bytes, one 1048-byte record after the
  // other. Throws TableError when there was no header line.
  std::string finish();
  int linesread() const { return line_; }

 private:
  int line_ = 0;
  bool headerseen_ = false;
  std::string records_;
};

// The records as a table that a TableReader reads back to the same bytes.
std::string writetable(const std::vector<UserRecord>& records);

// The header line's column names, in order, joined by " | ".
std::string headerline();

}  // namespace corvane::usertable
