// The script commands, one row each: keyword, handler (the handler's type
// gives the kind of argument: none, the argument text, or its numeric value),
// the operator's words for it and the files it uses. Keywords are compared exactly, so the
// order of the rows changes nothing.
#include "run/commandtable.h"

#include "listings/addfile.h"
#include "listings/listingcounters.h"
#include "users/birthdays.h"
#include "users/maillist.h"
#include "users/statecensus.h"
#include "users/usercounters.h"

namespace corvane {

namespace {

// A command that walks the user file and reads the fields given.
template <typename... Fields>
constexpr CommandFiles walks(Fields... fields) {
  return {.walksusers = true, .userfields = (fieldbit(fields) | ...)};
}

constexpr CommandFiles reads(int headinglines) {
  return {.readsfile = true, .headinglines = headinglines};
}

constexpr Command kCommands[] = {
    {"subscribers",
     keyword::subscribers,
     {"FILE", "how many subscribers a subscriber listing names"},
     reads(kSubscriberHeadingLines)},
    {"regged",
     keyword::regged,
     {"FILE", "how many registered programs a program listing names"},
     reads(kProgramHeadingLines)},
    {"notregged",
     keyword::notregged,
     {"FILE", "how many unregistered programs a program listing names"},
     reads(kProgramHeadingLines)},
    {"blank", keyword::blank, {"", "an empty line"}},
    {"addfile",
     keyword::addfile,
     {"FILE", "each line of a text file, cut to 70 bytes"},
     {.readsfile = true, .showstext = true}},
    {"numusers", keyword::numusers, {"", "how many users"}, walks(kSecLevelField)},
    {"video",
     keyword::video,
     {"", "how many users use each terminal type"},
     walks(kVideoModeField)},
    {"secsub",
     keyword::secsub,
     {"LEVEL", "how many users have at least the security level"},
     walks(kSecLevelField)},
    {"bdaymonth",
     keyword::bdaymonth,
     {"", "how many users have birthdays this month"},
     walks(kBirthMonthField)},
    {"bdaytoday",
     keyword::bdaytoday,
     {"FLAG",
      "each user whose birthday is today; FLAG non-zero: "
      "a sentence when nobody has"},
     walks(kBirthMonthField, kBirthDayField, kNameField)},
    {"totalmin",
     keyword::totalmin,
     {"", "the minutes online of all users together"},
     walks(kTimeOnlineField)},
    {"totalcredits",
     keyword::totalcredits,
     {"", "the credits of all users together"},
     walks(kCreditsField)},
    {"statestat",
     keyword::statestat,
     {"", "from how many states the users call"},
     {.walksusers = true, .writesscratch = true, .userfields = fieldbit(kStateField)}},
    {"multimail",
     keyword::multimail,
     {"LIST ADDRESS",
      "nothing on the page; writes the mail list "
      "bbspath + mm1.LIST to every user at ADDRESS"},
     {.walksusers = true, .writesmaillist = true, .userfields = fieldbit(kSecLevelField)}},
};

}  // namespace

std::span<const Command> commandtable() { return kCommands; }

}  // namespace corvane
