// The single-precision store rule. Every count, sum and converted argument is
// stored through these helpers, so each store rounds exactly once, to nearest
// with ties to even, and a value beyond the single range ends the run.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "io/fatal.h"

namespace corvane {

// The single nearest to the value, ties to even. "Overflow" from
// 2^128 - 2^103 upwards in magnitude (where rounding would leave the range);
// between the largest single and that point the largest single is stored.
// Values too small for a normal single become a subnormal or 0.
float storesingle(double value, Where where = Where::current());

// sum + field, computed exactly and rounded once. The field is never made a
// single before the addition, and the exact sum is never rounded twice.
float addwidefield(float sum, int32_t field, Where where = Where::current());

// Whole numbers up to 2^24 in magnitude are exact in a single.
constexpr int32_t kLargestExactWholeSingle = 16777216;

// As addwidefield. A field within 2^24 is itself a single, and one single
// addition is then the exact sum rounded once, to nearest even; from a finite
// sum it cannot reach the overflow point. Inline: the walks add a field for
// every record.
inline float addfield(float sum, int32_t field, Where where = Where::current()) {
  static_assert(FLT_EVAL_METHOD == 0, "a single addition must round to a single");
  bool exactfield = field >= -kLargestExactWholeSingle && field <= kLargestExactWholeSingle;
  if (exactfield && std::fabs(sum) <= FLT_MAX) return sum + static_cast<float>(field);
  return addwidefield(sum, field, where);
}

// count + 1 and count - 1, stored by the same rule: a count held at 16777216
// stays there when 1 is added.
inline float countup(float count, Where where = Where::current()) {
  return addfield(count, 1, where);
}
inline float countdown(float count, Where where = Where::current()) {
  return addfield(count, -1, where);
}

}  // namespace corvane
