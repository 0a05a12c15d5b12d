// Trimming the ends of a text. The board's own data (names, state fields,
// script arguments) is trimmed of blanks alone, byte 32, a tab being an
// ordinary byte there; the companions' own file formats also trim tabs.
#pragma once

#include <string_view>

namespace corvane {

inline std::string_view trimtrailingblanks(std::string_view text) {
  size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

inline std::string_view trimleadingblanks(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

inline std::string_view trimblanks(std::string_view text) {
  return trimtrailingblanks(trimleadingblanks(text));
}

// Blanks and tabs off both ends.
inline std::string_view trimwhitespace(std::string_view text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace corvane
