// The single-precision store rule. Every count, sum and converted argument is
// stored through these helpers, so each store rounds exactly once, to nearest
// with ties to even, and a value beyond the single range ends the run.
#pragma once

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
float addfield(float sum, int32_t field, Where where = Where::current());

// count + 1 and count - 1, stored by the same rule: a count held at 16777216
// stays there when 1 is added.
float countup(float count, Where where = Where::current());
float countdown(float count, Where where = Where::current());

}  // namespace corvane
