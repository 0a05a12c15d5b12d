// The proleptic Gregorian calendar as day counts from 1970-01-01, for the
// birth dates that families store as a time or a day number.
#pragma once

#include <cstdint>

namespace corvane::usertable {

// The days from 1970-01-01 to the date (negative before).
int64_t dayofdate(int64_t year, int64_t month, int64_t day);

// The year of the day that many days from 1970-01-01.
int64_t yearofday(int64_t days);

bool leapyear(int64_t year);

}  // namespace corvane::usertable
