// Writing records as a users table, numbered, its columns aligned.
#include <algorithm>
#include <vector>

#include "tablecells.h"
#include "usertable.h"

namespace corvane::usertable {

namespace {

constexpr const char* kLegend =
    "# Users table: one user a line by record number; make keeps the rest of each record.\n"
    "# Columns are separated by |; lines starting with # are comments.\n"
    "# videomode: 0 ASCII, 1 ANSI, 2 Enhanced ANSI, 3 VGA Graphics.\n"
    "# seclevel 0 marks a slot that is not counted as a user.\n"
    "# Bytes that cannot stand plainly in a text are written \\xHH.\n";

using Row = std::vector<std::string>;

// The record number, then the fields in the order of kUserFields. headercells() has the same
// order, and widths_ is indexed by it, so the two must change together.
Row cellsof(uint64_t number, const UserRecord& record, uint32_t absent, TextCode code) {
  Row cells{std::to_string(number)};
  for (int index = 0; index < kUserFieldCount; ++index) {
    const UserField& field = kUserFields[index];
    // The shift is done before the mask: an `absent` of 4 marks index 2 alone. This is tested
    // ahead of the type, so a marked field's value is not looked at.
    if ((absent >> index & 1) != 0) cells.emplace_back(kAbsentCell);
    else if (field.type == FieldType::kText) cells.push_back(encodetext(record.text(field), code));
    else cells.push_back(std::to_string(record.integer(field)));
  }
  return cells;
}

Row headercells() {
  Row cells{std::string(kRecordColumn)};
  for (const UserField& field : kUserFields) cells.push_back(field.name);
  return cells;
}

// A cell wider than its column (the file changed between the measuring and
// the writing) only pushes the rest of its line along.
std::string rowline(const Row& cells, const std::vector<size_t>& widths) {
  std::string line;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line += " | ";
    line += cells[i];
    size_t width = cellwidth(cells[i]);
    // A cell of width 2 in a column of 5 gets three blanks; the last cell gets none, so that lines
    // do not end in padding.
    if (i + 1 < cells.size() && width < widths[i]) line.append(widths[i] - width, ' ');
  }
  return line + "\n";
}

}  // namespace

TableLayout::TableLayout(TextCode code) : code_(code) {
  for (const std::string& name : headercells()) widths_.push_back(name.size());
}

void TableLayout::measure(uint64_t number, const UserRecord& record, uint32_t absent) {
  Row cells = cellsof(number, record, absent, code_);
  // Widths only grow. line() needs the same `absent` as was given here, or its cells may differ
  // from those measured.
  for (size_t i = 0; i < cells.size(); ++i) widths_[i] = std::max(widths_[i], cellwidth(cells[i]));
}

std::string TableLayout::head(const std::string& notes) const {
  // The header is padded to the widths as they stand now, so the last record must be measured
  // before this is called.
  return kLegend + notes + rowline(headercells(), widths_);
}

std::string TableLayout::line(uint64_t number, const UserRecord& record, uint32_t absent) const {
  return rowline(cellsof(number, record, absent, code_), widths_);
}

}  // namespace corvane::usertable
