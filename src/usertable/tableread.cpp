// Reading a users table into records: comments and empty lines skipped, the
// header line checked, then one record per line.
#include <vector>

#include "io/blanks.h"
#include "tablecells.h"
#include "usertable.h"

namespace corvane::usertable {

namespace {

std::vector<std::string_view> splitcells(std::string_view line) {
  std::vector<std::string_view> cells;
  size_t start = 0;
  for (;;) {
    size_t bar = line.find('|', start);
    cells.push_back(trimwhitespace(line.substr(start, bar - start)));
    if (bar == std::string_view::npos) return cells;
    start = bar + 1;
  }
}

bool sameletters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] + 32) : a[i];
    if (x != b[i]) return false;
  }
  return true;
}

void checkcolumns(const std::vector<std::string_view>& cells, int line) {
  if (cells.size() != kUserFieldCount) {
    throw TableError(line, "the line has " + std::to_string(cells.size()) + " columns; " +
                               std::to_string(kUserFieldCount) + " are needed");
  }
}

void checkheader(std::string_view text, int line) {
  std::vector<std::string_view> cells = splitcells(text);
  bool matches = cells.size() == kUserFieldCount;
  for (size_t i = 0; matches && i < cells.size(); ++i) {
    matches = sameletters(cells[i], kUserFields[i].name);
  }
  if (!matches) throw TableError(line, "the header line must read: " + headerline());
}

UserRecord readrow(std::string_view text, int line) {
  std::vector<std::string_view> cells = splitcells(text);
  checkcolumns(cells, line);
  UserRecord record;
  for (int i = 0; i < kUserFieldCount; ++i) {
    const UserField& field = kUserFields[i];
    if (field.type == FieldType::kText) record.settext(field, decodetext(cells[i], field, line));
    else record.setinteger(field, decodeinteger(cells[i], field, line));
  }
  return record;
}

// Empty lines and lines whose first character other than blanks is #.
bool skipped(std::string_view line) {
  std::string_view content = trimwhitespace(line);
  return content.empty() || content[0] == '#';
}

}  // namespace

std::string headerline() {
  std::string header;
  for (const UserField& field : kUserFields) {
    if (!header.empty()) header += " | ";
    header += field.name;
  }
  return header;
}

std::vector<UserRecord> readtable(std::string_view table) {
  std::vector<UserRecord> records;
  bool headerseen = false;
  int line = 0;
  size_t start = 0;
  while (start < table.size()) {
    size_t end = table.find('\n', start);
    if (end == std::string_view::npos) end = table.size();
    std::string_view text = table.substr(start, end - start);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    start = end + 1;
    ++line;
    if (skipped(text)) continue;
    if (!headerseen) {
      checkheader(text, line);
      headerseen = true;
      continue;
    }
    records.push_back(readrow(text, line));
  }
  if (!headerseen) throw TableError(line, "no header line: " + headerline());
  return records;
}

}  // namespace corvane::usertable
