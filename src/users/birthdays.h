// Birthdays: how many users were born in this month, and one line for each
// user whose birthday is today. The date comes from the system's date text,
// read afresh for every record examined.
#pragma once

#include <cstdint>
#include <string>

#include "host/host.h"

namespace corvane {

// The script commands' handlers, named after their keywords.
namespace keyword {

// One sentence: how many records have today's month as birthmonth.
void bdaymonth(host::Host& host);

// One line per user born today, in record order; with a non-zero flag, a
// sentence when there is none.
void bdaytoday(host::Host& host, float flag);

}  // namespace keyword

// The first user that bdaytoday has shown since the last call whose name is
// written in UTF-8 (see multibyteutf8), for the run's warning: its record
// number and name, 0 and "" for none. The call forgets it.
struct ShownName {
  int64_t record = 0;
  std::string name;
};
ShownName takeutf8name();

}  // namespace corvane
