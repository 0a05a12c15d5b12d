// ASCII case mapping: only A-Z and a-z change, whatever the locale, as the
// DOS program's names and keywords did.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

constexpr char asciiupper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
constexpr char asciilower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

inline std::string asciiupper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = asciiupper(c);
  return result;
}

inline std::string asciilower(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = asciilower(c);
  return result;
}

// True when the two differ at most in the case of ASCII letters.
constexpr bool asciiequalfold(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (asciilower(a[i]) != asciilower(b[i])) return false;
  return true;
}

}  // namespace corvane
