// A users table: the fields Corvane reads from each user record, one user a
// line, columns separated by "|", a header line naming the columns, and "#"
// comment lines. The conversion both ways between such a table and records,
// a record at a time.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "users/userrecord.h"

namespace corvane::usertable {

// A line of the table that cannot be read.
struct TableError : std::runtime_error {
  TableError(int lineno, const std::string& message) : std::runtime_error(message), line(lineno) {}
  int line;
};

// Reads a table a line at a time (the line without its LF). Each line that
// describes a record hands it on, in order; bytes that the table has no
// column for are zero. A value that its field can hold but that no board
// would (month 13) is handed on as a warning with its line. Throws
// TableError for a line that cannot be read.
class TableReader {
 public:
  using RecordSink = std::function<void(const UserRecord& record)>;
  using WarningSink = std::function<void(int line, const std::string& warning)>;

  TableReader(RecordSink onrecord, WarningSink onwarning)
      : onrecord_(std::move(onrecord)), onwarning_(std::move(onwarning)) {}

  void readline(std::string_view text);
  // After the last line: throws TableError when there was no header line.
  void finish() const;
  int linesread() const { return line_; }

 private:
  RecordSink onrecord_;
  WarningSink onwarning_;
  int line_ = 0;
  bool headerseen_ = false;
};

// What is odd about a record's values, one text per finding, each naming
// its field; empty when nothing is.
std::vector<std::string> valuewarnings(const UserRecord& record);

// A table whose columns line up, written a record at a time: every record
// is measured first, then the head and the lines are made. A TableReader
// reads the lines back to the same bytes.
class TableLayout {
 public:
  TableLayout();  // as wide as the header's names
  void measure(const UserRecord& record);
  // The comment lines that explain the table, then the header line.
  std::string head() const;
  // The record's line, LF included.
  std::string line(const UserRecord& record) const;

 private:
  std::vector<size_t> widths_;
};

// The header line's column names, in order, joined by " | ".
std::string headerline();

}  // namespace corvane::usertable
