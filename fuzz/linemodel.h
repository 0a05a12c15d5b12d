// A plain model of how a text file on disk reads as lines: the whole file in
// memory, cut at its first Ctrl-Z, and the line-end rules applied by index.
// The fuzz targets hold the real reader (512-byte blocks, one byte of
// look-ahead) against it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane::fuzz {

class LineModel {
 public:
  explicit LineModel(std::string_view file);

  // True when no data byte is left.
  bool atend() const { return position_ >= data_.size(); }

  // The bytes of the file read so far.
  size_t position() const { return position_; }

  // The next line into `line`; 0, or the error number that ends the run:
  // 62 with no data left, 5 for a line of 32,767 bytes or more.
  int readline(std::string& line);

 private:
  std::string data_;
  size_t position_ = 0;
};

// The lines of a whole file as the model reads them: until its end, or
// until a line too long, whose error is then kept. ends[i] is the number of
// bytes up to the end of lines[i]: a file cut there reads as its first i + 1
// lines.
struct ModelLines {
  std::vector<std::string> lines;
  std::vector<size_t> ends;
  int error = 0;
};
ModelLines readlines(std::string_view file);

}  // namespace corvane::fuzz
