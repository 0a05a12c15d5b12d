// A second, deliberately plain formulation of the numeric-text rule, used to
// check numtext over many values: the exact decimal expansion of the single
// by big-number arithmetic, rounded to 16 and then to 7 digits by hand on the
// digit string, and laid out digit by digit.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace corvane::reference {

// A whole number as base-10^9 limbs, least significant first.
using BigNumber = std::vector<uint64_t>;
constexpr uint64_t kLimb = 1000000000;

inline void multiply(BigNumber& number, uint64_t factor) {
  uint64_t carry = 0;
  for (uint64_t& limb : number) {
    uint64_t product = limb * factor + carry;
    limb = product % kLimb;
    carry = product / kLimb;
  }
  while (carry != 0) {
    number.push_back(carry % kLimb);
    carry /= kLimb;
  }
}

inline std::string decimaldigits(const BigNumber& number) {
  std::string digits = std::to_string(number.back());
  for (size_t i = number.size() - 1; i-- > 0;) {
    char limb[16];
    std::snprintf(limb, sizeof limb, "%09llu", static_cast<unsigned long long>(number[i]));
    digits += limb;
  }
  return digits;
}

// |x| exactly: every significant digit (no leading or trailing zeros) and the
// power of ten of the first one. x is finite and not zero.
struct ExactDecimal {
  std::string digits;
  int leading;
};

inline ExactDecimal exactdecimal(float x) {
  uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  uint32_t significand = bits & 0x7FFFFF;
  int biased = static_cast<int>((bits >> 23) & 0xFF);
  int power2 = -149;  // |x| = significand × 2^power2
  if (biased != 0) {
    significand |= 0x800000;
    power2 = biased - 150;
  }

  // m × 2^e for e ≥ 0; m × 5^-e / 10^-e otherwise.
  BigNumber number{significand % kLimb, significand / kLimb};
  int fractiondigits = 0;
  for (int left = power2; left > 0; left -= 29)
    multiply(number, uint64_t{1} << (left < 29 ? left : 29));
  for (int left = -power2; left > 0; left -= 13) {
    uint64_t factor = 1;
    for (int i = 0; i < (left < 13 ? left : 13); ++i) factor *= 5;
    multiply(number, factor);
  }
  if (power2 < 0) fractiondigits = -power2;
  while (number.size() > 1 && number.back() == 0) number.pop_back();

  ExactDecimal exact;
  exact.digits = decimaldigits(number);
  exact.leading = static_cast<int>(exact.digits.size()) - 1 - fractiondigits;
  while (exact.digits.back() == '0') exact.digits.pop_back();
  return exact;
}

// Adds one to the last digit of the string, carrying to the left; a carry out
// of the first digit puts a 1 in front and raises leading.
inline void addoneatend(std::string& digits, int& leading) {
  size_t i = digits.size();
  while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
  if (i == 0) {
    digits.insert(digits.begin(), '1');
    digits.pop_back();
    ++leading;
  } else {
    ++digits[i - 1];
  }
}

// Cuts the digits to count, rounding by the digits after the cut: up when
// they are more than half, and on an exact half up when the kept last digit
// is odd (to nearest, ties to even) or always (byeighth: the 8th digit alone
// decides, 5 or more rounds up).
inline void cutdigits(std::string& digits, int& leading, size_t count, bool byeighth) {
  if (digits.size() <= count) return;
  std::string rest = digits.substr(count);
  digits.resize(count);
  bool up;
  if (byeighth) {
    up = rest[0] >= '5';
  } else {
    bool half = rest == "5";
    up = rest[0] > '5' || (rest[0] == '5' && !half) || (half && (digits.back() - '0') % 2 == 1);
  }
  if (up) addoneatend(digits, leading);
}

// The text for a value with the sign and exact expansion given.
inline std::string numtext(bool negative, ExactDecimal value) {
  cutdigits(value.digits, value.leading, 16, false);
  cutdigits(value.digits, value.leading, 7, true);
  while (value.digits.size() > 1 && value.digits.back() == '0') value.digits.pop_back();

  std::string text(1, negative ? '-' : ' ');
  int n = static_cast<int>(value.digits.size());
  int lastpower = value.leading - n + 1;
  auto digitat = [&](int power) {
    int index = value.leading - power;
    return index >= 0 && index < n ? value.digits[index] : '0';
  };
  if (lastpower >= -7 && value.leading <= 6) {
    // Positionally, from the highest power written down to the last digit;
    // nothing stands before the point when the value is below 1.
    for (int power = value.leading; power >= 0; --power) text += digitat(power);
    if (lastpower < 0) {
      text += '.';
      for (int power = -1; power >= lastpower; --power) text += digitat(power);
    }
  } else {
    text += value.digits[0];
    if (n > 1) text += '.' + value.digits.substr(1);
    char exponent[8];
    std::snprintf(exponent, sizeof exponent, "E%+03d", value.leading);
    text += exponent;
  }
  return text;
}

inline std::string numtext(float x) {
  if (x == 0) return " 0";
  return numtext(x < 0, exactdecimal(x));
}

}  // namespace corvane::reference
