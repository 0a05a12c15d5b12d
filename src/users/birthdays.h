// Birthdays: how many users were born in this month, and one line for each
// user whose birthday is today. The date comes from the system's date text,
// read afresh for every record examined.
#pragma once

namespace corvane {

// One sentence: how many records have today's month as birthmonth.
void bdaymonth();

// One line per user born today, in record order; with a non-zero flag, a
// sentence when there is none.
void bdaytoday(float flag);

}  // namespace corvane
