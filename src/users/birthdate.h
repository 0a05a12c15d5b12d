// A birth date as the model keeps it: month 1-12 and a day that the month
// has (29 February always), or month and day 0 for none. The families store
// it as a calendar date, as a day count from 1970 or as a Julian Day Number.
#pragma once

#include <cstdint>

namespace corvane {

struct BirthDate {
  int16_t month = 0;
  int16_t day = 0;
};

// The date when month and day are one, else none.
BirthDate birthdate(int64_t month, int64_t day);

// The calendar date of a count of days from 1970-01-01 (negative before).
BirthDate dateofday(int64_t days);

// The day count of 1970-01-01 as a Julian Day Number.
constexpr int64_t kJulianDayOf1970 = 2440588;

}  // namespace corvane
