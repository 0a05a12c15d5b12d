// Text shown in a message: control bytes (C0, DEL and C1) and bytes that are
// no part of a well-formed UTF-8 sequence as \xNN; printable ASCII and other
// UTF-8 characters as they are.
#include "cli/quoting.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/process.h"

namespace corvane {
namespace {

TEST(Quoting, ShowsEveryByteThatIsNoPrintableCharacterAsItsHex) {
  struct Case {
    std::string text, shown;
  } cases[] = {
      // Printable ASCII, backslashes and quotes included, is left alone.
      {"", ""},
      {"C:\\VBBS\\CORVANE.DAT", "C:\\VBBS\\CORVANE.DAT"},
      {" !\"#'~ az AZ 09", " !\"#'~ az AZ 09"},
      // C0 controls and DEL.
      {std::string("a\0b", 3), "a\\x00b"},
      {"\t\n\r\x1B[2J\x1F", "\\x09\\x0A\\x0D\\x1B[2J\\x1F"},
      {"\x7F", "\\x7F"},
      // C1 controls in UTF-8: both bytes shown.
      {"\xC2\x80", "\\xC2\\x80"},
      {"x\xC2\x9B"
       "31m",
       "x\\xC2\\x9B31m"},
      {"\xC2\x9F", "\\xC2\\x9F"},
      // Other well-formed characters pass, of two, three and four bytes.
      {"\xC2\xA0", "\xC2\xA0"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
      {"\xE2\x95\x90\xEF\xBB\xBF", "\xE2\x95\x90\xEF\xBB\xBF"},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
      // Bytes of no well-formed sequence, each alone: code-page-437 text, C1
      // bytes alone, a lead byte without its followers or cut off at the end,
      // overlong forms, surrogates, beyond U+10FFFF, and bytes never used.
      {"\x9B"
       "31m",
       "\\x9B31m"},
      {"\xCD\xCD", "\\xCD\\xCD"},
      {"\xC3", "\\xC3"},
      {"\xC3x", "\\xC3x"},
      {"\xE2\x95", "\\xE2\\x95"},
      {"\xC0\xAF\xC1\xBF", "\\xC0\\xAF\\xC1\\xBF"},
      {"\xE0\x80\xAF", "\\xE0\\x80\\xAF"},
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
      {"\xF5\xFE\xFF", "\\xF5\\xFE\\xFF"},
      // After a stray byte the next well-formed character still passes.
      {"\x80\xC3\xA9", "\\x80\xC3\xA9"},
      {"\xE2\xC3\xA9", "\\xE2\xC3\xA9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shown(c.text), c.shown) << ::testing::PrintToString(c.text);
    EXPECT_EQ(corvane::quoted(c.text), "'" + c.shown + "'") << ::testing::PrintToString(c.text);
  }
}

// The code points of a text by the C library's strict UTF-8 decoder, or
// nothing when the text is not well-formed UTF-8.
std::optional<std::u32string> decoded(const std::string& text) {
  iconv_t decoder = iconv_open("UTF-32LE", "UTF-8");
  if (decoder == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no UTF-8 decoder");
  std::u32string points(text.size(), U'\0');
  char* in = const_cast<char*>(text.data());
  char* out = reinterpret_cast<char*>(points.data());
  size_t inleft = text.size(), outleft = points.size() * sizeof(char32_t);
  size_t converted = iconv(decoder, &in, &inleft, &out, &outleft);
  iconv_close(decoder);
  if (converted == static_cast<size_t>(-1)) return std::nullopt;
  points.resize(points.size() - outleft / sizeof(char32_t));
  return points;
}

bool iscontrol(char32_t point) { return point < 0x20 || (point >= 0x7F && point <= 0x9F); }

// What is shown is well-formed UTF-8 without a control character, and a
// text that already is passes unchanged; judged by the C library's decoder,
// over every text of one and two bytes and the lead bytes of longer forms.
TEST(Quoting, ShownTextIsWellFormedAndHoldsNoControlCharacter) {
  std::vector<std::string> texts;
  for (int first = 0; first < 256; ++first) {
    texts.push_back({static_cast<char>(first)});
    for (int second = 0; second < 256; ++second) {
      texts.push_back({static_cast<char>(first), static_cast<char>(second)});
      for (char last : {'\x80', '\xBF', 'A'})
        if (first >= 0xE0)
          texts.push_back({static_cast<char>(first), static_cast<char>(second), last, last});
      if (first >= 0xE0)
        texts.push_back({static_cast<char>(first), static_cast<char>(second), '\x80'});
    }
  }
  for (const std::string& text : texts) {
    std::optional<std::u32string> points = decoded(shown(text));
    ASSERT_TRUE(points.has_value()) << ::testing::PrintToString(text);
    ASSERT_EQ(std::count_if(points->begin(), points->end(), iscontrol), 0)
        << ::testing::PrintToString(text);
    std::optional<std::u32string> original = decoded(text);
    if (original && std::none_of(original->begin(), original->end(), iscontrol))
      ASSERT_EQ(shown(text), text) << ::testing::PrintToString(text);
    else ASSERT_NE(shown(text), text) << ::testing::PrintToString(text);
  }
}

// Written into a fixed buffer, the shown text is cut only between its
// pieces: never inside an escape or a character.
TEST(Quoting, ShownIntoABufferIsAWholePrefixOfTheShownText) {
  const std::string text =
      "ab\x01"
      "caf\xC3\xA9\x7F";  // shown: ab\x01café\x7F
  const std::string whole = shown(text);
  const size_t cuts[] = {0, 1, 2, 3, 5, 6, 9, 10, 11, 12, 15, 16, 64};
  const size_t written[] = {0, 1, 2, 2, 2, 6, 9, 9, 11, 11, 15, 15, 15};
  for (size_t i = 0; i < std::size(cuts); ++i) {
    char buffer[64];
    size_t used = writeshown(text, buffer, cuts[i]);
    EXPECT_EQ(std::string(buffer, used), whole.substr(0, written[i])) << cuts[i];
  }
}

// A word in a hint is pasted into a shell: bash reads each form back as
// exactly the bytes it stands for, and the word itself is safe to show.
TEST(Quoting, ShellWordsReadBackAsTheirBytes) {
  const std::string texts[] = {
      "plain/path-1.txt",
      "",
      "with blank",
      "it's",
      "a\\b",
      "~home",
      "$HOME `x` \"q\" *?[]{}!#&;|<>()",
      "ctl\x01"
      "\x7F"
      "\xC2\x9B",
      "bad \xFF utf-8 ' \\",
      "caf\xC3\xA9",
  };
  for (const std::string& text : texts) {
    std::string word = shellword(text);
    EXPECT_EQ(shown(word), word) << word;
    testing::RunResult echo = testing::runprogram("/bin/bash", {"-c", "printf %s " + word});
    EXPECT_EQ(echo.status, 0) << word;
    EXPECT_EQ(echo.out, text) << word;
  }
  EXPECT_EQ(shellword("/srv/my board"), "'/srv/my board'");
  EXPECT_EQ(shellword("it's"), "'it'\\''s'");
  EXPECT_EQ(shellword("a\x01"
                      "b"),
            "$'a\\x01b'");
}

// A quoted piece of a script: whole up to the bound, cut there after it
// with its length told, never inside a character, its bytes shown safely.
TEST(Quoting, CutQuotedKeepsTheBoundAndWholeCharacters) {
  const std::string a79(79, 'a');
  struct Case {
    std::string text, quoted;
  } cases[] = {
      {"", "''"},
      {std::string(80, 'a'), "'" + std::string(80, 'a') + "'"},
      {std::string(81, 'a'), "'" + std::string(80, 'a') + "'... (81 bytes)"},
      // A character of two bytes that would end after the bound is left out.
      {a79 + "\xC3\xA9" + "b", "'" + a79 + "'... (82 bytes)"},
      {std::string(78, 'a') + "\xC3\xA9" + "b",
       "'" + std::string(78, 'a') + "\xC3\xA9'... (81 bytes)"},
      // Escaped bytes count as the one byte they are.
      {std::string(80, '\x1B') + "z", "'" +
                                          [] {
                                            std::string shown;
                                            for (int i = 0; i < 80; ++i) shown += "\\x1B";
                                            return shown;
                                          }() +
                                          "'... (81 bytes)"},
  };
  for (const Case& c : cases) EXPECT_EQ(cutquoted(c.text), c.quoted) << c.text.size();
}

TEST(Quoting, MultibyteUtf8IsWellFormedUtf8ThatIsNotAscii) {
  EXPECT_TRUE(multibyteutf8("Caf\xC3\xA9"));
  EXPECT_TRUE(multibyteutf8("\xE2\x95\x94\xE2\x95\x90"));
  EXPECT_TRUE(multibyteutf8("\xF0\x9F\x98\x80"));
  EXPECT_FALSE(multibyteutf8(""));
  EXPECT_FALSE(multibyteutf8("plain ASCII\r\n"));
  EXPECT_FALSE(multibyteutf8("Caf\x82"));                // code page 437
  EXPECT_FALSE(multibyteutf8("\xC9\xCD\xCD\xBB"));       // box corners in code page 437
  EXPECT_FALSE(multibyteutf8("\xC3\xB3 and \xC9\xCD"));  // one pair by chance, then a stray
  EXPECT_FALSE(multibyteutf8("\xC0\xAF"));               // an overlong form
  EXPECT_FALSE(multibyteutf8("\xED\xA0\x80"));           // a surrogate
  EXPECT_FALSE(multibyteutf8("Caf\xC3"));                // a sequence cut short
}

}  // namespace
}  // namespace corvane
