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

constexpr CommandFiles kWalks = {.walksusers = true};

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
    {"numusers", numusers, {"", "how many users"}, kWalks},
    {"video", video, {"", "how many users use each terminal type"}, kWalks},
    {"secsub", secsub, {"LEVEL", "how many users have at least the security level"}, kWalks},
    {"bdaymonth", bdaymonth, {"", "how many users have birthdays this month"}, kWalks},
    {"bdaytoday",
     bdaytoday,
     {"FLAG",
      "each user whose birthday is today; FLAG non-zero: "
      "a sentence when nobody has"},
     kWalks},
    {"totalmin", totalmin, {"", "the minutes online of all users together"}, kWalks},
    {"totalcredits", totalcredits, {"", "the credits of all users together"}, kWalks},
    {"statestat",
     statestat,
     {"", "from how many states the users call"},
     {.walksusers = true, .writesscratch = true}},
    {"multimail",
     multimail,
     {"LIST ADDRESS",
      "nothing on the page; writes the mail list "
      "bbspath + mm1.LIST to every user at ADDRESS"},
     {.walksusers = true, .writesmaillist = true}},
};

}  // namespace

std::span<const Command> commandtable() { return kCommands; }

}  // namespace corvane
