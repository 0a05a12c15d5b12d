// Whole 32-bit numbers from single-precision values: ties to even, and
// the overflow outside the range.
#include "page/wholenumber.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "support/fatalcheck.h"

namespace corvane {
namespace {

TEST(Numlong, RoundsTiesToEvenWithinThirtyTwoBits) {
  struct Case {
    float value;
    int32_t whole;
  } cases[] = {
      {0.5f, 0},
      {1.5f, 2},
      {-2.5f, -2},
      {16777216.0f, 16777216},
      {2147483520.0f, 2147483520},
      {-2147483648.0f, -2147483647 - 1},
      {7.0f, 7},
  };
  for (const Case& c : cases) EXPECT_EQ(numlong(c.value), c.whole) << c.value;
}

TEST(Numlong, OverflowOutsideTheRange) {
  // 2147483648 is 2^31, one past the largest int32_t, and -2147483904 is the next single below
  // -2^31, where singles lie 256 apart.
  for (float value : {2147483648.0f, -2147483904.0f, 1e10f, FLT_MAX}) {
    EXPECT_EQ(testing::fatalnumber([&] { numlong(value); }), kOverflow) << value;
  }
}

}  // namespace
}  // namespace corvane
