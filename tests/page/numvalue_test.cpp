// Numbers read from text: decimal and radix forms, what is ignored, the
// rounding, the 255-character window, and a failure's request.
#include "page/numvalue.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/fatalcheck.h"
namespace corvane {
namespace {

struct ValueCase {
  std::string text;
  double value;
};

std::string zeros(size_t count) { return std::string(count, '0'); }

void expectvalues(const std::vector<ValueCase>& cases) {
  for (const ValueCase& c : cases) {
    double value = numvalue(c.text);
    EXPECT_EQ(value, c.value) << "\"" << c.text << "\"";
  }
}

void expectfatal(const std::vector<std::string>& texts, int number) {
  for (const std::string& text : texts) {
    EXPECT_EQ(testing::fatalnumber([&] { numvalue(text); }), number) << "\"" << text << "\"";
  }
}

TEST(NumvalueDecimal, Examples) {
  expectvalues({
      {"12", 12},
      {"   12", 12},
      {"1 2", 12},
      {"+7", 7},
      {"- 5", -5},
      {".5", 0.5},
      {"5.", 5},
      {"007", 7},
      {"07", 7},
      {"1 0", 10},
      {"2.5e-1", 0.25},
      {"1d3", 1000},
      {"1E3", 1000},
      {"1D3", 1000},
      {"1e", 1},
      {"12abc", 12},
      {"1.2.3", 1.2},
      {"3,5", 3},
      {"1e3.5", 1000},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {".", 0},
      {"e5", 0},
      {"123456789012345678901", 123456789012345678e3},
      {"12%", 12},
      {"1e-400", 0},
  });
}

TEST(NumvalueDecimal, IgnoredCharactersAndEnd) {
  expectvalues({
      {"\t\n 12", 12},
      {"\r12", 12},
      {"1\r\n2", 12},
      {"1 . 5", 1.5},
      {"1 e 2", 100},
      {"1e+2", 100},
      {"1e-", 1},
      {"1e+-3", 1},
      {"1-2", 1},
      {"+-1", 0},
      {"--1", 0},
      {"12$", 12},
      {"abc%", 0},
      {"12!", 12},
      {"12#", 12},
      {"1.5!", 1.5},
      {"1.5 #", 1.5},
      {std::string("1\0"
                   "2",
                   3),
       1},
      {"0.1", 0.1},
      {"-0.1", -0.1},
      {"000", 0},
      {"0e400", 0},
      {"e400", 0},
      {"-e400", 0},
      {".e5", 0},
  });
}

// Correctly rounded: the double nearest the exact value of the digits.
TEST(NumvalueDecimal, NearestDoubleToTheExactValue) {
  expectvalues({
      {"9007199254740993", 0x1p53},      // tie: to even
      {"9007199254740995", 0x1p53 + 4},  // tie: to even
      {"9007199254740993.01", 0x1p53 + 2},
      // The 19th and 20th digits are dropped, not rounded: what is left is the tie.
      {"9007199254740993.001", 0x1p53},
      {"2.2250738585072011e-308", 0x0.fffffffffffffp-1022},
      {"2.2250738585072014e-308", DBL_MIN},
      {"4.9406564584124654e-324", 0x1p-1074},
      {"2.4703282292062328e-324", 0x1p-1074},  // just above half the smallest
      {"2.4703282292062327e-324", 0},          // just below it
      {"1e-330", 0},
      {"1e308", 1e308},
      {"179769313486231570e291", DBL_MAX},
      {"1797693134862315709e290", DBL_MAX},  // the dropped 9 does not round up
      {"-179769313486231570e291", -DBL_MAX},
      {"0.3", 0.3},
      {"123456789012345678", 123456789012345678.0},
  });
}

// Exponents of any length, and points far from the digits.
TEST(NumvalueDecimal, LongExponents) {
  expectvalues({
      {"1" + zeros(200) + "e-200", 1},
      {"0." + zeros(200) + "1e201", 1},
      {"1e-99999999999999999999", 0},
      {"1e00000000000000000000003", 1000},
      {"." + zeros(100) + "5e400", 5e299},
  });
  expectfatal({"1e400", "-1e400", "1e99999999999999999999", "1e309", "179769313486231571e291",
               "1.79769313486231571e308", "1" + zeros(200) + "e200"},
              kOverflow);
}

// At most 255 characters count, blanks among them, from the first one after
// the leading blanks, tabs and line feeds.
TEST(NumvalueDecimal, Window255) {
  expectvalues({
      {"1" + zeros(254), 1e254},
      {"1" + zeros(300), 1e254},
      {"      1" + zeros(300), 1e254},
      {"1 " + zeros(300), 1e253},
      {"1" + zeros(400) + "e-400", 1e254},         // the exponent lies outside the window
      {"1.5" + std::string(252, ' ') + "%", 1.5},  // the mark is the 256th character
  });
  expectfatal({"1.5" + std::string(251, ' ') + "%"}, kTypeMismatch);
}

TEST(NumvalueDecimal, TypeMarks) {
  expectvalues({
      {"12%", 12},
      {"12 %", 12},
      {"-32768%", -32768},
      {"32767%", 32767},
      {"0%", 0},
      {"+12%", 12},
      {"00032767%", 32767},
      {"2147483647&", 2147483647},
      {"-2147483648&", -2147483648.0},
      {"12&h10", 12},
  });
  expectfatal({"40000%", "32768%", "-32769%", "1.5%", "12.0%", "1e2%", "1e%", "-%", "%", ".%",
               "2147483648&", "-2147483649&", "1.0&", "\r&h10"},
              kTypeMismatch);
  expectfatal({"1e400%", "1e400&"}, kOverflow);
}

TEST(NumvalueRadix, Examples) {
  expectvalues({
      {"&h1f", 31},
      {"&H1F", 31},
      {"&o17", 15},
      {"&O17", 15},
      {"&17", 15},
      {"&18", 1},
      {"&h", 0},
      {"&", 0},
      {"&o", 0},
      {"&9", 0},
      {"  &h10", 16},
      {"\t\n&h10", 16},
      {"&hffff", -1},
      {"&hffff&", 65535},
      {"&h10000", 65536},
      {"&hffffffff", -1},
      {"&h7fffffff&", 2147483647},
      {"&h8000", -32768},
      {"&h7fff", 32767},
      {"&h80000000", -2147483648.0},
      {"&h-80000000&", -2147483648.0},
      {"&-17", -15},
      {"&h-1", -1},
      {"&h-ffff", -65535},
      {"&h+10", 16},
      {"&h-", 0},
      {"&-%", 0},
      {"&h000000000001", 1},
      {"&h 1f", 0},
      {"&h1g", 1},
      {"&h1f %", 31},
      {"&hffff%", -1},
      {"&hffffffff%", -1},
      {"&h%", 0},
      {"&h12!", 18},
      {"&h12#", 18},
      {"&hAbCdEf", 11259375},
  });
  expectfatal({"&h10000%", "&h80000000&", "&hffffffff&", "&o200000%"}, kTypeMismatch);
  expectfatal({"&h100000000", "&h100000000%", "&h-100000000", "&o40000000000",
               "&h" + zeros(20) + "1" + zeros(8)},
              kOverflow);
}

// Whether a text holds digits that numvalue reads, or only reads as 0; the
// texts that stop the run with a type mark still hold none.
TEST(Numvalue, HoldsNumber) {
  struct Case {
    std::string text;
    bool holds;
  } cases[] = {
      {"50", true},     {" 1 2", true},
      {"-5", true},     {".5", true},
      {"5.", true},     {"0", true},
      {"\r12", true},   {"1e400", true},
      {"&h1f", true},   {"&-17", true},
      {"&17", true},    {"x50", false},
      {"fifty", false}, {"", false},
      {"  ", false},    {"-", false},
      {".", false},     {"e5", false},
      {"&h", false},    {"&9", false},
      {"&h-", false},   {"abc%", false},
      {"&h 1f", false}, {std::string(255, '\r') + "7", false},  // past the 255 characters examined
  };
  for (const Case& c : cases) {
    EXPECT_EQ(holdsnumber(c.text), c.holds) << "\"" << c.text << "\"";
    if (!c.holds && c.text.find('%') == std::string::npos) {
      EXPECT_EQ(numvalue(c.text), 0) << "\"" << c.text << "\"";
    }
  }
}

// What is left unread after the number: a suffix of the text whose removal
// leaves the value as it was.
TEST(Numvalue, NumberTail) {
  struct Case {
    std::string text, tail;
  } cases[] = {
      {"50", ""},
      {"5o", "o"},
      {"5 o", "o"},
      {" 1 2 ", ""},
      {"50 users", "users"},
      {"12abc", "abc"},
      {"1.2.3", ".3"},
      {"3,5", ",5"},
      {"1e", ""},
      {"1e3.5", ".5"},
      {"12%", ""},
      {"12% x", "x"},
      {"2.5e-1x", "x"},
      {"&h1fg", "g"},
      {"&h1f&", ""},
      {"&9", "9"},
      {"&h 1f", " 1f"},
      {"fifty", "fifty"},
      {"-x", "x"},
      {"", ""},
      {std::string(300, '1') + "z", std::string(45, '1') + "z"},  // past the window
      {std::string(255, '\r') + "7z", "7z"},  // past the 255 characters examined
  };
  for (const Case& c : cases) {
    std::string_view tail = leftafternumber(c.text);
    EXPECT_EQ(tail, c.tail) << "\"" << c.text << "\"";
    ASSERT_TRUE(std::string_view(c.text).ends_with(tail));
    std::string head = c.text.substr(0, c.text.size() - tail.size());
    EXPECT_EQ(numvalue(head), numvalue(c.text)) << "\"" << c.text << "\"";
  }
}

TEST(Numvalue, FailureReportsTheRequest) {
  int line = 0;
  try {
    // The request is on the line that __LINE__ reads.
    // clang-format off
    line = __LINE__; numvalue("1e400");
    // clang-format on
  } catch (const FatalError& error) {
    EXPECT_EQ(static_cast<int>(error.where.line()), line);
    return;
  }
  FAIL() << "no failure";
}

}  // namespace
}  // namespace corvane
