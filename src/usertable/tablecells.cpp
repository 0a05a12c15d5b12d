// Reading and writing single cells of a users table.
#include "tablecells.h"

#include <charconv>

#include "cli/quoting.h"
#include "usertable.h"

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

// Bytes written as \xHH: control bytes, bytes from 7F up, the column
// separator and the escape character itself.
bool needsescape(unsigned char byte) {
  return byte < 0x20 || byte >= 0x7F || byte == '|' || byte == '\\';
}

// High half first: byte 7C gives 7 and 12, written as \x7C.
void appendescape(std::string& out, unsigned char byte) {
  out += "\\x";
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 15];
}

}  // namespace

std::string decodetext(std::string_view cell, const UserField& field, int line) {
  std::string bytes;
  for (size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] != '\\') {
      bytes += cell[i];
      continue;
    }
    // The escape takes four characters, so index i + 3 must exist; when it does not, the short
    // circuits below read nothing past the cell.
    bool room = i + 3 < cell.size();
    int high = room && cell[i + 1] == 'x' ? hexvalue(cell[i + 2]) : -1;
    // Stays -1 when the first digit or the x was wrong, so the one test below covers every bad
    // escape.
    int low = high >= 0 ? hexvalue(cell[i + 3]) : -1;
    if (low < 0) {
      throw TableError(line, std::string(field.name) +
                                 ": a backslash must begin an escape \\xHH (two hex digits)");
    }
    bytes += static_cast<char>(high * 16 + low);
    // The loop's own step adds the fourth character.
    i += 3;
  }
  // Measured after decoding: \x7C counts as one byte, not four.
  if (bytes.size() > static_cast<size_t>(field.width)) {
    throw TableError(line, std::string(field.name) + " is " + std::to_string(bytes.size()) +
                               " bytes long; at most " + std::to_string(field.width) + " fit");
  }
  return bytes;
}

std::string encodetext(std::string_view bytes) {
  size_t end = bytes.find_last_not_of(' ');
  // A field of blanks alone becomes an empty cell.
  bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(0, end + 1);
  std::string cell;
  for (size_t i = 0; i < bytes.size(); ++i) {
    unsigned char byte = static_cast<unsigned char>(bytes[i]);
    // A leading blank would be trimmed away, a leading # read as a comment.
    bool leading = i == 0 && (byte == ' ' || byte == '#');
    // Blanks and # signs further in stay as they are.
    if (leading || needsescape(byte)) appendescape(cell, byte);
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

}  // namespace corvane::usertable
