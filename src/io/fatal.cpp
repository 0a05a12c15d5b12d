// The message table and the report format.
#include "io/fatal.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace corvane {

namespace {

struct MessageRow {
  int number;
  const char* text;
};

constexpr MessageRow kMessages[] = {
    {5, "Illegal function call"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {11, "Division by zero"},
    {13, "Type mismatch"},
    {14, "Out of string space"},
    {24, "Device timeout"},
    {25, "Device fault"},
    {27, "Out of paper"},
    {52, "Bad file name or number"},
    {53, "File not found"},
    {54, "Bad file mode"},
    {55, "File already open"},
    {57, "Device I/O error"},
    {59, "Bad record length"},
    {61, "Disk full"},
    {62, "Input past end of file"},
    {63, "Bad record number"},
    {64, "Bad file name"},
    {67, "Too many files"},
    {68, "Device unavailable"},
    {70, "Permission denied"},
    {71, "Disk not ready"},
    {72, "Disk-media error"},
    {73, "Advanced feature unavailable"},
    {75, "Path/File access error"},
    {76, "Path not found"},
};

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
  for (const MessageRow& row : kMessages) {
    if (row.number == number) return row.text;
  }
  return "Unprintable error";
}

void fatal(int number, Where where) {
  throw FatalError{number, where};
}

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
