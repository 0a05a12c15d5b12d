// The benchmark tools' reading of a count from the command line: a decimal
// whole number, nothing else on the word.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdlib>

inline bool readcount(const char* text, uint64_t& count) {
  if (text == nullptr) return false;
  char* end = nullptr;
  errno = 0;
  unsigned long long value = std::strtoull(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || text[0] == '-') return false;
  count = value;
  return true;
}
