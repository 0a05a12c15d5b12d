// Removing blanks (byte 32 only) from the ends of a text, as the user
// commands do with names, state fields and arguments.
#pragma once

#include <string>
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

}  // namespace corvane
