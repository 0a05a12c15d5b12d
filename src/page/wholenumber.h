// Whole numbers from single-precision values: the 32-bit record numbers of
// the record walks.
#pragma once

#include <cstdint>

#include "io/fatal.h"

namespace corvane {

// x rounded to the nearest whole number, ties to even (2.5 gives 2, 3.5
// gives 4). "Overflow" outside -2147483648..2147483647.
int32_t numlong(float x, Where where = Where::current());

}  // namespace corvane
