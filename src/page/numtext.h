// Numeric text: the text the page shows for a single-precision figure.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane {

// The text of a figure, held in place: the longest, -1.234567E+07, has 13
// characters.
class NumText {
 public:
  std::string_view view() const { return {bytes_, length_}; }

  void add(char c) { bytes_[length_++] = c; }
  void add(const char* text, int count) {
    for (int i = 0; i < count; ++i) add(text[i]);
  }
  void addrepeated(char c, int count) {
    for (int i = 0; i < count; ++i) add(c);
  }

 private:
  char bytes_[16];
  size_t length_ = 0;
};

// The sign position (a blank, or "-" for a negative value), then the value to
// 7 significant digits: fixed form while at most 7 digits stand before the
// point and the last one no further than the 7th place after it, exponent form
// (1.677722E+07) otherwise. Zero, negative zero too, is " 0". Never fails.
std::string numtext(float x);

// The same text, made without an allocation: for the mail list's line of
// every user.
NumText numtextof(float x);

}  // namespace corvane
