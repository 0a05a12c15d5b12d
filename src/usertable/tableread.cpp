// Reading a users table into rows: comments and empty lines skipped, the
// header line checked, then one row per line, handed on as it is read.
#include <vector>

#include "io/ascii.h"
#include "io/trim.h"
#include "tablecells.h"
#include "usertable.h"

namespace corvane::usertable {

namespace {

// An empty line still gives one empty cell, and "a | b |" gives three, the last empty, so a stray
// bar at the end counts as a column. The cells are views into `line` and are valid no longer than
// its bytes are.
std::vector<std::string_view> splitcells(std::string_view line) {
  std::vector<std::string_view> cells;
  size_t start = 0;
  for (;;) {
    size_t bar = line.find('|', start);
    // With no bar left, `bar` is npos and the length is far too long; substr cuts it to the end of
    // the line.
    cells.push_back(trimwhitespace(line.substr(start, bar - start)));
    if (bar == std::string_view::npos) return cells;
    start = bar + 1;
  }
}

void checkcolumns(const std::vector<std::string_view>& cells, size_t needed, int line) {
  if (cells.size() != needed) {
    throw TableError(line, "the line has " + std::to_string(cells.size()) + " columns; " +
                               std::to_string(needed) + " are needed");
  }
}

bool namesthefields(const std::vector<std::string_view>& cells, size_t first) {
  // The count comes first because it keeps the indexing below within `cells`.
  if (cells.size() != first + kUserFieldCount) return false;
  for (size_t i = 0; i < kUserFieldCount; ++i) {
    if (!asciiequalfold(cells[first + i], kUserFields[i].name)) return false;
  }
  return true;
}

// Whether the header names the record column first; throws TableError for
// a header that is neither form.
bool readheader(std::string_view text, int line) {
  std::vector<std::string_view> cells = splitcells(text);
  // The two forms differ by one cell, so no header can match both.
  if (namesthefields(cells, 0)) return false;
  if (!cells.empty() && asciiequalfold(cells[0], kRecordColumn) && namesthefields(cells, 1))
    return true;
  throw TableError(line, "the header line must read: " + headerline() + ", with " +
                             std::string(kRecordColumn) + " | before it for numbered lines");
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
  // Counted before anything is skipped, so that the numbers in messages are those of the file,
  // comments and empty lines included.
  ++line_;
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  if (skipped(text)) {
    std::string_view content = trimwhitespace(text);
    if (!content.empty()) listener_.comment(line_, content);
    return;
  }
  // A header that cannot be read throws past the try below and ends the reading, while a bad row
  // is reported and the next line read.
  if (!headerseen_) {
    numbered_ = readheader(text, line_);
    headerseen_ = true;
    listener_.header(line_, numbered_);
    return;
  }
  try {
    readrow(text);
  } catch (const TableError& error) {
    listener_.badline(error.line, error.what());
  }
}

// The listener hears of a row after all its cells are decoded: one bad cell and neither its
// warnings nor the row are handed on.
void TableReader::readrow(std::string_view text) {
  std::vector<std::string_view> cells = splitcells(text);
  size_t first = numbered_ ? 1 : 0;
  checkcolumns(cells, first + kUserFieldCount, line_);
  TableRow row;
  row.line = line_;
  if (numbered_) row.record = decoderecord(cells[0], line_);
  bool heldutf8 = false;
  const UserField* utf8field = nullptr;
  for (int i = 0; i < kUserFieldCount; ++i) {
    const UserField& field = kUserFields[i];
    std::string_view cell = cells[first + i];
    // In a text field the same cell is ordinary text. For the field at index 2 the bit set is 4,
    // and the number stays zero.
    if (absentcells_ && field.type == FieldType::kInteger && cell == kAbsentCell) {
      row.absent |= uint32_t{1} << i;
      continue;
    }
    if (field.type == FieldType::kInteger) {
      row.fields.setinteger(field, decodeinteger(cell, field, line_));
      continue;
    }
    row.fields.settext(field, decodetext(cell, field, line_, code_, heldutf8));
    if (heldutf8 && utf8field == nullptr) utf8field = &field;
  }
  // Told once a table, naming the first such field of the row.
  if (utf8field != nullptr && !utf8seen_) {
    utf8seen_ = true;
    listener_.utf8text(line_, utf8field->name);
  }
  for (const std::string& warning : valuewarnings(row.fields)) listener_.warning(line_, warning);
  listener_.row(row);
}

void TableReader::finish() const {
  // For a table without a line, `line_` is 0 here.
  if (!headerseen_) throw TableError(line_, "no header line: " + headerline());
}

}  // namespace corvane::usertable
