// How a fuzz target reports a broken property: it says what broke and
// aborts, so libFuzzer keeps the input as a crash.
#pragma once

#include <string>

namespace corvane::fuzz {

[[noreturn]] void brokenproperty(const char* property, const std::string& detail);

// The bytes of a text with the unprintable ones as \xHH, for messages.
std::string printable(const std::string& bytes, size_t limit = 200);

}  // namespace corvane::fuzz

#define FUZZ_CHECK(condition, detail)                                  \
  do {                                                                 \
    if (!(condition)) ::corvane::fuzz::brokenproperty(#condition, detail); \
  } while (0)
