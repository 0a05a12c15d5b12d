// Birthdays against today's date. The date text is mm-dd-yyyy; the month
// and the day are read from it with numvalue and compared exactly with the
// record's fields. The text is taken for every record examined; its digits
// are read again only when they differ from the ones read last.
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

// The value of the two digits at one place in the date text, as numvalue
// reads them, kept with the digits it was read from.
class DateDigits {
 public:
  constexpr explicit DateDigits(size_t at) : at_(at) {}

  double now() {
    const std::string& text = datetext();
    if (text[at_] != digits_[0] || text[at_ + 1] != digits_[1]) {
      value_ = numvalue(std::string_view(text).substr(at_, 2));
      digits_[0] = text[at_];
      digits_[1] = text[at_ + 1];
    }
    return value_;
  }

 private:
  size_t at_;
  char digits_[2] = {};  // no date text holds zero bytes
  double value_ = 0;
};

DateDigits month(0);
DateDigits day(3);

double todaysmonth() { return month.now(); }
double todaysday() { return day.now(); }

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
