// Rendering a single: 16 correctly rounded significant digits of its exact
// value, cut to 7 by the 8th digit alone (ties away from zero), then laid out
// in fixed or exponent form.
#include "page/numtext.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace corvane {

namespace {

// The value to 7 significant digits: digits holds the value's digits without
// trailing zeros, and exponent is the power of ten of its first digit.
struct SevenDigits {
  char digits[8];
  int count;
  int exponent;
};

SevenDigits sevendigits(double magnitude) {
  // d.ddddddddddddddde±xx: 16 significant digits, rounded to nearest.
  char text[32];
  std::to_chars_result end =
      std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 15);
  int exponent = 0;
  std::from_chars(text + 19, end.ptr, exponent);
  if (text[18] == '-') exponent = -exponent;

  // The first seven digits as a number, raised by one when the eighth is 5 or more.
  uint32_t kept = text[0] - '0';
  for (int i = 2; i <= 7; ++i) kept = kept * 10 + (text[i] - '0');
  if (text[8] >= '5') ++kept;
  if (kept == 10000000) {
    kept = 1000000;
    ++exponent;
  }

  SevenDigits result;
  result.exponent = exponent;
  result.count = 7;
  while (kept % 10 == 0) {
    kept /= 10;
    --result.count;
  }
  for (int i = result.count - 1; i >= 0; --i) {
    result.digits[i] = static_cast<char>('0' + kept % 10);
    kept /= 10;
  }
  return result;
}

void appendfixed(std::string& out, const SevenDigits& value, int before) {
  if (before <= 0) {
    out += '.';
    out.append(static_cast<size_t>(-before), '0');
    out.append(value.digits, value.count);
  } else if (before >= value.count) {
    out.append(value.digits, value.count);
    out.append(static_cast<size_t>(before - value.count), '0');
  } else {
    out.append(value.digits, before);
    out += '.';
    out.append(value.digits + before, value.count - before);
  }
}

void appendexponent(std::string& out, const SevenDigits& value) {
  out += value.digits[0];
  if (value.count > 1) {
    out += '.';
    out.append(value.digits + 1, value.count - 1);
  }
  int exponent = value.exponent;
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  if (exponent < 0) exponent = -exponent;
  out += static_cast<char>('0' + exponent / 10);
  out += static_cast<char>('0' + exponent % 10);
}

}  // namespace

std::string numtext(float x) {
  std::string out(1, x < 0 ? '-' : ' ');
  if (x == 0) return out + '0';

  SevenDigits value = sevendigits(std::fabs(static_cast<double>(x)));
  int before = value.exponent + 1;                // digits before the point
  int last = value.exponent - (value.count - 1);  // power of ten of the last digit
  if (last >= -7 && before <= 7) {
    appendfixed(out, value, before);
  } else {
    appendexponent(out, value);
  }
  return out;
}

}  // namespace corvane
