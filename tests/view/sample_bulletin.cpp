// The page's line tables, spelt out for test bulletins.
#include "view/sample_bulletin.h"

namespace corvane::view::testing {

namespace {

// The literals are split so that the code's character cannot join the hex escape, as the 0 would.
// These strings are built at program start, so another file's static initialisers must not call
// the functions that use them.
const std::string kC0 = "\x03" "0";
const std::string kCR = "\x03" "R";
const std::string kCO = "\x03" "O";

// A negative count becomes a huge size and the string constructor throws, so text too wide for its
// field fails instead of giving a crooked frame.
std::string repeat(int count, char byte) { return std::string(static_cast<size_t>(count), byte); }

// A ^C and the character after it take no column, so "\x03Tab" has width 2. Every ^C must have
// such a character after it, or the width comes out too small.
int visiblewidth(std::string_view text) {
  int width = static_cast<int>(text.size());
  for (char c : text) {
    if (c == '\x03') width -= 2;
  }
  return width;
}

// floor(d/2) blanks before the text and ceil(d/2) after it.
std::string centred(const std::string& text, int width) {
  // The sample's name is 20 wide and its box 26, which leaves 50 blanks, 25 on each side. A name
  // one longer leaves 49, split into 24 and 25.
  int room = width - visiblewidth(text);
  return repeat(room / 2, ' ') + text + repeat(room - room / 2, ' ');
}

std::vector<std::string> titlelines(std::string_view bbsname) {
  // The 4 are two blanks on either side of the name. With its two frame glyphs the box is 6 wider
  // than the name, so a name can have at most 70 columns.
  int boxwidth = visiblewidth(bbsname) + 4;
  std::string lead = kC0 + " " + kCR + "\xB3";
  std::string tail = kCO + "\xBA" + kC0;
  return {
      "",
      "",
      kC0 + " " + kCR + "\xDA" + repeat(76, '\xC4') + kCO + "\xB7" + kC0,
      lead + centred(kCO + "\xC9" + repeat(boxwidth, '\xCD') + "\xB8", 76) + tail,
      lead + centred(kCO + "\xBA  " + std::string(bbsname) + "  " + kCR + "\xB3", 76) + tail,
      lead + centred(kCO + "\xD3" + kCR + repeat(boxwidth, '\xC4') + "\xD9", 76) + tail,
      lead + " " + kCO + "\xC9" + repeat(72, '\xCD') + "\xB8" + " " + tail,
  };
}

// The frame adds 9 columns to the 70 of the text, which gives 79. An empty text gives a blank
// framed line.
std::string bodyline(const std::string& text) {
  std::string padding = repeat(70 - visiblewidth(text), ' ');
  return kC0 + " " + kCR + "\xB3 " + kCO + "\xBA " + text + padding + " " + kCR + "\xB3 " + kCO +
         "\xBA" + kC0;
}

// The last, empty entry makes the page end in a blank line.
std::vector<std::string> footerlines() {
  return {
      kC0 + " " + kCR + "\xB3 " + kCO + "\xD3" + kCR + repeat(72, '\xC4') + "\xD9 " + kCO + "\xBA" +
          kC0,
      kC0 + " " + kCO + "\xD4" + repeat(76, '\xCD') + "\xBC" + kC0,
      "",
  };
}

}  // namespace

std::string samplebulletin(std::string_view bbsname, const std::vector<std::string>& bodytexts) {
  std::vector<std::string> lines = titlelines(bbsname);
  for (const std::string& text : bodytexts) lines.push_back(bodyline(text));
  for (const std::string& line : footerlines()) lines.push_back(line);
  std::string page;
  for (const std::string& line : lines) page += line + "\r\n";
  return page;
}

// The fixture file holds these same bytes, and other tests count on the 12 body lines and on the
// wording of the first one.
std::string representativebulletin() {
  return samplebulletin("The Corvane Test BBS",
                        {
                            "\x03TThere are\x03S 12 \x03Tusers on this BBS",
                            "\x03TThere are\x03S 3 \x03Tsubscribers to this BBS.",
                            "\x03S 2 \x03Tuser(s) use ANSI on this BBS",
                            "\x03S 9 \x03Tuser(s) use VGA Graphics on this BBS",
                            "\x03TThe total time online for all users is\x03S 4821 \x03Tminute(s)",
                            "\x03TThe total amount of credits for all users is\x03S 2E+07\x03T",
                            "",
                            "\x03SJane Doe \x03Thas a birthday today!!",
                            "\x03TPeople from\x03S 5 \x03Tstates call this BBS.",
                            "\x03TThere are \x03SNO \x03Tregistered programs on this BBS!!",
                            "",
                            "\x03" "1Sysop's \x03" "2note: \x03" "3call \x03" "4back \x03" "5soon "
                            "\x03" "6& \x03" "7tell <friends> \x03" "8about \x03" "9us!",
                        });
}

// CORVANE_SOURCE_DIR must be a string literal, because it is joined to the rest of the path at
// compile time.
std::string samplefixturepath() { return CORVANE_SOURCE_DIR "/tests/view/sample.bul"; }

}  // namespace corvane::view::testing
