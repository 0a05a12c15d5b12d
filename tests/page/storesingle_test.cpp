// The single-precision store rule: one rounding to nearest even, its
// overflow, and the sums of fields rounded once.
#include "page/storesingle.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>

#include "page/numtext.h"
#include "support/fatalcheck.h"

namespace corvane {
namespace {

constexpr float kSmallestSubnormal = std::numeric_limits<float>::denorm_min();

using testing::fatalnumber;

TEST(StoreSingle, RoundsOnceToNearestEven) {
  struct Case {
    double value;
    float stored;
  } cases[] = {
      {16777217.0, 16777216.0f},  // tie: to the even neighbour below
      {16777219.0, 16777220.0f},  // tie: to the even neighbour above
      {20000001.0, 20000000.0f},
      {0.1, 0.1f},
      {-0.1, -0.1f},
      {0.0, 0.0f},
      {FLT_MAX, FLT_MAX},
      {0x1.fffffefffffffp127, FLT_MAX},  // beyond the largest single, below the midpoint
      {std::nextafter(0x1.ffffffp127, 0.0), FLT_MAX},
      {-std::nextafter(0x1.ffffffp127, 0.0), -FLT_MAX},
      {0x1p-149, kSmallestSubnormal},
      {0x1p-150, 0.0f},  // half the smallest subnormal: tie to 0
      {0x1.8p-150, kSmallestSubnormal},
      {1e-46, 0.0f},
      {-1e-46, -0.0f},
      {0x1.234p-140, 0x1.234p-140f},  // subnormal, exact
      {1e-300, 0.0f},
  };
  for (const Case& c : cases) {
    float stored = storesingle(c.value);
    EXPECT_EQ(stored, c.stored) << std::hexfloat << c.value;
    EXPECT_EQ(std::signbit(stored), std::signbit(c.stored)) << std::hexfloat << c.value;
  }
}

TEST(StoreSingle, OverflowFromTheMidpointAboveTheLargestSingle) {
  for (double value : {0x1.ffffffp127, -0x1.ffffffp127, 0x1p128, 1e39, -1e39, 1e308,
                       std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(fatalnumber([&] { storesingle(value); }), kOverflow) << value;
  }
}

TEST(AddField, ExactSumRoundedOnce) {
  struct Case {
    float sum;
    int32_t field;
    float stored;
  } cases[] = {
      {16777216.0f, 1, 16777216.0f},
      {16777215.0f, 1, 16777216.0f},
      {16777216.0f, 2, 16777218.0f},
      {16777216.0f, 3, 16777220.0f},  // tie to even
      {0.0f, 20000001, 20000000.0f},
      {0.0f, -2147483647 - 1, -2147483648.0f},
      // Making the field a single first would give 1 + 16777216, a tie, 16777216.
      {1.0f, 16777217, 16777218.0f},
      {-5.0f, 3, -2.0f},
      {-3.0f, 3, 0.0f},
      {0.5f, 1, 1.5f},
      {kSmallestSubnormal, 1, 1.0f},
      {kSmallestSubnormal, 0, kSmallestSubnormal},
      {0x1p55f, 2147483647, 0x1p55f},
      {0x1p62f, -1, 0x1p62f},
      {FLT_MAX, 2147483647, FLT_MAX},
      {-FLT_MAX, -2147483647 - 1, -FLT_MAX},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(addfield(c.sum, c.field), c.stored) << std::hexfloat << c.sum << " + " << c.field;
  }
}

// Sums that a double cannot hold: rounded first to a double, each lands on a
// midpoint between two singles and then goes to the even one, the wrong way.
TEST(AddField, NeverRoundsTwice) {
  struct Case {
    float sum;
    int32_t field;
    float stored;  // the exact sum rounded once
    float twicerounded;
  } cases[] = {
      // 2^55 + 2^32 + 2^31 - 1 lies below the midpoint 2^55 + 2^32 + 2^31.
      {0x1p55f + 0x1p32f, 2147483647, 0x1p55f + 0x1p32f, 0x1p55f + 0x1p33f},
      // 2^53 + 2^29 + 1 lies above the midpoint 2^53 + 2^29.
      {0x1p53f, (1 << 29) + 1, 0x1p53f + 0x1p30f, 0x1p53f},
      {0x1p53f + 0x1p30f, (1 << 29) - 1, 0x1p53f + 0x1p30f, 0x1p53f + 0x1p31f},
      {-0x1p53f, -(1 << 29) - 1, -0x1p53f - 0x1p30f, -0x1p53f},
  };
  for (const Case& c : cases) {
    float twice = static_cast<float>(static_cast<double>(c.sum) + c.field);
    ASSERT_EQ(twice, c.twicerounded) << "the case does not show double rounding";
    EXPECT_EQ(addfield(c.sum, c.field), c.stored) << std::hexfloat << c.sum << " + " << c.field;
  }
}

// Whole sums below 2^62 are also exact as 64-bit integers, and the hardware's
// conversion of an integer to a single rounds once: the two ways must agree.
TEST(AddField, AgreesWithExactIntegerSums) {
  std::mt19937_64 generator(77);
  for (int i = 0; i < 1000000; ++i) {
    int shift = static_cast<int>(generator() % 62);
    int64_t whole = static_cast<int64_t>(generator() >> (63 - shift));
    if (generator() & 1) whole = -whole;
    float sum = static_cast<float>(whole);  // a whole single
    int32_t field = static_cast<int32_t>(generator());
    if (generator() & 1) field >>= generator() % 31;
    float expected = static_cast<float>(static_cast<int64_t>(sum) + field);
    ASSERT_EQ(addfield(sum, field), expected) << std::hexfloat << sum << " + " << field;
  }
}

// Fields within 2^24 are added as singles. Sums from 1 to 2^28, whole or
// not, plus such a field are exact in a double, and one conversion rounds
// them once: both ways must agree, as they must at the edges of that range.
TEST(AddField, FieldsWithin2To24AgreeWithTheExactSum) {
  std::mt19937_64 generator(24);
  for (int i = 0; i < 1000000; ++i) {
    float sum = std::ldexp(1.0f + static_cast<float>(generator() % (1u << 23)) * 0x1p-23f,
                           static_cast<int>(generator() % 28));
    if (generator() & 1) sum = -sum;
    int32_t field = static_cast<int32_t>(generator() % (2 * 16777216 + 1)) - 16777216;
    float expected = static_cast<float>(static_cast<double>(sum) + field);
    ASSERT_EQ(addfield(sum, field), expected) << std::hexfloat << sum << " + " << field;
  }
  struct Case {
    float sum;
    int32_t field;
    float stored;
  } cases[] = {
      {-0.0f, 0, 0.0f},               // the sum of opposite zeros is +0
      {0.5f, 16777216, 16777216.0f},  // a tie, to even
      {1.5f, 16777216, 16777218.0f},  // a tie, to even
      {0.5f, 16777217, 16777218.0f},  // beyond 2^24: the wide way
      {FLT_MAX, 16777216, FLT_MAX},
      {-FLT_MAX, -16777216, -FLT_MAX},
      {kSmallestSubnormal, -1, -1.0f},
  };
  for (const Case& c : cases) {
    float stored = addfield(c.sum, c.field);
    EXPECT_EQ(stored, c.stored) << std::hexfloat << c.sum << " + " << c.field;
    EXPECT_EQ(std::signbit(stored), std::signbit(c.stored)) << std::hexfloat << c.sum;
  }
  // What no store can make still ends the run, as every store does.
  for (float bad :
       {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
    EXPECT_EQ(fatalnumber([&] { addfield(bad, 1); }), kOverflow) << bad;
}

TEST(Count, StopsAt16777216AndRendersInExponentForm) {
  float count = 16777200.0f;
  for (int i = 0; i < 100; ++i) count = countup(count);
  EXPECT_EQ(count, 16777216.0f);
  EXPECT_EQ(numtext(count), " 1.677722E+07");
}

TEST(Count, BackToZeroRendersAsZero) {
  float count = 0;
  count = countup(countup(count));
  count = countdown(countdown(count));
  EXPECT_EQ(count, 0.0f);
  EXPECT_EQ(numtext(count), " 0");
  EXPECT_EQ(countdown(count), -1.0f);
  EXPECT_EQ(countdown(-16777216.0f), -16777216.0f);
}

TEST(Count, NeverOverflowsAtTheTop) {
  EXPECT_EQ(countup(FLT_MAX), FLT_MAX);
  EXPECT_EQ(countdown(-FLT_MAX), -FLT_MAX);
  EXPECT_EQ(fatalnumber([] { storesingle(1e39); }), kOverflow);
}

}  // namespace
}  // namespace corvane
