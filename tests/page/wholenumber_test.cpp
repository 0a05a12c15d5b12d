#include "page/wholenumber.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace corvane {
namespace {

TEST(Numint, RoundsTiesToEvenWithinSixteenBits) {
  struct Case {
    float value;
    int16_t whole;
  } cases[] = {
      {2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {0.5f, 0}, {1.5f, 2}, {-0.5f, 0}, {2.4999998f, 2},
      {2.5000002f, 3}, {-0.0f, 0}, {32767.0f, 32767}, {32767.4f, 32767}, {-32768.0f, -32768},
      {-32768.5f, -32768}, {12.0f, 12},
  };
  for (const Case& c : cases) EXPECT_EQ(numint(c.value), c.whole) << c.value;
}

TEST(Numlong, RoundsTiesToEvenWithinThirtyTwoBits) {
  struct Case {
    float value;
    int32_t whole;
  } cases[] = {
      {0.5f, 0}, {1.5f, 2}, {-2.5f, -2}, {16777216.0f, 16777216}, {2147483520.0f, 2147483520},
      {-2147483648.0f, -2147483647 - 1}, {7.0f, 7},
  };
  for (const Case& c : cases) EXPECT_EQ(numlong(c.value), c.whole) << c.value;
}

TEST(WholeNumbers, OverflowOutsideTheRange) {
  for (float value : {32767.5f, 32768.0f, -32768.6f, -32769.0f, 1e10f, -FLT_MAX}) {
    try {
      numint(value);
      ADD_FAILURE() << "numint " << value;
    } catch (const FatalError& error) {
      EXPECT_EQ(error.number, kOverflow);
    }
  }
  for (float value : {2147483648.0f, -2147483904.0f, 1e10f, FLT_MAX}) {
    try {
      numlong(value);
      ADD_FAILURE() << "numlong " << value;
    } catch (const FatalError& error) {
      EXPECT_EQ(error.number, kOverflow);
    }
  }
}

TEST(Numfloor, LargestWholeNumberNotAbove) {
  struct Case {
    float value;
    float floor;
  } cases[] = {
      {2.5f, 2.0f}, {-0.5f, -1.0f}, {-3.0f, -3.0f}, {0.0f, 0.0f}, {1e30f, 1e30f},
      {1e-45f, 0.0f}, {-1e-45f, -1.0f}, {8388607.5f, 8388607.0f}, {-FLT_MAX, -FLT_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(numfloor(c.value), c.floor) << c.value;
  EXPECT_EQ(numfloor(2.5), 2.0);
  EXPECT_EQ(numfloor(-0.5), -1.0);
  EXPECT_EQ(numfloor(4503599627370495.5), 4503599627370495.0);
  EXPECT_EQ(numfloor(-1e300), -1e300);
}

}  // namespace
}  // namespace corvane
