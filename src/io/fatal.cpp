// The message lookup and the report format.
#include "io/fatal.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace corvane {

namespace {

// The name the report gives as the place of the failure, in its field of 8.
constexpr const char* kModuleField = "CORVANE ";

// A stable 16-bit number for a source file: FNV-1a of its base name, folded.
uint16_t filenumber(std::string_view path) {
  size_t slash = path.find_last_of('/');
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  uint32_t hash = 2166136261u;
  for (unsigned char byte : path) {
    hash ^= byte;
    hash *= 16777619u;
  }
  return static_cast<uint16_t>(hash ^ (hash >> 16));
}

}  // namespace

const char* errortext(int number) {
  for (const Message& row : kMessageTable) {
    if (row.number == number) return row.text;
  }
  return "Unprintable error";
}

void fatal(int number, Where where) { throw FatalError{number, where}; }

std::string locationtext(const Where& where) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X:%04X", filenumber(where.file_name()),
                static_cast<unsigned>(where.line() & 0xFFFF));
  return text;
}

std::string reporttext(int number, const Where& where) {
  std::string report = "\r\n";
  report += errortext(number);
  report += " in module ";
  report += kModuleField;
  report += " at address ";
  report += locationtext(where);
  report += "\r\n";
  return report;
}

}  // namespace corvane
