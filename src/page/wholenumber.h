// Whole numbers from single-precision values: rounding to the 16-bit and
// 32-bit integers that positions and record numbers need, and flooring.
#pragma once

#include <cstdint>

#include "io/fatal.h"

namespace corvane {

// x rounded to the nearest whole number, ties to even (2.5 gives 2, 3.5
// gives 4). "Overflow" outside -32768..32767.
int16_t numint(float x, Where where = Where::current());

// The same rounding; "Overflow" outside -2147483648..2147483647.
int32_t numlong(float x, Where where = Where::current());

// The largest whole number not greater than x, in x's own type.
float numfloor(float x);
double numfloor(double x);

}  // namespace corvane
