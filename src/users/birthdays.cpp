// Birthdays against today's date. The date text is mm-dd-yyyy; the month
// and the day are read from it with numvalue and compared exactly with the
// record's fields.
#include "users/birthdays.h"

#include <string>

#include "io/datetext.h"
#include "page/countsentence.h"
#include "page/frame.h"
#include "page/numtext.h"
#include "page/numvalue.h"
#include "page/single.h"
#include "users/blanks.h"
#include "users/userfile.h"

namespace corvane {

namespace {

double todaysmonth(Where where) { return numvalue(datetext().substr(0, 2), where); }
double todaysday(Where where) { return numvalue(datetext().substr(3, 2), where); }

bool bornthismonth(const UserRecord& record, Where where) {
  return record.birthmonth() == todaysmonth(where);
}

// The day is looked at only for a record whose month matches.
bool borntoday(const UserRecord& record, Where where) {
  return bornthismonth(record, where) && record.birthday() == todaysday(where);
}

}  // namespace

void bdaymonth(Where where) {
  float users = 0;
  walkusers(kFirstUserRecord, [&](int64_t, const UserRecord& record) {
    if (bornthismonth(record, where)) users = countup(users, where);
  }, where);
  countsentence(users, "\x03S" + numtext(users) + " \x03Tusers have birthdays this month.",
                " \x03S1 \x03Tuser has a birthday this month.",
                "\x03S NO \x03Tusers have birthdays this month!!", where);
}

void bdaytoday(float flag, Where where) {
  float users = 0;
  walkusers(kFirstUserRecord, [&](int64_t, const UserRecord& record) {
    if (!borntoday(record, where)) return;
    users = countup(users, where);
    std::string name = record.name();
    writebodyline("\x03S" + std::string(trimtrailingblanks(name)) + " \x03Thas a birthday today!!",
                  where);
  }, where);
  if (flag != 0 && users == 0) writebodyline("\x03TNo users have birthdays today... :-(", where);
}

}  // namespace corvane
