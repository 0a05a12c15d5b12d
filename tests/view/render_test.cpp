// The terminal, plain and web forms of a bulletin.
#include "view/render.h"

#include <gtest/gtest.h>

#include "support/view/screen.h"

namespace corvane::view {
namespace {

// Parses the bytes with the default palette, so the tests below can set expected output directly
// against bulletin bytes.
std::vector<ScreenLine> screenof(std::string_view bytes) { return screenlines(bytes, Palette()); }

TEST(RenderTextTest, TerminalSetsColoursOnChangeAndResetsAtEveryLineEndAndTheEnd) {
  // The second R changes nothing and so writes no sequence, and the empty line gets no reset. The
  // literal is split before "0d" because both characters are hex digits and would join the escape.
  EXPECT_EQ(renderterminal(screenof("\x03Ra\x03Rb\x03Oc\r\n\r\n\x03"
                                    "0d\r\n")),
            "\x1b[0;91;40mab\x1b[0;33;40mc\x1b[0m\n"
            "\n"
            "\x1b[0;37;40md\x1b[0m\n"
            "\x1b[0m");
  // Even an empty bulletin ends in the reset.
  EXPECT_EQ(renderterminal(screenof("")), "\x1b[0m");
}

TEST(RenderTextTest, PlainHasTheGlyphsAloneOneLineEachEndingInLf) {
  // The last line has no line end and stops in a bare ^C. The ^C is not shown, and the line still
  // gets its LF.
  EXPECT_EQ(renderplain(screenof("\x03R\xDA\xC4\x03O\xB7\r\n\r\nx\x03")), "┌─╖\n\nx\n");
}

TEST(RenderHtmlTest, PageIsStandaloneWithLanguageTitleAndEscapedText) {
  std::string page = renderhtml(screenof("\x03T<b>&amp;\"\r\n"), Palette(), "Board <&> \"stats\"");
  EXPECT_EQ(page.substr(0, 15), "<!DOCTYPE html>");
  EXPECT_NE(page.find("<html lang=\"en\">"), std::string::npos);
  EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(page.find("<title>Board &lt;&amp;&gt; &quot;stats&quot;</title>"), std::string::npos);
  // The bulletin's own "&amp;" is plain text, so its ampersand is escaped again and the reader
  // sees the five characters as written.
  EXPECT_NE(page.find("&lt;b&gt;&amp;amp;&quot;"), std::string::npos);
  EXPECT_EQ(page.find("<b>"), std::string::npos);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page.find("<link"), std::string::npos);
  EXPECT_NE(page.find("\"DejaVu Sans Mono\""), std::string::npos);
}

TEST(RenderHtmlTest, ColoursBecomeClassesAndTheFrameIsHiddenFromScreenReaders) {
  std::string page = renderhtml(screenof("\x03R\xB3 \xBA \x03TThere\x03S 12\r\n"), Palette(), "t");
  // Class numbers do not follow the order of appearance: R opens the line but has c1.
  EXPECT_NE(page.find(".c0 { color: #55ffff; }"), std::string::npos);
  EXPECT_NE(page.find(".c1 { color: #ff5555; }"), std::string::npos);
  EXPECT_NE(page.find(".c2 { color: #ffff55; }"), std::string::npos);
  // The blanks between and after the frame glyphs belong to the hidden span, so a screen reader
  // starts at the text.
  EXPECT_NE(page.find("<pre class=\"bulletin\">\n"
                      "<span class=\"c1\"><span aria-hidden=\"true\">│ ║ </span></span>"
                      "<span class=\"c0\">There</span><span class=\"c2\"> 12</span>\n"
                      "</pre>"),
            std::string::npos)
      << page;
}

TEST(RenderHtmlTest, LeadingEmptyLinesSurviveTheNewlineThatPreDrops) {
  std::string page = renderhtml(screenof("\r\n\r\nx\r\n"), Palette(), "t");
  // HTML drops one newline directly after the pre tag. The page writes one for that purpose, so
  // two empty lines need three newlines.
  EXPECT_NE(page.find("<pre class=\"bulletin\">\n\n\n<span"), std::string::npos);
}

}  // namespace
}  // namespace corvane::view
