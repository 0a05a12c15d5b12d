// Reading ANSI art and SAUCE records for the tests.
#include "support/view/ansireader.h"

namespace corvane::view::testing {

namespace {

constexpr size_t kRecord = 128;

// The colour state of a reader and the SGR parameters that change it.
struct Pen {
  // Both numbers stay in ANSI order here (0-7); decodeart() turns them into PC numbers as it
  // stores a cell.
  int base = 7;
  bool bold = false;
  int background = 0;
};

// Applies the parameters from left to right and stops with false at the first number it does not
// know; changes made before that number stay in the pen. For "0;1;34" the pen is reset, then bold,
// then base 4.
bool applysgr(Pen& pen, std::string_view parameters) {
  size_t start = 0;
  // The <= lets an empty parameter text, or one ending in ';', give one last empty word, which
  // counts as 0. So ESC[m resets the pen, as ESC[0m does.
  while (start <= parameters.size()) {
    size_t end = parameters.find(';', start);
    if (end == std::string_view::npos) end = parameters.size();
    std::string_view word = parameters.substr(start, end - start);
    int value = word.empty() ? 0 : std::stoi(std::string(word));
    if (value == 0) pen = Pen();
    else if (value == 1) pen.bold = true;
    else if (value >= 30 && value <= 37) pen.base = value - 30;
    else if (value >= 40 && value <= 47) pen.background = value - 40;
    else return false;
    start = end + 1;
  }
  return true;
}

// ANSI colour numbers (red 1, green 2, ...) to PC numbers (blue 1, green 2, ...).
constexpr int kPcOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

uint32_t little(std::string_view bytes, size_t offset, size_t count) {
  uint32_t value = 0;
  // The cast to unsigned char keeps a byte from 80 up from being sign-extended over the higher
  // bits. The bytes 50 01 give 0x50 + 0x100 = 336.
  for (size_t i = 0; i < count; ++i)
    value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
  return value;
}

}  // namespace

DecodedArt decodeart(std::string_view art) {
  DecodedArt decoded;
  Pen pen;
  std::vector<Cell> line;
  for (size_t i = 0; i < art.size(); ++i) {
    char c = art[i];
    if (c == '\x1b') {
      size_t end = art.find('m', i);
      bool sgr = i + 1 < art.size() && art[i + 1] == '[' && end != std::string_view::npos;
      std::string_view parameters = sgr ? art.substr(i + 2, end - i - 2) : "";
      // The search for 'm' may run past another kind of sequence into later text. The check for
      // digits and semicolons catches that: in ESC[2J the 'J' is refused. It also leaves only
      // digits for applysgr() to convert.
      if (!sgr || parameters.find_first_not_of("0123456789;") != std::string_view::npos ||
          !applysgr(pen, parameters)) {
        decoded.problem = "an escape sequence that is no SGR at byte " + std::to_string(i);
        return decoded;
      }
      decoded.sequences.push_back(std::string(art.substr(i, end - i + 1)));
      i = end;
    } else if (c == '\r' && i + 1 < art.size() && art[i + 1] == '\n') {
      decoded.lines.push_back(line);
      line.clear();
      ++i;
    } else if (c == '\r' || c == '\n') {
      decoded.problem = "a lone CR or LF at byte " + std::to_string(i);
      return decoded;
    } else {
      // Bold adds 8 after the mapping, not before it: ESC[1;34m gives base 4, which maps to 1, and
      // so foreground 9. The background has no bright form.
      line.push_back({c, kPcOfAnsi[pen.base] + (pen.bold ? 8 : 0), kPcOfAnsi[pen.background]});
    }
  }
  // A line is stored only at its CR LF, so an unfinished one is reported here and is not among the
  // lines.
  if (!line.empty()) decoded.problem = "text after the last line end";
  return decoded;
}

std::string withoutsequences(std::string_view art) {
  std::string text;
  for (size_t i = 0; i < art.size(); ++i) {
    size_t end = art[i] == '\x1b' ? art.find('m', i) : std::string_view::npos;
    // Jumps to the closing 'm', whatever lies between. An ESC with no 'm' after it is kept as
    // text.
    if (end != std::string_view::npos) i = end;
    else text += art[i];
  }
  return text;
}

SplitFile splitsauce(std::string_view file) {
  SplitFile split;
  split.art = std::string(file);
  // Only the byte just before the last 128 is tested, so a 1A elsewhere in the art does not split
  // it. The size check comes first because the index would wrap below zero on a file shorter than
  // 129 bytes.
  if (file.size() < kRecord + 1 || file[file.size() - kRecord - 1] != '\x1A') return split;
  split.found = true;
  split.art = std::string(file.substr(0, file.size() - kRecord - 1));
  std::string_view record = file.substr(file.size() - kRecord);
  SauceFields& sauce = split.sauce;
  // Text fields are copied at full width, with their padding, so a test can check that too. The
  // numbers below are read with the lowest byte first.
  sauce.id = std::string(record.substr(0, 5));
  sauce.version = std::string(record.substr(5, 2));
  sauce.title = std::string(record.substr(7, 35));
  sauce.author = std::string(record.substr(42, 20));
  sauce.group = std::string(record.substr(62, 20));
  sauce.date = std::string(record.substr(82, 8));
  sauce.filesize = little(record, 90, 4);
  sauce.datatype = static_cast<int>(little(record, 94, 1));
  sauce.filetype = static_cast<int>(little(record, 95, 1));
  sauce.tinfo1 = static_cast<int>(little(record, 96, 2));
  sauce.tinfo2 = static_cast<int>(little(record, 98, 2));
  sauce.tinfo3 = static_cast<int>(little(record, 100, 2));
  sauce.tinfo4 = static_cast<int>(little(record, 102, 2));
  sauce.comments = static_cast<int>(little(record, 104, 1));
  sauce.tflags = static_cast<int>(little(record, 105, 1));
  sauce.tinfos = std::string(record.substr(106, 22));
  return split;
}

}  // namespace corvane::view::testing
