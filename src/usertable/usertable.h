// A users table: the fields Corvane reads from each user record, one user a
// line, columns separated by "|", a header line naming the columns, and "#"
// comment lines. A first column "record" gives each line's record number in
// the user file. The conversion both ways between such a table and records,
// a record at a time.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "users/userrecord.h"

namespace corvane::usertable {

// The name of the column of record numbers.
constexpr std::string_view kRecordColumn = "record";

// A line of the table that cannot be read.
struct TableError : std::runtime_error {
  TableError(int lineno, const std::string& message) : std::runtime_error(message), line(lineno) {}
  int line;
};

// How the text cells are written: code page 437 bytes as they are (above
// 0x7E as \xHH), or in UTF-8, each byte as the character it shows.
enum class TextCode { bytes, utf8 };

// The cell of a field that a board family's file does not keep.
constexpr std::string_view kAbsentCell = "-";

// A line that describes a record: its record number (0 when the table has
// no record column) and the fields it gives, every other byte zero; the
// number fields whose cell is kAbsentCell (read so only for a board
// family's table) are a bit each (1 << UserFieldIndex) in `absent`, and
// zero in `fields`.
struct TableRow {
  int line = 0;
  uint64_t record = 0;
  UserRecord fields;
  uint32_t absent = 0;
};

// What a TableReader finds, handed on in the order of the lines.
class TableListener {
 public:
  virtual ~TableListener() = default;
  // The header line, and whether it names the record column first; may
  // throw TableError to end the reading.
  virtual void header(int line, bool numbered) = 0;
  virtual void row(const TableRow& row) = 0;
  // A value that its field can hold but that no board would (month 13).
  virtual void warning(int line, const std::string& warning) = 0;
  // A line that cannot be read; the reading goes on with the next one.
  virtual void badline(int line, const std::string& problem) = 0;
  // The first text cell that holds UTF-8 in a table read as bytes.
  virtual void utf8text(int line, const std::string& field) = 0;
  // A comment line, blanks around it dropped; may throw TableError.
  virtual void comment(int /*line*/, std::string_view /*text*/) {}
};

// Reads a table a line at a time (the line without its LF). Throws
// TableError for a header that cannot be read. With `absentcells`, a
// number's cell may be kAbsentCell.
class TableReader {
 public:
  TableReader(TableListener& listener, TextCode code, bool absentcells = false)
      : listener_(listener), code_(code), absentcells_(absentcells) {}

  void readline(std::string_view text);
  // After the last line: throws TableError when there was no header line.
  void finish() const;
  int linesread() const { return line_; }

 private:
  void readrow(std::string_view text);

  TableListener& listener_;
  TextCode code_;
  bool absentcells_;
  int line_ = 0;
  bool headerseen_ = false;
  bool numbered_ = false;
  bool utf8seen_ = false;
};

// What is odd about a record's values, one text per finding, each naming
// its field; empty when nothing is.
std::vector<std::string> valuewarnings(const UserRecord& record);

// A table whose columns line up, written a record at a time: every record
// is measured first, then the head and the lines are made. A TableReader
// reads the lines back to the same bytes.
class TableLayout {
 public:
  explicit TableLayout(TextCode code);  // as wide as the header's names
  // `absent` names the fields shown as kAbsentCell, a bit each.
  void measure(uint64_t number, const UserRecord& record, uint32_t absent = 0);
  // The comment lines that explain the table, `notes` (comment lines, each
  // ending in an LF) after them, then the header line.
  std::string head(const std::string& notes = "") const;
  // The record's line, LF included.
  std::string line(uint64_t number, const UserRecord& record, uint32_t absent = 0) const;

 private:
  TextCode code_;
  std::vector<size_t> widths_;
};

// The header line's column names, in order, joined by " | ".
std::string headerline();

}  // namespace corvane::usertable
