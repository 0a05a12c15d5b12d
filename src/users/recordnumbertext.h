// The mail list's text of a record number: numtext of the number as a single,
// without its sign position. Below 10^7 that is the number's own digits, kept
// here and counted up from one record to the next, so a walk pays a digit or
// two per record instead of a conversion.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

class RecordNumberText {
 public:
  // The text of record n (from 1). Numbers asked in rising order cost one
  // step per record passed; any other order is converted afresh.
  std::string_view of(int64_t n);

 private:
  // The text of n converted, and the count restarted there when below 10^7.
  [[gnu::noinline]] std::string_view afresh(int64_t n);
  void countup();
  // The last digit was 9: the carry runs left, a digit more at the front
  // when all were nines.
  [[gnu::noinline]] void carry();

  int64_t number_ = 0;
  char digits_[8] = {'0'};
  size_t length_ = 1;
  std::string converted_;  // for numbers from 10^7, in exponent form
};

}  // namespace corvane
