// Numeric text: the text the page shows for a single-precision figure.
#pragma once

#include <string>

namespace corvane {

// The sign position (a blank, or "-" for a negative value), then the value to
// 7 significant digits: fixed form while at most 7 digits stand before the
// point and the last one no further than the 7th place after it, exponent form
// (1.677722E+07) otherwise. Zero, negative zero too, is " 0". Never fails.
std::string numtext(float x);

}  // namespace corvane
