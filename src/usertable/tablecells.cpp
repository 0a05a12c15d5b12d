// Reading and writing single cells of a users table.
#include "tablecells.h"

#include <charconv>

#include "cli/quoting.h"
#include "io/cp437.h"

namespace corvane::usertable {

namespace {

// Turns table cells into field values and text fields back into cells. decodetext undoes the
// escapes encodetext writes, so a text survives the round trip except for its trailing blanks,
// which are padding. The decoders throw TableError with the caller's line number and the field's
// name, and they take their limits from the field's width.
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Takes both letter cases, though appendescape writes capitals; -1 marks a character that is no
// hex digit.
int hexvalue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Bytes written as \xHH: control bytes, bytes from 7F up (in UTF-8 only
// 7F), the column separator and the escape character itself.
bool needsescape(unsigned char byte, TextCode code) {
  bool high = code == TextCode::bytes ? byte >= 0x7F : byte == 0x7F;
  return byte < 0x20 || high || byte == '|' || byte == '\\';
}

// High half first: byte 7C gives 7 and 12, written as \x7C.
void appendescape(std::string& out, unsigned char byte) {
  out += "\\x";
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 15];
}

bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 character at the start of the text
// and its code point; 0 when none starts there.
size_t utf8character(std::string_view text, char32_t& code) {
  unsigned char first = static_cast<unsigned char>(text[0]);
  size_t length = first < 0x80                    ? 1
                  : first >= 0xC2 && first < 0xE0 ? 2
                  : first >= 0xE0 && first < 0xF0 ? 3
                  : first >= 0xF0 && first < 0xF5 ? 4
                                                  : 0;
  if (length == 0 || length > text.size()) return 0;
  constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  code = first & kLeadBits[length];
  for (size_t i = 1; i < length; ++i) {
    unsigned char next = static_cast<unsigned char>(text[i]);
    if (!continuation(next)) return 0;
    code = code << 6 | (next & 0x3F);
  }
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  if (code < kLeast[length] || code > 0x10FFFF || surrogate) return 0;
  return length;
}

// The code-page-437 byte whose glyph is the character, for a character
// beyond ASCII; 0 for none.
unsigned char cp437byte(char32_t code) {
  for (int byte = 1; byte < 256 && code >= 0x80; ++byte) {
    if (cp437glyph(static_cast<unsigned char>(byte)) == code)
      return static_cast<unsigned char>(byte);
  }
  return 0;
}

std::string fieldtext(const UserField& field) { return std::string(field.name) + ": "; }

// One character of a UTF-8 cell as its code-page-437 byte, at `i`.
unsigned char utf8byte(std::string_view cell, size_t& i, const UserField& field, int line) {
  char32_t code = 0;
  size_t length = utf8character(cell.substr(i), code);
  if (length == 0) {
    throw TableError(line, fieldtext(field) + "the byte " + shown(cell.substr(i, 1)) +
                               " is no part of a UTF-8 character (write a byte as \\xHH)");
  }
  unsigned char byte = length == 1 ? static_cast<unsigned char>(code) : cp437byte(code);
  if (byte == 0) {
    throw TableError(
        line, fieldtext(field) + "'" + shown(cell.substr(i, length)) + "' is not in code page 437");
  }
  i += length - 1;
  return byte;
}

}  // namespace

std::string decodetext(std::string_view cell, const UserField& field, int line, TextCode code,
                       bool& heldutf8) {
  std::string bytes;
  for (size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] != '\\') {
      char32_t ignored = 0;
      if (code == TextCode::utf8) bytes += static_cast<char>(utf8byte(cell, i, field, line));
      else bytes += cell[i];
      if (code == TextCode::bytes && utf8character(cell.substr(i), ignored) > 1) heldutf8 = true;
      continue;
    }
    bool room = i + 3 < cell.size();
    int high = room && cell[i + 1] == 'x' ? hexvalue(cell[i + 2]) : -1;
    int low = high >= 0 ? hexvalue(cell[i + 3]) : -1;
    if (low < 0)
      throw TableError(
          line, fieldtext(field) + "a backslash must begin an escape \\xHH (two hex digits)");
    bytes += static_cast<char>(high * 16 + low);
    i += 3;
  }
  if (bytes.size() > static_cast<size_t>(field.width)) {
    throw TableError(line, std::string(field.name) + " is " + std::to_string(bytes.size()) +
                               " bytes long; at most " + std::to_string(field.width) + " fit");
  }
  return bytes;
}

std::string encodetext(std::string_view bytes, TextCode code) {
  size_t end = bytes.find_last_not_of(' ');
  bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(0, end + 1);
  std::string cell;
  for (size_t i = 0; i < bytes.size(); ++i) {
    unsigned char byte = static_cast<unsigned char>(bytes[i]);
    // A leading blank would be trimmed away, a leading # read as a comment.
    bool leading = i == 0 && (byte == ' ' || byte == '#');
    if (leading || needsescape(byte, code)) appendescape(cell, byte);
    else if (byte >= 0x80) appendglyph(cell, byte);
    else cell += bytes[i];
  }
  return cell;
}

int32_t decodeinteger(std::string_view cell, const UserField& field, int line) {
  std::string_view digits = cell;
  // from_chars accepts a minus sign but no plus.
  if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
  int64_t value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The end check refuses trailing characters, as in 12x.
  if (digits.empty() || error == std::errc::invalid_argument ||
      end != digits.data() + digits.size()) {
    throw TableError(line,
                     std::string(field.name) + ": \"" + shown(cell) + "\" is not a whole number");
  }
  // 40000 is refused for a 2-byte field and accepted for a 4-byte one.
  int64_t lowest = field.width == 2 ? INT16_MIN : INT32_MIN;
  int64_t highest = field.width == 2 ? INT16_MAX : INT32_MAX;
  // The error is tested too, since from_chars leaves value at 0 when the number overflows 64 bits.
  if (error == std::errc::result_out_of_range || value < lowest || value > highest) {
    throw TableError(line, std::string(field.name) + " " + shown(cell) + " is out of range " +
                               std::to_string(lowest) + ".." + std::to_string(highest));
  }
  return static_cast<int32_t>(value);
}

uint64_t decoderecord(std::string_view cell, int line) {
  uint64_t value = 0;
  auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  if (cell.empty() || error != std::errc() || end != cell.data() + cell.size() || value == 0) {
    throw TableError(line, std::string(kRecordColumn) + ": \"" + shown(cell) +
                               "\" is not a record number (1, 2, 3 and on)");
  }
  return value;
}

size_t cellwidth(std::string_view cell) {
  size_t width = 0;
  for (char c : cell) width += continuation(static_cast<unsigned char>(c)) ? 0 : 1;
  return width;
}

}  // namespace corvane::usertable
