// Whole-number conversions. The run keeps the default rounding mode (to
// nearest, ties to even), which nearbyint applies.
#include "page/wholenumber.h"

#include <cmath>

namespace corvane {

int16_t numint(float x, Where where) {
  float whole = std::nearbyint(x);
  if (!(whole >= -32768.0f && whole <= 32767.0f)) fatal(kOverflow, where);
  return static_cast<int16_t>(whole);
}

int32_t numlong(float x, Where where) {
  double whole = std::nearbyint(static_cast<double>(x));
  if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) fatal(kOverflow, where);
  return static_cast<int32_t>(whole);
}

float numfloor(float x) { return std::floor(x); }

double numfloor(double x) { return std::floor(x); }

}  // namespace corvane
