// Single-precision stores. The exact sum of a single and a 32-bit whole number
// is first rounded to a double by rounding to odd, which keeps enough of the
// exact value that the final rounding to single is the one correct rounding.
#include "page/storesingle.h"

#include <cmath>
#include <cstring>

namespace corvane {

namespace {

// 2^128 - 2^103: halfway between the largest single and 2^128. A tie there
// rounds to the even neighbour 2^128, so this and everything above overflows.
constexpr double kSingleOverflow = 0x1.ffffffp127;

bool oddsignificand(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return (bits & 1) != 0;
}

// a + b rounded to odd: the exact sum when a double holds it, otherwise the
// neighbouring double of the rounded sum whose last significand bit is 1.
// Rounded to odd with 53 bits, a value then rounds to 24 bits as the exact
// value would.
double sumroundedtoodd(double a, double b) {
  double sum = a + b;
  // Knuth's two-sum: the rounding error of sum, exactly.
  double bpart = sum - a;
  double error = (a - (sum - bpart)) + (b - bpart);
  if (error == 0 || oddsignificand(sum)) return sum;
  return std::nextafter(sum, error > 0 ? INFINITY : -INFINITY);
}

}  // namespace

float storesingle(double value, Where where) {
  if (!(std::fabs(value) < kSingleOverflow)) fatal(kOverflow, where);
  return static_cast<float>(value);
}

float addwidefield(float sum, int32_t field, Where where) {
  return storesingle(sumroundedtoodd(sum, field), where);
}

}  // namespace corvane
