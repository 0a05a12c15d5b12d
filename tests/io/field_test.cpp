// Fixed-width fields: turned into texts of exactly their width, and filled
// from texts, left-aligned, cut or padded with blanks.
#include "io/field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace corvane {
namespace {

TEST(Field, TextKeepsEveryByteOfTheField) {
  const unsigned char state[3] = {'N', 'Y', 0};
  std::string text = fieldtext(state, 3);
  EXPECT_EQ(text.size(), 3u);
  EXPECT_EQ(text, std::string("NY\0", 3));
  const unsigned char name[6] = {' ', 'A', 0, 'B', ' ', 0xCD};
  EXPECT_EQ(fieldtext(name, 6), std::string(" A\0B \xCD", 6));  // nothing trimmed
}

TEST(Field, SetCutsOrPadsWithBlanks) {
  struct Case {
    int width;
    const char* text;
    std::string field;
  } cases[] = {
      {2, "N", "N "},
      {2, "NYC", "NY"},
      {2, "", "  "},
      {2, "NY", "NY"},
      {40, "John Doe", "John Doe" + std::string(32, ' ')},
  };
  for (const Case& c : cases) {
    unsigned char buffer[48];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    setfield(buffer, c.width, c.text);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), c.width), c.field) << c.text;
    EXPECT_EQ(buffer[c.width], '#') << "a byte beyond the field changed";
  }
}

}  // namespace
}  // namespace corvane
