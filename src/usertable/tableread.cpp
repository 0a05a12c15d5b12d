// Reading a users table into records: comments and empty lines skipped, the
// header line checked, then one record per line, handed on as it is read.
#include <vector>

#include "io/ascii.h"
#include "io/trim.h"
#include "tablecells.h"
#include "usertable.h"

namespace corvane::usertable {

namespace {

// The cells are views into the line and last only as long as its bytes do. Empty cells are kept:
// "a||b" gives three, "a|" gives two, and an empty line gives one.
std::vector<std::string_view> splitcells(std::string_view line) {
  std::vector<std::string_view> cells;
  size_t start = 0;
  for (;;) {
    size_t bar = line.find('|', start);
    // Without a further bar, bar is npos and substr cuts the length to what is left. After a bar
    // at the very end start equals the line's size, which substr allows.
    cells.push_back(trimwhitespace(line.substr(start, bar - start)));
    if (bar == std::string_view::npos) return cells;
    start = bar + 1;
  }
}

void checkcolumns(const std::vector<std::string_view>& cells, int line) {
  if (cells.size() != kUserFieldCount) {
    throw TableError(line, "the line has " + std::to_string(cells.size()) + " columns; " +
                               std::to_string(kUserFieldCount) + " are needed");
  }
}

// Names must come in the order of kUserFields, though in either case of letters. The count is
// compared first, which keeps i within that array.
void checkheader(std::string_view text, int line) {
  std::vector<std::string_view> cells = splitcells(text);
  bool matches = cells.size() == kUserFieldCount;
  for (size_t i = 0; matches && i < cells.size(); ++i) {
    matches = asciiequalfold(cells[i], kUserFields[i].name);
  }
  if (!matches) throw TableError(line, "the header line must read: " + headerline());
}

// The line is split before its cells are decoded, so a plain bar inside a text would count as a
// column's end. The column check must come before the loop, which takes a cell for each field.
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

void TableReader::readline(std::string_view text) {
  // Skipped lines are counted too, so the numbers in errors and warnings match those of the file.
  ++line_;
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  if (skipped(text)) return;
  if (!headerseen_) {
    checkheader(text, line_);
    headerseen_ = true;
    return;
  }
  UserRecord record = readrow(text, line_);
  // Warnings reach their sink before the record reaches its own, and they do not hold the record
  // back.
  for (const std::string& warning : valuewarnings(record)) onwarning_(line_, warning);
  onrecord_(record);
}

void TableReader::finish() const {
  if (!headerseen_) throw TableError(line_, "no header line: " + headerline());
}

}  // namespace corvane::usertable
