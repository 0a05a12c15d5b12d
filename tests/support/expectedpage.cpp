// The bytes a bulletin page should hold, built from the layout of its
// title, body lines and footer.
#include "support/expectedpage.h"

namespace corvane::testing {

namespace {

// The width on screen: each colour code (^C and its letter) takes none.
int visiblewidth(std::string_view text) {
  int width = static_cast<int>(text.size());
  for (char c : text) {
    if (c == '\x03') width -= 2;
  }
  return width;
}

std::string copies(int count, char byte) { return std::string(static_cast<size_t>(count), byte); }

// Blanks on both sides, floor(d/2) before and the rest after (d >= 0).
std::string centred(const std::string& text, int width) {
  // A text of 11 columns in a width of 76 leaves 65: 32 blanks go before it and 33 after.
  int room = width - visiblewidth(text);
  return copies(room / 2, ' ') + text + copies(room - room / 2, ' ');
}

}  // namespace

std::string titleblock(std::string_view bbsname) {
  // The literal is split after \x03 because a hex escape takes in each hex digit that follows, so
  // an adjoining 0 would become part of it.
  const std::string start =
      "\x03"
      "0 \x03R\xB3";
  const std::string end =
      "\x03O\xBA\x03"
      "0\r\n";
  // The box's inside is the name with two blanks on each side: a name of 4 columns gives k = 8,
  // and 10 columns with the borders.
  int k = visiblewidth(bbsname) + 4;
  std::string page = "\r\n\r\n";
  page +=
      "\x03"
      "0 \x03R\xDA" +
      copies(76, '\xC4') +
      "\x03O\xB7\x03"
      "0\r\n";
  page += start + centred("\x03O\xC9" + copies(k, '\xCD') + "\xB8", 76) + end;
  page += start + centred("\x03O\xBA  " + std::string(bbsname) + "  \x03R\xB3", 76) + end;
  page += start + centred("\x03O\xD3\x03R" + copies(k, '\xC4') + "\xD9", 76) + end;
  page += start + " \x03O\xC9" + copies(72, '\xCD') + "\xB8 " + end;
  return page;
}

// The text may be at most 70 columns wide; a wider one makes the count negative, which copies()
// would turn into a huge size.
std::string bodyline(std::string_view text) {
  return "\x03"
         "0 \x03R\xB3 \x03O\xBA " +
         std::string(text) + copies(70 - visiblewidth(text), ' ') +
         " \x03R\xB3 \x03O\xBA\x03"
         "0\r\n";
}

std::string footerblock() {
  return "\x03"
         "0 \x03R\xB3 \x03O\xD3\x03R" +
         copies(72, '\xC4') +
         "\xD9 \x03O\xBA\x03"
         "0\r\n" +
         "\x03"
         "0 \x03O\xD4" +
         copies(76, '\xCD') +
         "\xBC\x03"
         "0\r\n" +
         "\r\n";
}

std::string wholepage(std::string_view bbsname, const std::vector<std::string>& bodytexts) {
  std::string page = titleblock(bbsname);
  for (const std::string& text : bodytexts) page += bodyline(text);
  return page + footerblock();
}

}  // namespace corvane::testing
