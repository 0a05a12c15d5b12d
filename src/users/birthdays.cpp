// Birthdays against today's date. The date text is mm-dd-yyyy; the month
// and the day are read from it with numvalue and compared exactly with the
// record's fields. The date is taken for every record examined; its digits
// are read again only when the clock's second has moved.
#include "users/birthdays.h"

#include <cstdint>
#include <string>
#include <utility>

#include "cli/quoting.h"
#include "io/datetext.h"
#include "io/trim.h"
#include "page/countsentence.h"
#include "page/frame.h"
#include "page/numtext.h"
#include "page/numvalue.h"
#include "page/storesingle.h"
#include "users/userfile.h"

namespace corvane {

namespace {

// The value of the two digits at one place in the date text, as numvalue
// reads them, kept with the clock's second it was read at. The clock is
// read at every call, once; only a new second takes the text and reads the
// digits again.
class DateDigits {
 public:
  constexpr explicit DateDigits(size_t at) : at_(at) {}

  double now(host::Surroundings& surroundings) {
    int64_t second = surroundings.clockseconds();
    if (second != second_) [[unlikely]] {
      value_ = numvalue(std::string_view(datetextat(surroundings, second)).substr(at_, 2));
      second_ = second;
    }
    return value_;
  }

 private:
  size_t at_;
  int64_t second_ = INT64_MIN;  // no reading of the clock gives it
  double value_ = 0;
};

DateDigits month(0);
DateDigits day(3);

bool bornthismonth(host::Surroundings& surroundings, const UserRecord& record) {
  return record.birthmonth() == month.now(surroundings);
}

// The day is looked at only for a record whose month matches.
bool borntoday(host::Surroundings& surroundings, const UserRecord& record) {
  return bornthismonth(surroundings, record) && record.birthday() == day.now(surroundings);
}

ShownName utf8name;

}  // namespace

void keyword::bdaymonth(host::Host& host) {
  float users = 0;
  walkusers(kFirstUserRecord, [&](int64_t, const UserRecord& record) {
    if (bornthismonth(host.surroundings, record)) users = countup(users);
  });
  countsentence(users, "\x03S" + numtext(users) + " \x03Tusers have birthdays this month.",
                " \x03S1 \x03Tuser has a birthday this month.",
                "\x03S NO \x03Tusers have birthdays this month!!");
}

void keyword::bdaytoday(host::Host& host, float flag) {
  float users = 0;
  walkusers(kFirstUserRecord, [&](int64_t number, const UserRecord& record) {
    if (!borntoday(host.surroundings, record)) return;
    users = countup(users);
    std::string name = record.name();
    std::string_view shown = trimtrailingblanks(name);
    writebodyline("\x03S" + std::string(shown) + " \x03Thas a birthday today!!");
    if (utf8name.record == 0 && multibyteutf8(shown)) utf8name = {number, std::string(shown)};
  });
  if (flag != 0 && users == 0) writebodyline("\x03TNo users have birthdays today... :-(");
}

ShownName takeutf8name() { return std::exchange(utf8name, ShownName()); }

}  // namespace corvane
