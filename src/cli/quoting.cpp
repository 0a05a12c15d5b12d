// Escaping text for messages.
#include "cli/quoting.h"

namespace corvane {

std::string shown(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string result;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte != 127) {
      result += c;
    } else {
      result += "\\x";
      result += kHex[byte >> 4];
      result += kHex[byte & 15];
    }
  }
  return result;
}

std::string quoted(std::string_view text) { return "'" + shown(text) + "'"; }

}  // namespace corvane
