// Dates as day counts: the days of a date in 400-year eras of 146,097
// days, the year counted from March so that the leap day ends it.
#include "calendar.h"

namespace corvane::usertable {

int64_t dayofdate(int64_t year, int64_t month, int64_t day) {
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearofera = year - era * 400;
  const int64_t dayofyear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t dayofera = yearofera * 365 + yearofera / 4 - yearofera / 100 + dayofyear;
  return era * 146097 + dayofera - 719468;
}

int64_t yearofday(int64_t days) {
  int64_t year = days / 366 + 1970;  // an estimate below the year (or at it)
  if (days < 0) year = days / 365 + 1969;
  while (dayofdate(year + 1, 1, 1) <= days) ++year;
  while (dayofdate(year, 1, 1) > days) --year;
  return year;
}

bool leapyear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace corvane::usertable
