// The date text, mm-dd-yyyy, from the system's local date.
#include "io/datetext.h"

#include <cstdio>

#include "io/host.h"

namespace corvane {

std::string datetext() {
  host::Date date = host::today();
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month, date.day, date.year % 10000);
  return text;
}

}  // namespace corvane
