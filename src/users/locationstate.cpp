// The state found in a location's last word.
#include "users/locationstate.h"

namespace corvane {

namespace {

bool isletter(char byte) { return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z'); }

// An empty text passes, so both callers check the size as well.
bool allletters(std::string_view text) {
  for (char byte : text)
    if (!isletter(byte)) return false;
  return true;
}

}  // namespace

std::string_view locationstate(std::string_view location) {
  // In "Dallas, TX " end is 9, the X; the separator found before it is at 7, so start is 8 and the
  // word "TX".
  size_t end = location.find_last_not_of(" ,");
  if (end == std::string_view::npos) return {};
  size_t start = location.find_last_of(" ,", end);
  // With no separator the whole text is the word, so a bare "TX" counts.
  start = start == std::string_view::npos ? 0 : start + 1;
  std::string_view word = location.substr(start, end + 1 - start);
  return word.size() == 2 && allletters(word) ? word : std::string_view();
}

bool isstateword(std::string_view text) {
  return (text.size() == 2 || text.size() == 3) && allletters(text);
}

}  // namespace corvane
