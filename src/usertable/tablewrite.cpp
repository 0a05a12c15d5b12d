// Writing records as a users table, its columns aligned.
#include <algorithm>
#include <vector>

#include "tablecells.h"
#include "usertable.h"

namespace corvane::usertable {

namespace {

// Each line starts with #, so TableReader skips the legend when the table is read back.
constexpr const char* kLegend =
    "# Users table: one user a line, in record order (the first is record 1).\n"
    "# Columns are separated by |; lines starting with # are comments.\n"
    "# videomode: 0 ASCII, 1 ANSI, 2 Enhanced ANSI, 3 VGA Graphics.\n"
    "# seclevel 0 marks a slot that is not counted as a user.\n"
    "# Bytes that cannot stand plainly in a text are written \\xHH.\n";

using Row = std::vector<std::string>;

// Both measuring and writing take their cells from here, so the widths are those of the encoded
// text, escapes included.
Row cellsof(const UserRecord& record) {
  Row cells;
  for (const UserField& field : kUserFields) {
    if (field.type == FieldType::kText) cells.push_back(encodetext(record.text(field)));
    else cells.push_back(std::to_string(record.integer(field)));
  }
  return cells;
}

Row headercells() {
  Row cells;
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
    // The last column gets no padding, so lines do not end in blanks. The sizes are unsigned:
    // without the comparison, a cell wider than its column would make the subtraction wrap round
    // to a huge count. A 3-byte cell in a column of 5 gets 2 blanks.
    if (i + 1 < cells.size() && cells[i].size() < widths[i])
      line.append(widths[i] - cells[i].size(), ' ');
  }
  return line + "\n";
}

}  // namespace

// Starting from the names keeps the header aligned even when no record is measured.
TableLayout::TableLayout() : widths_(kUserFieldCount, 0) {
  Row header = headercells();
  for (size_t i = 0; i < header.size(); ++i) widths_[i] = header[i].size();
}

void TableLayout::measure(const UserRecord& record) {
  Row cells = cellsof(record);
  for (size_t i = 0; i < cells.size(); ++i) widths_[i] = std::max(widths_[i], cells[i].size());
}

// Uses the widths as they are now, so every measure() call belongs before it; a column widened
// later would no longer line up with this header.
std::string TableLayout::head() const { return kLegend + rowline(headercells(), widths_); }

std::string TableLayout::line(const UserRecord& record) const {
  return rowline(cellsof(record), widths_);
}

}  // namespace corvane::usertable
