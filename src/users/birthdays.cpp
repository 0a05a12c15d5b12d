// Birthdays against today's date. The date text is mm-dd-yyyy; the month
// and the day are read from it with numvalue and compared exactly with the
// record's fields.
#include "users/birthdays.h"

#include <string>

#include "io/blanks.h"
#include "io/datetext.h"
#include "page/countsentence.h"
#include "page/frame.h"
#include "page/numtext.h"
#include "page/numvalue.h"
#include "page/single.h"
#include "users/userfile.h"

namespace corvane {

namespace {

double todaysmonth() { return numvalue(datetext().substr(0, 2)); }
double todaysday() { return numvalue(datetext().substr(3, 2)); }

bool bornthismonth(const UserRecord& record) {
  return record.birthmonth() == todaysmonth();
}

// The day is looked at only for a record whose month matches.
bool borntoday(const UserRecord& record) {
  return bornthismonth(record) && record.birthday() == todaysday();
}

}  // namespace

void bdaymonth() {
  float users = 0;
  walkusers(kFirstUserRecord, [&](int64_t, const UserRecord& record) {
    if (bornthismonth(record)) users = countup(users);
  });
  countsentence(users, "\x03S" + numtext(users) + " \x03Tusers have birthdays this month.",
                " \x03S1 \x03Tuser has a birthday this month.",
                "\x03S NO \x03Tusers have birthdays this month!!");
}

void bdaytoday(float flag) {
  float users = 0;
  walkusers(kFirstUserRecord, [&](int64_t, const UserRecord& record) {
    if (!borntoday(record)) return;
    users = countup(users);
    std::string name = record.name();
    writebodyline("\x03S" + std::string(trimtrailingblanks(name)) + " \x03Thas a birthday today!!");
  });
  if (flag != 0 && users == 0) writebodyline("\x03TNo users have birthdays today... :-(");
}

}  // namespace corvane
