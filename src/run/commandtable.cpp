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
     subscribers,
     {"FILE", "how many subscribers a subscriber listing names"},
     reads(kSubscriberHeadingLines)},
    {"regged",
     regged,
     {"FILE", "how many registered programs a program listing names"},
     reads(kProgramHeadingLines)},
    {"notregged",
     notregged,
     {"FILE", "how many unregistered programs a program listing names"},
     reads(kProgramHeadingLines)},
    {"blank", blank, {"", "an empty line"}},
    {"addfile",
     addfile,
     {"FILE", "each line of a text file, cut to 70 bytes"},
     {.readsfile = true, .showstext = true}},
    {"numusers", numusers, {"", "how many users"}, walks(kSecLevelField)},
    {"video", video, {"", "how many users use each terminal type"}, walks(kVideoModeField)},
    {"secsub",
     secsub,
     {"LEVEL", "how many users have at least the security level"},
     walks(kSecLevelField)},
    {"bdaymonth",
     bdaymonth,
     {"", "how many users have birthdays this month"},
     walks(kBirthMonthField)},
    {"bdaytoday",
     bdaytoday,
     {"FLAG",
      "each user whose birthday is today; FLAG non-zero: "
      "a sentence when nobody has"},
     walks(kBirthMonthField, kBirthDayField, kNameField)},
    {"totalmin",
     totalmin,
     {"", "the minutes online of all users together"},
     walks(kTimeOnlineField)},
    {"totalcredits", totalcredits, {"", "the credits of all users together"}, walks(kCreditsField)},
    {"statestat",
     statestat,
     {"", "from how many states the users call"},
     {.walksusers = true, .writesscratch = true, .userfields = fieldbit(kStateField)}},
    {"multimail",
     multimail,
     {"LIST ADDRESS",
      "nothing on the page; writes the mail list "
      "bbspath + mm1.LIST to every user at ADDRESS"},
     {.walksusers = true, .writesmaillist = true, .userfields = fieldbit(kSecLevelField)}},
};

}  // namespace

std::span<const Command> commandtable() { return kCommands; }

}  // namespace corvane
