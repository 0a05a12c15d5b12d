// Texts of the command line made printable UTF-8 for a web page's title and
// code page 437 for a SAUCE record.
#include "view/text.h"

#include <gtest/gtest.h>

namespace corvane::view {
namespace {

const std::string kReplacement = "\xEF\xBF\xBD";

TEST(TextTest, PrintableUtf8ReplacesControlsAndBytesThatAreNoUtf8) {
  struct Case {
    std::string text, printable;
  } cases[] = {
      {"Board stats", "Board stats"},
      {"Caf\xC3\xA9 \xE2\x95\x94 \xF0\x9F\x93\x9E", "Caf\xC3\xA9 \xE2\x95\x94 \xF0\x9F\x93\x9E"},
      {"a\x1b[31mb", "a" + kReplacement + "[31mb"},
      {"\t\x7F", kReplacement + kReplacement},
      {"c1 \xC2\x85", "c1 " + kReplacement},                         // NEL, a C1 control
      {"\xFF\xC3", kReplacement + kReplacement},                     // no lead; a cut sequence
      {"\xC0\xAF", kReplacement + kReplacement},                     // overlong
      {"\xED\xA0\x80", kReplacement + kReplacement + kReplacement},  // a surrogate
      {"\xF4\x90\x80\x80z", kReplacement + kReplacement + kReplacement + kReplacement + "z"},
  };
  for (const Case& c : cases) EXPECT_EQ(printableutf8(c.text), c.printable) << c.text;
}

TEST(TextTest, Cp437TextKeepsWhatTheCodePageHasAndCountsTheRest) {
  struct Case {
    std::string utf8, cp437;
    size_t replaced;
  } cases[] = {
      {"Lighthouse", "Lighthouse", 0},
      {"Caf\xC3\xA9 \xC3\xB1 \xE2\x95\x94\xE2\x96\xA0", "Caf\x82 \xA4 \xC9\xFE", 0},
      {"\xC2\xA0", "\xFF", 0},                // no-break space
      {"who?", "who?", 0},                    // a question mark of its own
      {"\xE6\x97\xA5\xE6\x9C\xAC", "??", 2},  // not in the code page
      {"a\x01\x7F\x1b", "a???", 3},           // control characters
      {"\xE2\x99\xA5", "?", 1},               // the glyph of byte 03, a control byte
      {"\xFF", "?", 1},                       // no UTF-8
  };
  for (const Case& c : cases) {
    size_t replaced = 99;
    EXPECT_EQ(cp437text(c.utf8, replaced), c.cp437) << c.utf8;
    EXPECT_EQ(replaced, c.replaced) << c.utf8;
  }
}

}  // namespace
}  // namespace corvane::view
