// The mail list's record numbers, counted up with the walk, against numtext
// of the number as a single without its sign position: through every change
// in the count of digits, across the switch to exponent form at 10^7 and
// past 2^24, in steps of one and with records left out, and asked out of
// order.
#include "users/recordnumbertext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "page/numtext.h"

namespace corvane {
namespace {

std::string expected(int64_t n) {
  std::string text = numtext(static_cast<float>(n));
  return text.substr(text.find_first_not_of(' '));
}

TEST(RecordNumberText, AgreesWithNumtextInEveryOrder) {
  // Stretches of rising numbers, each walked in steps of one, then of seven.
  const std::vector<std::pair<int64_t, int64_t>> stretches = {
      {1, 30000},           {999990, 1000010},     {9999900, 10000100},
      {16777200, 16777230}, {99999990, 100000010}, {2147483600, 2147483647},
  };
  for (int64_t step : {1, 7}) {
    RecordNumberText text;
    for (auto [first, last] : stretches) {
      for (int64_t n = first; n <= last; n += step) ASSERT_EQ(text.of(n), expected(n)) << n;
    }
  }
  // Asked again, backwards and after a jump.
  RecordNumberText text;
  for (int64_t n : {2, 2, 1, 999, 1000, 10, 9999999, 10000000, 9999999, 3}) {
    EXPECT_EQ(text.of(n), expected(n)) << n;
  }
}

}  // namespace
}  // namespace corvane
