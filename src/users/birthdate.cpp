// Birth dates checked against the calendar, and days counted into dates.
#include "users/birthdate.h"

namespace corvane {

namespace {

// The days of each month, February with its leap day.
constexpr int64_t kMonthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int64_t floordivide(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

}  // namespace

BirthDate birthdate(int64_t month, int64_t day) {
  if (month < 1 || month > 12 || day < 1 || day > kMonthDays[month - 1]) return {};
  return {static_cast<int16_t>(month), static_cast<int16_t>(day)};
}

// The proleptic Gregorian calendar in 400-year eras of 146,097 days, the
// year taken from March so that the leap day ends it.
BirthDate dateofday(int64_t days) {
  const int64_t shifted = days + 719468;  // days from 0000-03-01
  const int64_t era = floordivide(shifted, 146097);
  const int64_t dayofera = shifted - era * 146097;
  const int64_t yearofera =
      (dayofera - dayofera / 1460 + dayofera / 36524 - dayofera / 146096) / 365;
  const int64_t dayofyear = dayofera - (365 * yearofera + yearofera / 4 - yearofera / 100);
  const int64_t monthfrommarch = (5 * dayofyear + 2) / 153;
  const int64_t day = dayofyear - (153 * monthfrommarch + 2) / 5 + 1;
  const int64_t month = monthfrommarch < 10 ? monthfrommarch + 3 : monthfrommarch - 9;
  return birthdate(month, day);
}

}  // namespace corvane
