// The bytes a bulletin page should hold, built straight from the layout of
// the title block, body lines and footer, so that a run's output can be
// compared with them byte for byte.
#pragma once

#include <string>
#include <string_view>

namespace corvane::testing {

inline int visiblewidth(std::string_view text) {
  int width = static_cast<int>(text.size());
  for (char c : text) {
    if (c == '\x03') width -= 2;
  }
  return width;
}

// Blanks on both sides, floor(d/2) before and the rest after (d >= 0).
inline std::string centred(const std::string& text, int width) {
  int room = width - visiblewidth(text);
  return std::string(room / 2, ' ') + text + std::string(room - room / 2, ' ');
}

inline std::string copies(int count, char byte) { return std::string(count, byte); }

inline std::string titleblock(std::string_view bbsname) {
  const std::string start = "\x03" "0 \x03R\xB3";
  const std::string end = "\x03O\xBA\x03" "0\r\n";
  int k = visiblewidth(bbsname) + 4;
  std::string page = "\r\n\r\n";
  page += "\x03" "0 \x03R\xDA" + copies(76, '\xC4') + "\x03O\xB7\x03" "0\r\n";
  page += start + centred("\x03O\xC9" + copies(k, '\xCD') + "\xB8", 76) + end;
  page += start + centred("\x03O\xBA  " + std::string(bbsname) + "  \x03R\xB3", 76) + end;
  page += start + centred("\x03O\xD3\x03R" + copies(k, '\xC4') + "\xD9", 76) + end;
  page += start + " \x03O\xC9" + copies(72, '\xCD') + "\xB8 " + end;
  return page;
}

inline std::string bodyline(std::string_view text) {
  return "\x03" "0 \x03R\xB3 \x03O\xBA " + std::string(text) +
         copies(70 - visiblewidth(text), ' ') + " \x03R\xB3 \x03O\xBA\x03" "0\r\n";
}

inline std::string footerblock() {
  return "\x03" "0 \x03R\xB3 \x03O\xD3\x03R" + copies(72, '\xC4') + "\xD9 \x03O\xBA\x03" "0\r\n" +
         "\x03" "0 \x03O\xD4" + copies(76, '\xCD') + "\xBC\x03" "0\r\n" + "\r\n";
}

}  // namespace corvane::testing
