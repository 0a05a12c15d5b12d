// Whole-number conversions. The run keeps the default rounding mode (to
// nearest, ties to even), which nearbyint applies.
#include "page/wholenumber.h"

#include <cmath>

namespace corvane {

int32_t numlong(float x, Where where) {
  double whole = std::nearbyint(static_cast<double>(x));
  if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) fatal(kOverflow, where);
  return static_cast<int32_t>(whole);
}

}  // namespace corvane
