// gmtime_r for the UTC date.
#include "host/utcdate.h"

#include <ctime>

namespace corvane::host {

Date utcdate(int64_t seconds) {
  std::time_t moment = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&moment, &utc);
  return Date{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
}

}  // namespace corvane::host
