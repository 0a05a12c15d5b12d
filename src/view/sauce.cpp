// Writing the SAUCE record field by field, in the layout's order.
#include "view/sauce.h"

namespace corvane::view {

namespace {

constexpr char kEndOfFile = '\x1A';

// Gives exactly `width` bytes, since a reader finds the later fields by their offsets: with width
// 8, "abc" gets five padding bytes.
void text(std::string& out, const std::string& value, size_t width, char padding) {
  std::string field = value.substr(0, width);
  field.resize(width, padding);
  out += field;
}

// Lowest byte first: 80 in two bytes is 50 00 in hexadecimal. Bits beyond the given bytes are
// dropped.
void number(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string saucebytes(const SauceRecord& record) {
  std::string out(1, kEndOfFile);
  // The record starts here: 7 bytes, then 83 of texts, 16 of numbers and 22 of font name make 128.
  out += "SAUCE00";
  text(out, record.title, sauce::kTitleWidth, ' ');
  text(out, record.author, sauce::kNameWidth, ' ');
  text(out, record.group, sauce::kNameWidth, ' ');
  text(out, record.date, 8, ' ');
  number(out, record.filesize, 4);
  number(out, record.datatype, 1);
  number(out, record.filetype, 1);
  number(out, record.tinfo1, 2);
  number(out, record.tinfo2, 2);
  number(out, record.tinfo3, 2);
  number(out, record.tinfo4, 2);
  number(out, record.comments, 1);
  number(out, record.tflags, 1);
  text(out, record.tinfos, sauce::kFontNameWidth, '\0');
  return out;
}

}  // namespace corvane::view
