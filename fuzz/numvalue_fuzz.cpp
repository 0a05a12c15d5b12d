// Fuzz target: numvalue on any text. It gives a finite double or ends the
// run with "Overflow" or "Type mismatch"; a blank put in front, or letters
// raised to upper case, change nothing (leading blanks are skipped and do
// not count in the 255 examined characters; letters are read without regard
// to case). Storing the value into a single gives a single or "Overflow".
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "io/fatal.h"
#include "page/numvalue.h"
#include "page/storesingle.h"
#include "verdict.h"

namespace {

using corvane::FatalError;
using corvane::fuzz::printable;

struct Outcome {
  double value = 0;
  int error = 0;
  bool operator==(const Outcome& other) const {
    return error == other.error && std::memcmp(&value, &other.value, sizeof value) == 0;
  }
};

Outcome read(const std::string& text) {
  Outcome outcome;
  try {
    outcome.value = corvane::numvalue(text);
  } catch (const FatalError& error) {
    outcome.error = error.number;
  }
  return outcome;
}

std::string raised(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return text;
}

void checkstore(double value, const std::string& text) {
  try {
    float single = corvane::storesingle(value);
    FUZZ_CHECK(std::isfinite(single), printable(text));
  } catch (const FatalError& error) {
    FUZZ_CHECK(error.number == corvane::kOverflow, printable(text));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  Outcome outcome = read(text);
  if (outcome.error != 0) {
    FUZZ_CHECK(outcome.error == corvane::kOverflow || outcome.error == corvane::kTypeMismatch,
               printable(text) + ": error " + std::to_string(outcome.error));
  } else {
    FUZZ_CHECK(std::isfinite(outcome.value), printable(text));
    checkstore(outcome.value, text);
  }
  FUZZ_CHECK(read(" " + text) == outcome, "a leading blank changes " + printable(text));
  FUZZ_CHECK(read(raised(text)) == outcome, "upper case changes " + printable(text));
  return 0;
}
