// Counting the record number's digits up with the walk.
#include "users/recordnumbertext.h"

#include <charconv>

#include "io/trim.h"
#include "page/numtext.h"

namespace corvane {

namespace {

// Whole numbers below this are exact in a single and shown in fixed form.
constexpr int64_t kFirstInExponentForm = 10000000;

}  // namespace

std::string_view RecordNumberText::of(int64_t n) {
  if (n < number_ || n >= kFirstInExponentForm) [[unlikely]]
    return afresh(n);
  while (number_ < n) countup();
  return {digits_, length_};
}

std::string_view RecordNumberText::afresh(int64_t n) {
  if (n < 0 || n >= kFirstInExponentForm) {
    converted_ = numtext(static_cast<float>(n));
    return trimblanks(converted_);
  }
  number_ = n;
  length_ = static_cast<size_t>(std::to_chars(digits_, digits_ + sizeof digits_, n).ptr - digits_);
  return {digits_, length_};
}

void RecordNumberText::countup() {
  ++number_;
  char& last = digits_[length_ - 1];
  if (last != '9') [[likely]] {
    ++last;
    return;
  }
  carry();
}

void RecordNumberText::carry() {
  for (size_t i = length_; i-- > 0;) {
    if (digits_[i] != '9') {
      ++digits_[i];
      return;
    }
    digits_[i] = '0';
  }
  // All nines became all zeros: a one goes in front.
  digits_[0] = '1';
  digits_[length_++] = '0';
}

}  // namespace corvane
