// A small reader per board's codes, each byte by byte from a line's start.
#include "support/boardscreen.h"

#include <cctype>
#include <cstring>

namespace corvane::testing {

namespace {

// The state of one reading: the colour in force and, for the sets with an
// intensity of its own, the colour's low part and its intensity.
struct Reading {
  std::string_view set;
  int colour = 7;
  int low = 7;
  bool bright = false;
  std::string problem;
  void fail(const std::string& what) {
    if (problem.empty()) problem = what;
  }
};

int vbbscolour(char code) {
  switch (code) {
    case '0': return 7;
    case 'R': return 12;
    case 'O': return 6;
    case 'T': return 11;
    case 'S': return 14;
    default: return -1;
  }
}

// SGR 30-37's colours in PC numbers: black red green brown blue magenta cyan grey.
constexpr int kSgr[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// ESC [ params m at text[i]; returns the bytes it takes.
size_t readsgr(Reading& r, std::string_view text, size_t i) {
  size_t end = text.find('m', i);
  if (text.substr(i, 2) != "\x1b[" || end == std::string_view::npos) {
    r.fail("an ESC that begins no SGR sequence");
    return 1;
  }
  std::string params(text.substr(i + 2, end - i - 2));
  size_t at = 0;
  do {
    size_t semi = params.find(';', at);
    int n = std::stoi("0" + params.substr(at, semi - at));
    if (n == 0) r.low = 7, r.bright = false;
    else if (n == 1) r.bright = true;
    else if (n >= 30 && n <= 37) r.low = kSgr[n - 30];
    else r.fail("SGR " + std::to_string(n));
    at = semi == std::string::npos ? params.size() : semi + 1;
  } while (at < params.size());
  r.colour = r.low + (r.bright ? 8 : 0);
  return end - i + 1;
}

// Ctrl-A and a letter: K B G C R M Y W are the colours in PC order.
size_t readctrla(Reading& r, std::string_view text, size_t i) {
  const char* letters = "KBGCRMYW";
  char letter = i + 1 < text.size() ? text[i + 1] : '\0';
  const char* found = letter != '\0' ? std::strchr(letters, letter) : nullptr;
  if (letter == 'N') r.low = 7, r.bright = false;
  else if (letter == 'H') r.bright = true;
  else if (found != nullptr) r.low = static_cast<int>(found - letters);
  else r.fail(std::string("Ctrl-A ") + letter);
  r.colour = r.low + (r.bright ? 8 : 0);
  return 2;
}

size_t readpipe(Reading& r, std::string_view text, size_t i, ShownLine& line) {
  std::string_view code = text.substr(i, 3);
  bool digits = code.size() == 3 && std::isdigit(static_cast<unsigned char>(code[1])) &&
                std::isdigit(static_cast<unsigned char>(code[2]));
  int n = digits ? (code[1] - '0') * 10 + (code[2] - '0') : 99;
  if (n > 15) {
    line.push_back({'|', r.colour});
    return 1;
  }
  r.colour = n;
  return 3;
}

// WWIV's default colours of heart codes 0-9 (their foregrounds).
constexpr int kHeart[10] = {7, 11, 14, 5, 15, 2, 12, 9, 6, 3};

size_t readheart(Reading& r, std::string_view text, size_t i) {
  char digit = i + 1 < text.size() ? text[i + 1] : '\0';
  if (digit < '0' || digit > '9') r.fail("Ctrl-C without a digit");
  else r.colour = kHeart[digit - '0'];
  return 2;
}

size_t readavatar(Reading& r, std::string_view text, size_t i) {
  if (text.substr(i, 2) != "\x16\x01" || i + 2 >= text.size()) {
    r.fail("Ctrl-V without Ctrl-A and an attribute");
    return 1;
  }
  r.colour = static_cast<unsigned char>(text[i + 2]) & 0x0F;
  return 3;
}

size_t readvbbs(Reading& r, std::string_view text, size_t i) {
  int colour = i + 1 < text.size() ? vbbscolour(text[i + 1]) : -1;
  if (colour < 0) r.fail("an unknown VBBS code");
  else r.colour = colour;
  return 2;
}

// The bytes that the code at text[i] takes, or 0 when text[i] is a glyph.
size_t readcode(Reading& r, std::string_view text, size_t i, ShownLine& line) {
  char byte = text[i];
  if (r.set == "vbbs" && byte == '\x03') return readvbbs(r, text, i);
  if (r.set == "ansi" && byte == '\x1b') return readsgr(r, text, i);
  if (r.set == "ctrl-a" && byte == '\x01') return readctrla(r, text, i);
  if (r.set == "pipe" && byte == '|') return readpipe(r, text, i, line);
  if (r.set == "heart" && byte == '\x03') return readheart(r, text, i);
  if (r.set == "avatar" && byte == '\x16') return readavatar(r, text, i);
  return 0;
}

}  // namespace

BoardScreen boardscreen(std::string_view page, std::string_view set) {
  BoardScreen screen;
  Reading reading;
  reading.set = set;
  ShownLine line;
  for (size_t i = 0; i < page.size();) {
    if (page.substr(i, 2) == "\r\n") {
      screen.lines.push_back(line);
      line.clear();
      i += 2;
      continue;
    }
    size_t taken = readcode(reading, page, i, line);
    if (taken == 0) line.push_back({static_cast<unsigned char>(page[i]), reading.colour});
    i += taken == 0 ? 1 : taken;
  }
  if (!line.empty()) reading.fail("bytes after the last CR LF");
  screen.problem = reading.problem;
  return screen;
}

std::vector<ShownLine> asshownin(std::vector<ShownLine> vbbs, std::string_view set) {
  constexpr int kLightRed = 12;
  constexpr int kMagenta = 5;
  if (set != "heart") return vbbs;
  for (ShownLine& line : vbbs)
    for (ShownGlyph& glyph : line)
      if (glyph.colour == kLightRed) glyph.colour = kMagenta;
  return vbbs;
}

}  // namespace corvane::testing
