// The line-end rules: CR ends a line and takes one LF after it; LF is kept,
// and a CR right after a run of LFs is kept too; NUL is dropped; the end of
// the data ends the last line.
#include "linemodel.h"

namespace corvane::fuzz {

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kCtrlZ = '\x1A';
constexpr size_t kLongestLine = 32766;

}  // namespace

LineModel::LineModel(std::string_view file) : data_(file.substr(0, file.find(kCtrlZ))) {}

int LineModel::readline(std::string& line) {
  line.clear();
  if (atend()) return 62;
  bool afterlinefeed = false;
  while (position_ < data_.size()) {
    char byte = data_[position_++];
    if (byte == kCarriageReturn && !afterlinefeed) {
      if (position_ < data_.size() && data_[position_] == kLineFeed) ++position_;
      return 0;
    }
    afterlinefeed = byte == kLineFeed;
    if (byte == '\0') continue;
    if (line.size() >= kLongestLine) return 5;
    line += byte;
  }
  return 0;
}

ModelLines readlines(std::string_view file) {
  LineModel model(file);
  ModelLines read;
  std::string line;
  while (!model.atend()) {
    read.error = model.readline(line);
    if (read.error != 0) break;
    read.lines.push_back(line);
    read.ends.push_back(model.position());
  }
  return read;
}

}  // namespace corvane::fuzz
