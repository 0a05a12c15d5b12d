// Reporting a broken property.
#include "verdict.h"

#include <cstdio>
#include <cstdlib>

namespace corvane::fuzz {

void brokenproperty(const char* property, const std::string& detail) {
  std::fprintf(stderr, "\n*** property broken: %s\n*** %s\n", property, detail.c_str());
  std::abort();
}

std::string printable(const std::string& bytes, size_t limit) {
  std::string text;
  for (size_t i = 0; i < bytes.size() && i < limit; ++i) {
    // Where char is signed, byte 0xE9 would otherwise widen to a negative int and not print as
    // \xE9.
    unsigned char byte = static_cast<unsigned char>(bytes[i]);
    // A backslash becomes \x5C, so a literal "\x41" in the input cannot pass for an escaped byte.
    if (byte >= 32 && byte < 127 && byte != '\\') {
      text += static_cast<char>(byte);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      text += escaped;
    }
  }
  if (bytes.size() > limit) text += "...";
  return text;
}

}  // namespace corvane::fuzz
