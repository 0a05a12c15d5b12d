// Number reading. The decimal form collects at most 18 significant digits and
// a power of ten, then has the C library round digits-and-exponent to the
// nearest double (glibc's strtod rounds correctly); the overflow test is made
// on the exact value before that rounding.
#include "page/numvalue.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>

#include "io/ascii.h"

namespace corvane {

namespace {

constexpr size_t kDecimalWindow = 255;
constexpr int kSignificantDigits = 18;
// The written exponent is held no further out than this; beyond it every
// value is 0 or an overflow anyway.
constexpr long kExponentLimit = 1000000;
// The first 18 digits of the largest double, 1.7976931348623157081e308, made
// one larger: 18 digits at that power of ten overflow from here up.
constexpr uint64_t kDoubleMaxDigits = 179769313486231571;

bool isdigit(char c) { return c >= '0' && c <= '9'; }

// The characters of the decimal window, read past blanks, tabs, line feeds
// and carriage returns wherever they stand.
class DecimalReader {
 public:
  explicit DecimalReader(std::string_view window) : window_(window) {}
  // The next character that is not ignored; 0 at the end (a NUL byte in the
  // text cannot continue a number either).
  char peek() {
    while (pos_ < window_.size() && ignored(window_[pos_])) ++pos_;
    return pos_ < window_.size() ? asciilower(window_[pos_]) : '\0';
  }
  void take() { ++pos_; }
  size_t position() const { return pos_; }

 private:
  static bool ignored(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  std::string_view window_;
  size_t pos_ = 0;
};

// A decimal number as written: value = ± digits × 10^(scale + exponent).
struct DecimalNumber {
  bool negative = false;
  bool anydigit = false;
  bool digitsonly = true;  // no point and no exponent
  char digits[kSignificantDigits];
  int count = 0;  // significant digits kept
  int scale = 0;  // from the point's place and from digits dropped before it
  long exponent = 0;
};

void adddigit(DecimalNumber& number, char digit, bool afterpoint) {
  number.anydigit = true;
  bool significant = number.count > 0 || digit != '0';
  if (significant && number.count < kSignificantDigits) {
    number.digits[number.count++] = digit;
    if (afterpoint) --number.scale;
  } else if (!significant && afterpoint) {
    --number.scale;
  } else if (significant && !afterpoint) {
    ++number.scale;  // dropped, but its place still counts
  }
}

void readexponent(DecimalReader& reader, DecimalNumber& number) {
  bool negative = false;
  char c = reader.peek();
  if (c == '+' || c == '-') {
    negative = c == '-';
    reader.take();
  }
  while (isdigit(c = reader.peek())) {
    reader.take();
    number.exponent = number.exponent * 10 + (c - '0');
    if (number.exponent > kExponentLimit) number.exponent = kExponentLimit;
  }
  if (negative) number.exponent = -number.exponent;
}

DecimalNumber readdecimal(DecimalReader& reader) {
  DecimalNumber number;
  char c = reader.peek();
  if (c == '+' || c == '-') {
    number.negative = c == '-';
    reader.take();
  }
  bool afterpoint = false;
  for (;;) {
    c = reader.peek();
    if (isdigit(c)) {
      adddigit(number, c, afterpoint);
    } else if (c == '.' && !afterpoint) {
      afterpoint = true;
      number.digitsonly = false;
    } else {
      break;
    }
    reader.take();
  }
  if (c == 'e' || c == 'd') {
    reader.take();
    number.digitsonly = false;
    readexponent(reader, number);
  }
  return number;
}

bool overflows(const DecimalNumber& number) {
  long leading = number.scale + number.exponent + number.count - 1;
  if (leading != 308) return leading > 308;
  uint64_t padded = 0;
  for (int i = 0; i < kSignificantDigits; ++i) {
    padded = padded * 10 + (i < number.count ? number.digits[i] - '0' : 0);
  }
  return padded >= kDoubleMaxDigits;
}

double decimalvalue(const DecimalNumber& number, Where where) {
  if (number.count == 0) return 0;
  if (overflows(number)) fatal(kOverflow, where);
  // "ddd…e±n": digits and exponent only, so the locale's point never matters.
  char text[kSignificantDigits + 16];
  char* end = std::copy(number.digits, number.digits + number.count, text);
  *end++ = 'e';
  end = std::to_chars(end, text + sizeof text - 1, number.scale + number.exponent).ptr;
  *end = '\0';
  double magnitude = std::strtod(text, nullptr);
  return number.negative ? -magnitude : magnitude;
}

void checkdecimalmark(const DecimalNumber& number, double value, char mark, Where where) {
  bool whole = number.anydigit && number.digitsonly;
  if (mark == '%' && !(whole && value >= -32768 && value <= 32767)) fatal(kTypeMismatch, where);
  if (mark == '&' && !(whole && value >= -2147483648.0 && value <= 2147483647.0)) {
    fatal(kTypeMismatch, where);
  }
}

double readdecimalform(std::string_view window, Where where) {
  DecimalReader reader(window);
  DecimalNumber number = readdecimal(reader);
  double value = decimalvalue(number, where);
  checkdecimalmark(number, value, reader.peek(), where);
  return value;
}

bool istypemark(char c) { return c == '!' || c == '#' || c == '%' || c == '&'; }

int radixdigit(char c, int base) {
  c = asciilower(c);
  int digit = isdigit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : base;
  return digit < base ? digit : -1;
}

// The radix letter and the sign after "&": the base, whether the number is
// negated, and where its digits start.
struct RadixStart {
  int base = 8;
  bool negative = false;
  size_t digits = 0;
};

RadixStart readradixstart(std::string_view text) {
  RadixStart start;
  size_t& pos = start.digits;
  if (pos < text.size() && asciilower(text[pos]) == 'h') {
    start.base = 16;
    ++pos;
  } else if (pos < text.size() && asciilower(text[pos]) == 'o') {
    ++pos;
  }
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    start.negative = text[pos] == '-';
    ++pos;
  }
  return start;
}

// The text after "&": H or O (anything else is octal and read as a digit),
// an optional sign, digits, and a type mark directly after them.
double readradixform(std::string_view text, Where where) {
  const RadixStart start = readradixstart(text);
  const int base = start.base;
  const bool negative = start.negative;
  size_t pos = start.digits;
  uint64_t digits = 0;
  for (int digit; pos < text.size() && (digit = radixdigit(text[pos], base)) >= 0; ++pos) {
    digits = digits * base + digit;
    if (digits > 0xFFFFFFFFu) fatal(kOverflow, where);
  }
  char mark = pos < text.size() ? text[pos] : '\0';

  if (mark == '&') {
    int64_t signedvalue = negative ? -static_cast<int64_t>(digits) : static_cast<int64_t>(digits);
    if (signedvalue < INT32_MIN || signedvalue > INT32_MAX) fatal(kTypeMismatch, where);
    return static_cast<double>(signedvalue);
  }
  uint32_t pattern = static_cast<uint32_t>(digits);
  if (negative) pattern = 0u - pattern;
  int32_t value =
      (pattern >> 16) == 0 ? static_cast<int16_t>(pattern) : static_cast<int32_t>(pattern);
  if (mark == '%' && (value < -32768 || value > 32767)) fatal(kTypeMismatch, where);
  return value;
}

// The text from its first character that is not skipped before the "&" test.
std::string_view skipleading(std::string_view text) {
  size_t start = text.find_first_not_of(" \t\n");
  return text.substr(start == std::string_view::npos ? text.size() : start);
}

}  // namespace

double numvalue(std::string_view text, Where where) {
  text = skipleading(text);
  if (!text.empty() && text[0] == '&') return readradixform(text.substr(1), where);
  return readdecimalform(text.substr(0, kDecimalWindow), where);
}

std::string_view leftafternumber(std::string_view text) {
  text = skipleading(text);
  if (!text.empty() && text[0] == '&') {
    std::string_view radix = text.substr(1);
    const RadixStart start = readradixstart(radix);
    size_t pos = start.digits;
    while (pos < radix.size() && radixdigit(radix[pos], start.base) >= 0) ++pos;
    if (pos < radix.size() && istypemark(radix[pos])) ++pos;
    return radix.substr(pos);
  }
  DecimalReader reader(text.substr(0, kDecimalWindow));
  readdecimal(reader);
  if (istypemark(reader.peek())) reader.take();
  reader.peek();  // past the ignored characters that follow
  return text.substr(reader.position());
}

bool holdsnumber(std::string_view text) {
  text = skipleading(text);
  if (!text.empty() && text[0] == '&') {
    std::string_view radix = text.substr(1);
    RadixStart start = readradixstart(radix);
    return start.digits < radix.size() && radixdigit(radix[start.digits], start.base) >= 0;
  }
  DecimalReader reader(text.substr(0, kDecimalWindow));
  return readdecimal(reader).anydigit;
}

}  // namespace corvane
