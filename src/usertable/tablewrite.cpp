// Writing records as a users table, its columns aligned.
#include <algorithm>
#include <vector>

#include "tablecells.h"
#include "usertable.h"

namespace corvane::usertable {

namespace {

constexpr const char* kLegend =
    "# Users table: one user a line, in record order (the first is record 1).\n"
    "# Columns are separated by |; lines starting with # are comments.\n"
    "# videomode: 0 ASCII, 1 ANSI, 2 Enhanced ANSI, 3 VGA Graphics.\n"
    "# seclevel 0 marks a slot that is not counted as a user.\n"
    "# Bytes that cannot stand plainly in a text are written \\xHH.\n";

using Row = std::vector<std::string>;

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

void appendrow(std::string& out, const Row& cells, const std::vector<size_t>& widths) {
  std::string line;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line += " | ";
    line += cells[i];
    if (i + 1 < cells.size()) line.append(widths[i] - cells[i].size(), ' ');
  }
  out += line + "\n";
}

}  // namespace

std::string writetable(const std::vector<UserRecord>& records) {
  std::vector<Row> rows{headercells()};
  for (const UserRecord& record : records) rows.push_back(cellsof(record));
  std::vector<size_t> widths(kUserFieldCount, 0);
  for (const Row& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
  }
  std::string out = kLegend;
  for (const Row& row : rows) appendrow(out, row, widths);
  return out;
}

}  // namespace corvane::usertable
