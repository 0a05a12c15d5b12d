// The date text, mm-dd-yyyy, from the system's local date, made once per
// second of the clock, or the day the run was given.
#include "io/datetext.h"

#include <cstdint>
#include <cstdio>

namespace corvane {

namespace {

// The text and the second of the clock it was made at.
struct DateAtSecond {
  int64_t second = INT64_MIN;  // no reading of the clock gives it
  std::string text;
};

std::string formatted(const host::Date& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month, date.day, date.year % 10000);
  return text;
}

// Set up at start-up, so that the call made for every record tests no
// guard.
DateAtSecond last;

// The day set in place of the clock's, when one is.
std::optional<std::string> fixed;

}  // namespace

const std::string& datetextat(host::Surroundings& surroundings, int64_t second) {
  if (fixed) [[unlikely]]
    return *fixed;
  if (second != last.second) {
    last.text = formatted(surroundings.localdate(second));
    last.second = second;
  }
  return last.text;
}

void settoday(const std::optional<host::Date>& day) {
  fixed.reset();
  if (day) fixed = formatted(*day);
}

const std::string& datetext(host::Surroundings& surroundings) {
  return datetextat(surroundings, surroundings.clockseconds());
}

}  // namespace corvane
