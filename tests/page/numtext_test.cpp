// Numbers as the page writes them: the examples, the edges of the fixed
// form, and samples against an exact reference.
#include "page/numtext.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "page/numtext_reference.h"

namespace corvane {
namespace {

struct TextCase {
  float value;
  const char* text;
};

// The rendering examples, and the edges around the fixed-form limits.
const TextCase kTextCases[] = {
    {0.0f, " 0"},
    {-0.0f, " 0"},
    {1.0f, " 1"},
    {12.0f, " 12"},
    {-5.0f, "-5"},
    {1.5f, " 1.5"},
    {0.25f, " .25"},
    {-0.5f, "-.5"},
    {0.5f, " .5"},
    {0.001f, " .001"},
    {0.0001f, " .0001"},
    {0.01f, " .01"},
    {0.1f, " .1"},
    {0.0000001f, " .0000001"},
    {0.00000015f, " 1.5E-07"},
    {0.00000001f, " 1E-08"},
    {0.012345678f, " 1.234568E-02"},
    {0.0125f, " .0125"},
    {0.00012345f, " 1.2345E-04"},
    {12345.67f, " 12345.67"},
    {123.456f, " 123.456"},
    {1.0f / 3.0f, " .3333333"},
    {1000000.0f, " 1000000"},
    {1000000.5f, " 1000001"},
    {4194304.5f, " 4194305"},
    {1234567.0f, " 1234567"},
    {9999999.0f, " 9999999"},
    {10000000.0f, " 1E+07"},
    {12345665.0f, " 1.234567E+07"},
    {16777216.0f, " 1.677722E+07"},
    {20000000.0f, " 2E+07"},
    {123456789.0f, " 1.234568E+08"},
    {-2147483648.0f, "-2.147484E+09"},
    {FLT_MAX, " 3.402823E+38"},
    {-FLT_MAX, "-3.402823E+38"},
    {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
    {-std::numeric_limits<float>::denorm_min(), "-1.401298E-45"},
    {FLT_MIN, " 1.175494E-38"},
};

TEST(Numtext, ExamplesAndFormEdges) {
  for (const TextCase& c : kTextCases) {
    EXPECT_EQ(numtext(c.value), c.text) << c.value;
  }
}

// The reference formulation must itself agree with the examples before it
// can vouch for anything else.
TEST(NumtextReference, AgreesWithTheExamples) {
  for (const TextCase& c : kTextCases) {
    EXPECT_EQ(reference::numtext(c.value), c.text) << c.value;
  }
}

// A seeded sample of bit patterns over the whole range, infinities and NaNs
// left out, against the plain exact-arithmetic formulation. The full sweep is
// tools/numtext-check.
TEST(Numtext, RandomSampleAgreesWithExactReference) {
  std::mt19937 generator(20240317);
  int compared = 0;
  int differences = 0;
  while (compared < 3000000) {
    uint32_t bits = static_cast<uint32_t>(generator());
    if ((bits & 0x7F800000) == 0x7F800000) continue;
    float x;
    std::memcpy(&x, &bits, sizeof x);
    ++compared;
    std::string expected = reference::numtext(x);
    std::string text = numtext(x);
    if (text != expected && ++differences <= 10) {
      ADD_FAILURE() << std::hex << bits << ": \"" << text << "\" against \"" << expected << "\"";
    }
  }
  EXPECT_EQ(differences, 0);
}

// Whole numbers take a shorter road: every one up to 200,000 (record
// numbers), both signs, the stretch around 10^7 where that road ends, and
// around 2^24 where singles stop holding every whole number.
TEST(Numtext, WholeNumbersAgreeWithExactReference) {
  int differences = 0;
  auto compare = [&](float x) {
    if (numtext(x) != reference::numtext(x) && ++differences <= 10)
      ADD_FAILURE() << x << ": \"" << numtext(x) << "\" against \"" << reference::numtext(x)
                    << "\"";
  };
  for (int n = 0; n <= 200000; ++n) {
    compare(static_cast<float>(n));
    compare(-static_cast<float>(n));
  }
  for (float start : {9999000.0f, 16776000.0f}) {
    for (float x = start; x < start + 2000.0f; x = std::nextafter(x, 1e30f)) {
      compare(x);
      compare(-x);
    }
  }
  EXPECT_EQ(differences, 0);
}

}  // namespace
}  // namespace corvane
