// The 8.3 places of a name and DOS pattern matching over them.
#include "io/dosname.h"

#include "io/ascii.h"

namespace corvane {

namespace {

// Lets * and ? through, as well as blanks and bytes from 128 up; refusing the dot makes a name
// such as A.B.C fail in its extension.
bool isallowed(unsigned char c) {
  if (c < 32) return false;
  for (char refused : std::string_view("\"+,:;<=>[]|\\/."))
    if (c == static_cast<unsigned char>(refused)) return false;
  return true;
}

// Fills the places of one part; * fills what is left of it with ?.
bool fillpart(std::string_view part, size_t width, std::string& places) {
  if (part.size() > width) return false;
  size_t start = places.size();
  for (char c : part) {
    if (!isallowed(static_cast<unsigned char>(c))) return false;
    // Text after the * is dropped unchecked, though it counted toward the width above: a base of
    // A*B gives A and seven ?.
    if (c == '*') {
      while (places.size() < start + width) places += '?';
      return true;
    }
    places += asciiupper(c);
  }
  while (places.size() < start + width) places += ' ';
  return true;
}

}  // namespace

std::string paddeddosname(std::string_view name) {
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view extension = dot == std::string_view::npos ? "" : name.substr(dot + 1);
  if (base.empty()) return "";
  std::string places;
  if (!fillpart(base, 8, places) || !fillpart(extension, 3, places)) return "";
  return places;
}

bool matchespattern(std::string_view pattern, std::string_view name) {
  std::string wanted = paddeddosname(pattern);
  std::string have = paddeddosname(name);
  if (wanted.empty() || have.empty()) return false;
  // A host name may itself hold * or ?, which fillpart accepts; such an entry matches no pattern.
  if (have.find_first_of("*?") != std::string::npos) return false;
  for (size_t i = 0; i < wanted.size(); ++i) {
    // A ? also accepts a padding blank, so A?.TXT matches A.TXT; AB* leaves three blank extension
    // places and misses AB.TXT.
    if (wanted[i] != '?' && wanted[i] != have[i]) return false;
  }
  return true;
}

}  // namespace corvane
