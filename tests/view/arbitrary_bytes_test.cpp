// Bulletins of arbitrary bytes (NUL, lone 03, every control byte, lines of
// 32,000 bytes) render without a crash, and every byte that is neither a
// colour code nor a line end shows as exactly its own glyph.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string_view>
#include <utility>

#include "support/files.h"
#include "support/view/screen.h"
#include "support/view/viewhelpers.h"
#include "view/render.h"

namespace corvane::view::testing {
namespace {

// Random lines of every byte value, some 32,000 bytes long, some ending in a
// lone 03, some in CR alone, the last without a line end.
std::string arbitrarybulletin() {
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes;
  const size_t lengths[] = {0, 1, 2, 79, 32000, 500, 32000, 3, 7000, 31999};
  for (size_t i = 0; i < std::size(lengths); ++i) {
    std::string line;
    while (line.size() < lengths[i]) {
      char next = static_cast<char>(byte(random));
      if (next != '\n') line += next;
    }
    if (i % 3 == 1) line += '\x03';
    if (i % 4 == 2) line += '\r';
    bytes += line;
    if (i + 1 < std::size(lengths)) bytes += "\r\n";
  }
  bytes += std::string("\0\x03\0\x03", 4);
  return bytes;
}

// The HTML page's <pre> content with its tags left out and its entities
// read. Anything the viewer does not write there (no such element, a tag or
// an entity left open, another entity) fails the test and ends the reading.
std::string pretext(const std::string& page) {
  const std::string open = "<pre class=\"bulletin\">\n";
  const std::pair<std::string_view, char> entities[] = {
      {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}};
  size_t start = page.find(open);
  size_t end = start == std::string::npos ? start : page.find("</pre>", start);
  if (end == std::string::npos) {
    ADD_FAILURE() << "no bulletin element in the page";
    return "";
  }
  std::string text;
  for (size_t i = start + open.size(); i < end; ++i) {
    if (page[i] == '<' || page[i] == '&') {
      size_t close = page.find(page[i] == '<' ? '>' : ';', i);
      if (close >= end) {
        ADD_FAILURE() << "left open at byte " << i << ": " << page.substr(i, 20);
        return text;
      }
      std::string_view markup = std::string_view(page).substr(i, close - i + 1);
      if (page[i] == '&') {
        auto known = std::find_if(std::begin(entities), std::end(entities),
                                  [&](const auto& entity) { return entity.first == markup; });
        if (known == std::end(entities)) {
          ADD_FAILURE() << "unknown entity at byte " << i << ": " << markup;
          return text;
        }
        text += known->second;
      }
      i = close;
    } else {
      text += page[i];
    }
  }
  return text;
}

std::vector<std::string> glyphlines(const std::string& utf8) {
  std::vector<std::string> lines;
  for (const std::string& line : outputlines(utf8)) lines.push_back(glyphbytes(line));
  return lines;
}

TEST(ArbitraryBytesTest, EveryShownByteIsItsOwnGlyphInEveryForm) {
  std::string bulletin = arbitrarybulletin();
  std::vector<std::string> expected = shownbytes(bulletin);
  ASSERT_EQ(expected.size(), 10u);
  Palette palette;
  std::vector<ScreenLine> screen = screenlines(bulletin, palette);

  std::string plain = renderplain(screen);
  EXPECT_EQ(std::count(plain.begin(), plain.end(), '\n'), 10);
  EXPECT_EQ(glyphlines(plain), expected);
  EXPECT_EQ(withoutsgr(renderterminal(screen)), plain);
  EXPECT_EQ(pretext(renderhtml(screen, palette, "t")), plain);
}

TEST(ArbitraryBytesTest, ProgramShowsThemFromFileAndStandardInputAlike) {
  corvane::testing::TempDir dir;
  std::string bulletin = arbitrarybulletin();
  corvane::testing::writefile(dir.file("noise.bul"), bulletin);
  std::vector<std::string> expected = shownbytes(bulletin);
  for (const char* form : {"--plain", "--html", "--palette=/dev/null"}) {
    RunResult fromfile = runview({form, dir.file("noise.bul")});
    RunOptions options;
    options.stdinbytes = bulletin;
    RunResult fromstdin = runview({form, "-"}, options);
    ASSERT_EQ(fromfile.status, 0) << form << fromfile.err;
    EXPECT_EQ(fromfile.err, "");
    EXPECT_EQ(fromstdin.status, 0) << form;
    if (std::string(form) == "--html") {
      EXPECT_EQ(glyphlines(pretext(fromfile.out)), expected);
      EXPECT_EQ(pretext(fromstdin.out), pretext(fromfile.out));  // titles differ
    } else {
      EXPECT_EQ(glyphlines(withoutsgr(fromfile.out)), expected) << form;
      EXPECT_EQ(fromstdin.out, fromfile.out) << form;
    }
  }
  EXPECT_EQ(corvane::testing::readfile(dir.file("noise.bul")), bulletin);
}

}  // namespace
}  // namespace corvane::view::testing
