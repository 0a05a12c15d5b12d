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
  TableError(int lineno, const std::string& message)
      : std::runtime_error(message), line(lineno) {}
  int line;
};

// The records that the table's lines describe, in order. Bytes that the
// table has no column for are zero.
std::vector<UserRecord> readtable(std::string_view table);

// The records as a table that readtable() reads back to the same bytes.
std::string writetable(const std::vector<UserRecord>& records);

// The header line's column names, in order, joined by " | ".
std::string headerline();

}  // namespace corvane::usertable
